// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/game.h"

namespace tolmira {

namespace {

// A frame mark (can capture, can step, hint origin) and the hovered piece carry a "?" only
// while nothing is selected, a first step or landing only while a piece is; when that
// changes, their cells are repainted so that the screen keeps showing what the marks hold.
void repaintQuestionMarks(const GameState& s, GameView& view) {
    constexpr MarkKinds framed = 1 << mkCanCapture | 1 << mkCanStep | 1 << mkHintFrom;
    for (int i = 1; i <= markSlots; ++i) {
        const Mark& m = s.marks[i];
        if (m.used && ((m.kind < 8 && ((framed >> m.kind) & 1) != 0) || m.step == 1))
            view.repaintCell(m.col, m.row);
    }
    if (s.selectedCol > 0)
        view.repaintCell(s.selectedCol, s.selectedRow);
}

} // namespace

// The pointer over the board grid. (col, row) is the grid cell, -1/-1 when on none.
void Game::pointerMoved(int col, int row) {
    // Input during a move would act on a board with the moving piece lifted off it.
    if (s_.paused || kindOf(s_.currentPlayer) == pkComputer || busy_ > 0)
        return;
    if (col == s_.hoverCol && row == s_.hoverRow)
        return;
    // The previous pointer cell, then the cell now under the pointer.
    auto repaintHoverCells = [&] {
        view_.repaintCell(s_.hoverCol, s_.hoverRow);
        view_.repaintCell(col, row);
    };
    if (s_.selectionState == selNone) {
        clearMarks(kindsTargets, true);
        if (canStep(col, row) || canCapture(col, row)) {
            s_.selectedCol = col;
            s_.selectedRow = row;
            repaintHoverCells();
            markTargets(col, row, true);
        } else if (s_.selectedCol > 0) {
            s_.selectedCol = s_.selectedRow = 0;
            view_.repaintCell(s_.hoverCol, s_.hoverRow);
        }
    } else {
        const bool legal = s_.inCapture != 0
                               ? isValidContinuation(s_.selectedCol, s_.selectedRow, col, row)
                               : isValidMove(s_.selectedCol, s_.selectedRow, col, row);
        if (legal) {
            s_.destCol = col;
            s_.destRow = row;
            repaintHoverCells();
        } else if (s_.destCol > 0) {
            s_.destCol = s_.destRow = 0;
            view_.repaintCell(s_.hoverCol, s_.hoverRow);
        }
    }
    s_.hoverCol = col;
    s_.hoverRow = row;
}

void Game::pointerPressed(int col, int row) {
    if (s_.paused || kindOf(s_.currentPlayer) == pkComputer || busy_ > 0)
        return;
    if (s_.selectionState == selNone) {
        if (s_.hintShown) {
            view_.repaintBoard();
            clearMarks(kindsHint, true);
            s_.hintShown = false;
        }
        if ((canStep(col, row) || canCapture(col, row)) && s_.selectedCol > 0) {
            s_.selectionState = selPicked;
            markTargets(col, row, true);
            repaintQuestionMarks(s_, view_);
        } else {
            turn_->refuse(col, row);
        }
        return;
    }
    if (s_.selectionState == selPicked) {
        if (isValidMove(s_.selectedCol, s_.selectedRow, col, row)) {
            movePerson(col, row);
            return;
        }
        // Drop the selection, then treat the cell as newly pointed at and clicked.
        clearMarks(kindsTargets, true);
        s_.showSelection = false;
        view_.repaintCell(s_.destCol, s_.destRow);
        view_.repaintCell(s_.selectedCol, s_.selectedRow);
        s_.showSelection = true;
        s_.selectionState = selNone;
        s_.selectedCol = s_.selectedRow = s_.destCol = s_.destRow = 0;
        s_.hoverCol = 0;
        repaintQuestionMarks(s_, view_);
        pointerMoved(col, row);
        pointerPressed(col, row);
        return;
    }
    if (isValidMove(s_.selectedCol, s_.selectedRow, col, row))
        movePerson(col, row);
}

// The move runs under a driver, which then starts the next side's play, or a game that
// New game or Load put in place during the slide.
void Game::movePerson(int toCol, int toRow) {
    drive([this, toCol, toRow] { makeMove(s_.selectedCol, s_.selectedRow, toCol, toRow); });
}

} // namespace tolmira
