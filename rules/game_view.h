// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tolmira {

struct MoveStep;

// The status bar panels the turn flow writes; the others stay empty.
constexpr int statusRules = 0; // the official rules' name, empty under the game's own
constexpr int statusScore = 1; // "Счёт 2:1"
constexpr int statusMover = 3; // "Ходит Игрок 1"

// Everything the turn flow asks of the screen. The main window implements it; tests
// record the calls; the command-line tool ignores them. Calls that run an event loop
// (animateMove, waitMs, askInterrupt, showVictory) may re-enter the game.
class GameView {
public:
    virtual ~GameView() = default;

    // Paint one board cell on screen now, as the game state has it.
    virtual void repaintCell(int col, int row) = 0;
    // Repaint the whole board later (all 81 cells).
    virtual void repaintBoard() = 0;
    // Slide the picture of piece code `piece` from one square to the other, then leave
    // the cells of the block repainted from the state. Runs the wait loop per frame.
    virtual void animateMove(int piece, int fromCol, int fromRow, int toCol, int toRow) = 0;
    // A step of a move has landed on the board as `step` tells, after its slide: a move, a
    // capture, a crowning. Before the record hears of it.
    virtual void stepLanded(const MoveStep& step) { (void)step; }
    // Wait `ms` milliseconds while window events go on.
    virtual void waitMs(int ms) = 0;
    // Status bar panel `index` (0..3, see statusScore) gets `text` (UTF-8).
    virtual void setStatus(int index, const std::string& text) = 0;
    // The panel that shows whose move it is.
    virtual void setTurnPanelVisible(bool visible) = 0;
    // Picture `picture` of the piece pictures (piece code - 1) goes into the turn panel.
    virtual void setTurnPicture(int picture) = 0;
    // Centre the turn panel on the strip beside the board of `player` (1 left, 2 right).
    virtual void placeTurnPanel(int player) = 0;
    // Show the picture of `kind` (pkComputer or pkHuman) for `player`.
    virtual void showKindPicture(int player, int kind) = 0;
    virtual void setContinueVisible(bool visible) = 0;
    // Ask "Прервать партию?"; true when the answer is Yes.
    virtual bool askInterrupt() = 0;
    // Show the victory window with piece picture `winnerPicture` until it closes.
    virtual void showVictory(int winnerPicture) = 0;
    // The same for a game won on time: the window says the other side's time is up.
    virtual void showVictoryOnTime(int winnerPicture) { showVictory(winnerPicture); }
    // Show the draw window, which names `reason` (UTF-8), until it closes. Only the
    // official rules end a game in a draw.
    virtual void showDraw(const std::string& reason) { (void)reason; }
    // Whether the Hint box is ticked.
    virtual bool hintBoxTicked() const = 0;
    // The moves under way belong to a game that was replaced: every running wait and
    // slide may end now, so that the new game's play starts at once.
    virtual void endWaits() {}
};

// A view that shows nothing and never waits; answers No to every question.
class NullView : public GameView {
public:
    void repaintCell(int, int) override {}
    void repaintBoard() override {}
    void animateMove(int, int, int, int, int) override {}
    void waitMs(int) override {}
    void setStatus(int, const std::string&) override {}
    void setTurnPanelVisible(bool) override {}
    void setTurnPicture(int) override {}
    void placeTurnPanel(int) override {}
    void showKindPicture(int, int) override {}
    void setContinueVisible(bool) override {}
    bool askInterrupt() override { return false; }
    void showVictory(int) override {}
    bool hintBoxTicked() const override { return false; }
};

} // namespace tolmira
