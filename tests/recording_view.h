// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/game_view.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tolmira::test {

// A view that writes down every call the game makes, in order, as short readable lines
// ("repaintCell 3,2", "setStatus 1 Счёт 0:0"). The calls that run an event loop in the
// window can run a callback once, to play a window event that re-enters the game.
class RecordingView : public GameView {
public:
    void repaintCell(int col, int row) override;
    void repaintBoard() override;
    void animateMove(int piece, int fromCol, int fromRow, int toCol, int toRow) override;
    void waitMs(int ms) override;
    void setStatus(int index, const std::string& text) override;
    void setTurnPanelVisible(bool visible) override;
    void setTurnPicture(int picture) override;
    void placeTurnPanel(int player) override;
    void showKindPicture(int player, int kind) override;
    void setContinueVisible(bool visible) override;
    bool askInterrupt() override;
    void showVictory(int winnerPicture) override;
    void showDraw(const std::string& reason) override;
    bool hintBoxTicked() const override { return hintTicked; }

    const std::vector<std::string>& calls() const { return calls_; }
    // The calls without the single-cell repaints, which are many and rarely the point.
    std::vector<std::string> callsWithoutRepaints() const;
    // The calls that start with `prefix`.
    std::vector<std::string> callsStartingWith(std::string_view prefix) const;
    std::size_t count(std::string_view prefix) const { return callsStartingWith(prefix).size(); }
    void clear() { calls_.clear(); }

    bool hintTicked = false;
    // Answers to the interruption question, in order; No once they run out.
    std::deque<bool> interruptAnswers;
    // Each runs once, inside the next call of its kind, and is then forgotten.
    std::function<void()> duringNextWait;
    std::function<void()> duringNextAnimation;
    // Runs inside every single-cell repaint, after it is recorded.
    std::function<void(int col, int row)> onRepaintCell;

private:
    static void runOnce(std::function<void()>& callback);

    std::vector<std::string> calls_;
};

} // namespace tolmira::test
