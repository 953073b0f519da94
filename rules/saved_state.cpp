// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/saved_state.h"

namespace tolmira {

void placeSavedTurn(GameState& s, const SavedGame& saved) {
    s.board = saved.board;
    s.hoverCol = saved.hoverCol;
    s.hoverRow = saved.hoverRow;
    s.currentPlayer = saved.currentPlayer;
    s.inCapture = saved.inCapture;
    s.score[1] = saved.score1;
    s.score[2] = saved.score2;
    s.selectionState = saved.selectionState;
    s.selectedCol = saved.selectedCol;
    s.selectedRow = saved.selectedRow;
    s.destCol = saved.destCol;
    s.destRow = saved.destRow;
}

SavedGame savedFromState(const GameState& s) {
    SavedGame g;
    g.board = s.board;
    g.hoverCol = s.hoverCol;
    g.hoverRow = s.hoverRow;
    g.currentPlayer = s.currentPlayer;
    g.inCapture = s.inCapture;
    g.score1 = s.score[1];
    g.score2 = s.score[2];
    g.selectionState = s.selectionState;
    g.selectedCol = s.selectedCol;
    g.selectedRow = s.selectedRow;
    g.destCol = s.destCol;
    g.destRow = s.destRow;
    g.kind1 = s.chosenKind[1];
    g.kind2 = s.chosenKind[2];
    return g;
}

} // namespace tolmira
