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
        const Mark& m = s.Marks[i];
        if (m.Used && ((m.Kind < 8 && ((framed >> m.Kind) & 1) != 0) || m.Step == 1))
            view.repaintCell(m.Col, m.Row);
    }
    if (s.SelCol > 0)
        view.repaintCell(s.SelCol, s.SelRow);
}

} // namespace

// The pointer over the board grid. (col, row) is the grid cell, -1/-1 when on none.
void Game::pointerMoved(int col, int row) {
    // Input during a move would act on a board with the moving piece lifted off it.
    if (s_.Paused || kindOf(s_.CurPlayer) == pkComputer || busy_ > 0)
        return;
    if (col == s_.HoverCol && row == s_.HoverRow)
        return;
    // The previous pointer cell, then the cell now under the pointer.
    auto repaintHoverCells = [&] {
        view_.repaintCell(s_.HoverCol, s_.HoverRow);
        view_.repaintCell(col, row);
    };
    if (s_.SelState == selNone) {
        clearMarks(kindsTargets, true);
        if (canStep(col, row) || canCapture(col, row)) {
            s_.SelCol = col;
            s_.SelRow = row;
            repaintHoverCells();
            markTargets(col, row, true);
        } else if (s_.SelCol > 0) {
            s_.SelCol = s_.SelRow = 0;
            view_.repaintCell(s_.HoverCol, s_.HoverRow);
        }
    } else {
        const bool legal = s_.InCapture != 0 ? isValidContinuation(s_.SelCol, s_.SelRow, col, row)
                                             : isValidMove(s_.SelCol, s_.SelRow, col, row);
        if (legal) {
            s_.DestCol = col;
            s_.DestRow = row;
            repaintHoverCells();
        } else if (s_.DestCol > 0) {
            s_.DestCol = s_.DestRow = 0;
            view_.repaintCell(s_.HoverCol, s_.HoverRow);
        }
    }
    s_.HoverCol = col;
    s_.HoverRow = row;
}

void Game::pointerPressed(int col, int row) {
    if (s_.Paused || kindOf(s_.CurPlayer) == pkComputer || busy_ > 0)
        return;
    if (s_.SelState == selNone) {
        if (s_.HintShown) {
            view_.repaintBoard();
            clearMarks(kindsHint, true);
            s_.HintShown = false;
        }
        if ((canStep(col, row) || canCapture(col, row)) && s_.SelCol > 0) {
            s_.SelState = selPicked;
            markTargets(col, row, true);
            repaintQuestionMarks(s_, view_);
        }
        return;
    }
    if (s_.SelState == selPicked) {
        if (isValidMove(s_.SelCol, s_.SelRow, col, row)) {
            movePerson(col, row);
            return;
        }
        // Drop the selection, then treat the cell as newly pointed at and clicked.
        clearMarks(kindsTargets, true);
        s_.ShowSelection = false;
        view_.repaintCell(s_.DestCol, s_.DestRow);
        view_.repaintCell(s_.SelCol, s_.SelRow);
        s_.ShowSelection = true;
        s_.SelState = selNone;
        s_.SelCol = s_.SelRow = s_.DestCol = s_.DestRow = 0;
        s_.HoverCol = 0;
        repaintQuestionMarks(s_, view_);
        pointerMoved(col, row);
        pointerPressed(col, row);
        return;
    }
    if (isValidMove(s_.SelCol, s_.SelRow, col, row))
        movePerson(col, row);
}

// The move runs under a driver, which then starts the next side's play, or a game that
// New game or Load put in place during the slide.
void Game::movePerson(int toCol, int toRow) {
    drive([this, toCol, toRow] { makeMove(s_.SelCol, s_.SelRow, toCol, toRow); });
}

} // namespace tolmira
