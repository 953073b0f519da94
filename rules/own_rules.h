// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/game_state.h"
#include "rules/game_view.h"
#include "rules/mark_table.h"

#include <cstdint>
#include <vector>

namespace tolmira {

// The game's own rules on a state and its marks: which pieces may move, where to, and
// the marks that show it, drawn through the view only with `redraw`. The turn of the
// game's own rules asks them; the one-move computer player tries its moves with them on
// the live state, which it puts back.
class OwnRules {
public:
    OwnRules(GameState& s, GameView& view) : s_(s), view_(view) {}

    GameState& state() { return s_; }
    const GameState& state() const { return s_; }

    // Move checks. canStep and canCapture leave their counts and last target in the state.
    bool canStep(int col, int row);
    bool canCapture(int col, int row);
    bool isValidMove(int fromCol, int fromRow, int toCol, int toRow) const;
    bool isValidContinuation(int fromCol, int fromRow, int toCol, int toRow) const;

    // Marks.
    void clearMarks(MarkKinds kinds, bool redraw) { tolmira::clearMarks(s_, view_, kinds, redraw); }
    // What marking the movable pieces found: how many destinations in all, and the last
    // piece that steps and the last that captures.
    struct Movable {
        int stepTotal = 0;
        int captureTotal = 0;
        int stepCol = 0, stepRow = 0, captureCol = 0, captureRow = 0;
    };
    Movable markMovable(bool redraw);
    void markTargets(int col, int row, bool redraw);
    // With `listing`, every landing is also appended to it in the same pre-order, those
    // past the last slot included, so that a caller can rebuild the whole tree from one walk.
    void markLandings(int& slot, int depth, int col, int row, bool redraw,
                      std::vector<Landing>* listing = nullptr);

private:
    // The guard isValidMove and isValidContinuation share: the piece on the start square,
    // or pcEmpty when the two squares share a column or row, the target is off the board
    // or taken, or the start holds no piece.
    std::uint8_t pieceThatCouldMove(int fromCol, int fromRow, int toCol, int toRow) const;
    void putMark(int slot, int col, int row, std::uint8_t kind, std::int32_t step, bool redraw) {
        tolmira::putMark(s_, view_, slot, col, row, kind, step, redraw);
    }

    GameState& s_;
    GameView& view_;
};

} // namespace tolmira
