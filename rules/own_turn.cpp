// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/own_turn.h"

#include <cstdlib>
#include <utility>

namespace tolmira {

void OwnTurn::markMovable(bool redraw, bool playOnly) {
    const OwnRules::Movable m = rules_.markMovable(redraw);
    if (!redraw)
        return;
    // The totals count destinations: exactly one in all means lastCol/lastRow hold it.
    if (m.stepTotal == 0 && m.captureTotal == 0) {
        host_.announceWinner();
    } else if (!playOnly) {
        return;
    } else if (m.stepTotal == 0 && m.captureTotal == 1) {
        rules_.clearMarks(kindsAll, true);
        autoMove_ = true;
        host_.makeMove(m.captureCol, m.captureRow, s_.lastCol, s_.lastRow);
    } else if (m.stepTotal == 1 && m.captureTotal == 0) {
        rules_.clearMarks(kindsAll, true);
        autoMove_ = true;
        host_.makeMove(m.stepCol, m.stepRow, s_.lastCol, s_.lastRow);
    }
}

bool OwnTurn::makeMove(int fromCol, int fromRow, int toCol, int toRow) {
    const bool automatic = std::exchange(autoMove_, false);
    s_.showSelection = false;
    rules_.clearMarks(kindsMovable, true);
    const int dc = toCol > fromCol ? 1 : -1;
    const int dr = toRow > fromRow ? 1 : -1;
    const int bCol = toCol - dc;
    const int bRow = toRow - dr;
    const std::uint8_t m = s_.at(fromCol, fromRow);
    const std::uint8_t b = s_.pieceAt(bCol, bRow);
    s_.at(fromCol, fromRow) = pcEmpty;

    // New game or Load ran during the slide: this move belongs to a position that is gone.
    if (!host_.slide(m, fromCol, fromRow, toCol, toRow))
        return false;

    const bool captures = std::abs(toCol - fromCol) > 1 && std::abs(toRow - fromRow) > 1 &&
                          ownerOf(b) == opponentOf(s_.currentPlayer);
    if (captures) {
        s_.at(bCol, bRow) = pcEmpty;
        view_.repaintCell(bCol, bRow);
        ++s_.score[s_.currentPlayer];
        view_.setStatus(statusScore, host_.scoreText());
        s_.inCapture = 1;
        s_.selectedCol = s_.destCol;
        s_.selectedRow = s_.destRow;
        s_.selectionState = selCapturing;
    }
    s_.destCol = 0;
    s_.at(toCol, toRow) = m;
    view_.repaintCell(toCol, toRow);
    const bool crowned = crownedCode(m, toRow) != m;
    if (crowned) {
        s_.at(toCol, toRow) = crownedCode(m, toRow);
        view_.repaintCell(toCol, toRow);
    }
    const MoveStep step{s_.currentPlayer,
                        fromCol,
                        fromRow,
                        toCol,
                        toRow,
                        captures ? b : pcEmpty,
                        crowned,
                        host_.kindOf(s_.currentPlayer) == pkHuman,
                        automatic};
    view_.stepLanded(step);
    if (MoveListener* listener = host_.listener())
        listener->stepMade(step);

    if (host_.kindOf(s_.currentPlayer) != pkHuman)
        return true;
    s_.selectedCol = toCol;
    s_.selectedRow = toRow;
    if (s_.inCapture == 1 && rules_.canCapture(toCol, toRow)) {
        if (s_.captureCount == 1 && host_.playsOnlyMove()) {
            s_.destCol = s_.lastCol;
            s_.destRow = s_.lastRow;
            return host_.makeMove(toCol, toRow, s_.lastCol, s_.lastRow);
        }
        rules_.markTargets(toCol, toRow, true);
        return true;
    }
    s_.showSelection = false;
    view_.repaintCell(s_.selectedCol, s_.selectedRow);
    s_.showSelection = true;
    host_.nextTurn();
    return true;
}

} // namespace tolmira
