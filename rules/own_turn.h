// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/own_rules.h"
#include "rules/turn_rules.h"

namespace tolmira {

// A turn under the game's own rules: a capture is a choice, a captured piece leaves the
// board at once, and a person's capture goes on jump by jump while the piece can capture.
class OwnTurn final : public TurnRules {
public:
    OwnTurn(GameState& s, GameView& view, TurnHost& host)
        : s_(s), view_(view), host_(host), rules_(s, view) {}

    void reset() override {}
    void placed() override {}

    bool canStep(int col, int row) override { return rules_.canStep(col, row); }
    bool canCapture(int col, int row) override { return rules_.canCapture(col, row); }
    bool isValidMove(int fromCol, int fromRow, int toCol, int toRow) const override {
        return rules_.isValidMove(fromCol, fromRow, toCol, toRow);
    }
    bool isValidContinuation(int fromCol, int fromRow, int toCol, int toRow) const override {
        return rules_.isValidContinuation(fromCol, fromRow, toCol, toRow);
    }

    void markMovable(bool redraw, bool playOnly) override;
    void markTargets(int col, int row, bool redraw) override {
        rules_.markTargets(col, row, redraw);
    }
    void refuse(int, int) override {}

    bool makeMove(int fromCol, int fromRow, int toCol, int toRow) override;
    bool moveUnderWay() const override { return false; }
    bool savePositionBefore(SavedGame&) const override { return false; }

    const char* drawText(const DrawJudge&) const override { return nullptr; }

private:
    GameState& s_;
    GameView& view_;
    TurnHost& host_;
    OwnRules rules_;
    bool autoMove_ = false; // the next step is a move markMovable plays by itself
};

} // namespace tolmira
