// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/saved_state.h"

namespace tolmira {

void placeSavedTurn(GameState& s, const SavedGame& saved) {
    s.Board = saved.Board;
    s.HoverCol = saved.HoverCol;
    s.HoverRow = saved.HoverRow;
    s.CurPlayer = saved.CurPlayer;
    s.InCapture = saved.InCapture;
    s.Score[1] = saved.Score1;
    s.Score[2] = saved.Score2;
    s.SelState = saved.SelState;
    s.SelCol = saved.SelCol;
    s.SelRow = saved.SelRow;
    s.DestCol = saved.DestCol;
    s.DestRow = saved.DestRow;
}

SavedGame savedFromState(const GameState& s) {
    SavedGame g;
    g.Board = s.Board;
    g.HoverCol = s.HoverCol;
    g.HoverRow = s.HoverRow;
    g.CurPlayer = s.CurPlayer;
    g.InCapture = s.InCapture;
    g.Score1 = s.Score[1];
    g.Score2 = s.Score[2];
    g.SelState = s.SelState;
    g.SelCol = s.SelCol;
    g.SelRow = s.SelRow;
    g.DestCol = s.DestCol;
    g.DestRow = s.DestRow;
    g.Kind1 = s.ChosenKind[1];
    g.Kind2 = s.ChosenKind[2];
    return g;
}

} // namespace tolmira
