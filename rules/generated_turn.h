// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/rule_set.h"
#include "rules/mark_table.h"
#include "rules/turn_moves.h"
#include "rules/turn_rules.h"

#include <optional>

namespace tolmira {

// A turn under rules the move generator plays (the official rules of Russian draughts):
// its moves are those of the position it began on, a person's capture is played landing
// by landing, and the pieces it takes leave the board when the move ends.
class GeneratedTurn final : public TurnRules {
public:
    GeneratedTurn(board::RuleSet rules, GameState& s, GameView& view, TurnHost& host)
        : s_(s), view_(view), host_(host), moves_(rules) {}

    void reset() override { moves_.clear(); }
    // A capture half made under other rules is not theirs to go on with: the turn starts
    // afresh.
    void placed() override;

    bool canStep(int col, int row) override;
    bool canCapture(int col, int row) override;
    bool isValidMove(int fromCol, int fromRow, int toCol, int toRow) const override {
        return isTarget(fromCol, fromRow, toCol, toRow);
    }
    bool isValidContinuation(int fromCol, int fromRow, int toCol, int toRow) const override {
        return isTarget(fromCol, fromRow, toCol, toRow);
    }

    void markMovable(bool redraw, bool playOnly) override;
    void markTargets(int col, int row, bool redraw) override;
    // A click on a piece that could make a plain move were no capture due: says why it
    // may not.
    void refuse(int col, int row) override;

    bool makeMove(int fromCol, int fromRow, int toCol, int toRow) override;
    bool moveUnderWay() const override { return moves_.underWay(); }
    // A move under way cannot be written half made: the position before it stands for it.
    bool savePositionBefore(SavedGame& saved) const override;

    const char* drawText(const DrawJudge& judge) const override;

private:
    void beginTurn();
    bool isTarget(int fromCol, int fromRow, int toCol, int toRow) const;
    // Whether the side's piece on (col, row) starts a move of this turn, a capture or
    // (with `capture` false) a plain one.
    bool canMove(int col, int row, bool capture);
    // The move is complete: the pieces it took leave the board.
    void endMove(const board::Move& move);
    void putMark(int slot, int col, int row, std::uint8_t kind, std::int32_t step, bool redraw) {
        tolmira::putMark(s_, view_, slot, col, row, kind, step, redraw);
    }
    void clearMarks(MarkKinds kinds, bool redraw) { tolmira::clearMarks(s_, view_, kinds, redraw); }

    GameState& s_;
    GameView& view_;
    TurnHost& host_;
    TurnMoves moves_;
    bool autoMove_ = false; // the next step is a move markMovable plays by itself
};

} // namespace tolmira
