// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/draw_rules.h"
#include "board/position.h"
#include "board/rule_set.h"
#include "rules/computer_side.h"
#include "rules/game_state.h"
#include "rules/game_view.h"
#include "rules/move_listener.h"
#include "rules/own_rules.h"
#include "rules/saved_game.h"
#include "rules/turn_rules.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tolmira {

// The one game the program plays: its state and the turn flow that carries it from move
// to move. The rules of each turn are those of the rule set in play, asked through
// TurnRules. It reaches the screen only through GameView and asks ComputerSide for the
// computer's moves and the hints.
class Game : private TurnHost {
public:
    Game(GameView& view, ComputerSide& computer);
    // A game whose sides are all played through its commands (replays, checks): a
    // computer turn finds no move there.
    explicit Game(GameView& view);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Read only: a position is set up through setUp, newGame or loadSavedGame, and
    // changed only by the game's own commands.
    const GameState& state() const { return s_; }
    GameView& view() { return view_; }
    ComputerSide& computer() { return *computer_; }
    // Who chooses from the next computer turn or hint on; a turn already started keeps
    // its player.
    void setComputer(ComputerSide& computer) { computer_ = &computer; }

    // The rules the game is played under: the game's own, or the official rules of
    // Russian draughts. A change takes effect at once, with no move under way; set it as
    // a game starts.
    board::RuleSet rules() const { return rules_; }
    void setRules(board::RuleSet rules);
    // The rules each new game is played under, from the next one on.
    board::RuleSet chosenRules() const { return chosenRules_; }
    void chooseRules(board::RuleSet rules) { chosenRules_ = rules; }
    // Under the official rules, asked as each side's turn starts whether the game is drawn.
    void setDrawJudge(DrawJudge judge) { drawJudge_ = std::move(judge); }
    // Told after play stops for Continue and after it goes on again (see playStopped).
    void setStopListener(std::function<void()> told) { stopTold_ = std::move(told); }

    int kindOf(int player) const override;
    int markAt(int col, int row) const { return s_.markAt(col, row); }

    // Move checks of the rules in play. Under the game's own rules canStep and canCapture
    // leave their counts and last target in the state.
    bool canStep(int col, int row) { return turn_->canStep(col, row); }
    bool canCapture(int col, int row) { return turn_->canCapture(col, row); }
    bool isValidMove(int fromCol, int fromRow, int toCol, int toRow) const {
        return turn_->isValidMove(fromCol, fromRow, toCol, toRow);
    }
    bool isValidContinuation(int fromCol, int fromRow, int toCol, int toRow) const {
        return turn_->isValidContinuation(fromCol, fromRow, toCol, toRow);
    }

    // Marks.
    void clearMarks(MarkKinds kinds, bool redraw) { tolmira::clearMarks(s_, view_, kinds, redraw); }
    void markTargets(int col, int row, bool redraw) { turn_->markTargets(col, row, redraw); }

    // The game's own rules on the live board, marks and counts, whatever the rules in
    // play: for the one-move computer player, which tries its moves there without
    // drawing and puts back all it changes, and for tests that set up a situation no
    // sequence of commands reaches quickly.
    OwnRules scratchRules() { return OwnRules(s_, view_); }

    // Turn flow.
    // The start of a game with its sides' kinds, a person against the computer unless told.
    void newGame(int kind1 = pkHuman, int kind2 = pkComputer);
    // With `playOnly` a person's only move is played by itself, where the setting asks.
    void markMovable(bool redraw, bool playOnly = true) {
        turn_->markMovable(redraw, playOnly && onlyMoveByItself_);
    }
    // The setting: a person's only move, and the lone way on of their capture, are played
    // by themselves (on) or wait for a click like any other (off).
    void setOnlyMoveByItself(bool on) { onlyMoveByItself_ = on; }
    bool playsOnlyMove() const override { return onlyMoveByItself_; }
    // Returns false when the position was replaced while the move was on its way; the
    // move has then given up without touching the new position.
    bool makeMove(int fromCol, int fromRow, int toCol, int toRow) override {
        return turn_->makeMove(fromCol, fromRow, toCol, toRow);
    }
    void nextTurn() override;
    // A computer move (the computer player chooses, the move is played, the turn handed
    // on) or, with `hintOnly`, the same choice shown as a hint when the Hint box is ticked.
    void computerTurn(bool hintOnly);
    // The flag of `loser` (1 or 2) fell: whatever it had under way gives up, the game ends
    // and the other side's victory on time shows, then a new game starts.
    void loseOnTime(int loser);
    // Plays a chosen move step by step; false when the position was replaced on the way.
    bool playChosenMove(const std::vector<PathStep>& path);
    // Puts a chosen move up as hint marks, when the Hint box is ticked.
    void showHintMarks(const std::vector<PathStep>& path);

    // Commands of the main window.
    void pointerMoved(int col, int row);   // pointer now over grid cell (col, row), -1 for none
    void pointerPressed(int col, int row); // any mouse button pressed on that cell
    void continuePlay();                   // the Continue button
    void hintBoxClicked(bool ticked);      // the Hint box was ticked or cleared
    void toggleChosenKind(int player);     // a click on a side's picture
    bool escapePressed();                  // true when Esc was used to request a pause
    void resetKinds();                     // the main window became active
    // The Load command after the file was read and checked. Unless `playOnly`, a person's
    // only move in the loaded position waits for a click.
    void loadSavedGame(const SavedGame& saved, bool playOnly = true);
    // The Load command for a game that ended, opened for study: its last position stands
    // with no result window and no new game. A person to move there with a move left plays
    // on from it, an only move waiting for a click; a computer side with a move left waits
    // for Continue.
    void loadEndedGame(const SavedGame& saved);
    // What Save writes: the position as it stands between moves (a piece sliding in an
    // animation is put back on its square).
    SavedGame savedGame() const;
    // The board as it stands, with the side to move, as the move generator sees it; nothing
    // while a piece code is unknown.
    std::optional<board::Position> position() const;

    // The window closes: a computer turn under way gives up without moving and no new one
    // starts. A slide under way still ends on its square, so the position stays whole.
    void close();
    bool closed() const { return closed_; }

    // The one listener told of every new game, step and turn change; null for none.
    void setMoveListener(MoveListener* listener) { listener_ = listener; }
    // Puts the game at a position between moves (a take-back or a replay) and starts that
    // side's turn as it started then: marks, turn panel, status texts, and the hint when
    // `showHint`. The kinds, the pause and Continue stay as they are. A computer turn
    // thinking meanwhile (see onlyThinking) gives up. Unless `playOnly`, a person's only
    // move waits for a click. With `ended` the position is the last of a game that ended,
    // and stands as loadEndedGame leaves it.
    void restoreTurn(const SavedGame& position, bool showHint, bool playOnly = true,
                     bool ended = false);
    // True between moves: no move carried out, no question or victory window open.
    bool betweenMoves() const { return busy_ == 0 && modal_ == 0; }
    // True while the only moves under way are computer players thinking on copies of the
    // position, which stands untouched meanwhile.
    bool onlyThinking() const { return thinking_ > 0 && busy_ == thinking_ && modal_ == 0; }
    // Play between two computer sides was stopped and Continue is shown.
    bool playStopped() const { return stopped_; }

    // True while a move is being carried out (its animation or the computer's pause).
    bool moveInProgress() const { return busy_ > 0; }
    // Bumped whenever the position is replaced (New game, Load, a take-back or replay).
    std::uint64_t epoch() const { return epoch_; }

    // When set, nextTurn never starts the next side's play itself; it only records that
    // it is due (turnPending()). Headless drivers use this to play move by move.
    void setExternalTurnDriver(bool on) { externalDriver_ = on; }
    // Set-up for a driver that plays move by move: both sides' kinds at once, chosen and
    // in force from now on.
    void setKinds(int kind1, int kind2);
    // Set-up for a driver that plays move by move: the game at `position` between moves,
    // its kinds chosen and in force, no marks and no hint. The listener is told of a
    // loaded game, so that a record starts here; no side's play starts.
    void setUp(const SavedGame& position);
    // The same for a game that ended, brought back to view: the turn panel and the status
    // texts show the side to move, which has no move; no side's play starts.
    void reopen(const SavedGame& position);
    bool turnPending() const { return pending_ != Start::None; }
    void clearTurnPending() { pending_ = Start::None; }

    std::string scoreText() const override;
    std::string moverText() const override;

private:
    void announceWinner() override;
    MoveListener* listener() override { return listener_; }
    void setStatus(int index, const std::string& text);
    void setChosenKind(int player, int kind);
    bool slide(std::uint8_t piece, int fromCol, int fromRow, int toCol, int toRow) override;
    // Puts a saved position in place as the turn to play.
    void placeTurn(const SavedGame& position);
    // At the last position of a game that ended, where no person to move has a move: no
    // side's play starts, and a computer side with a move waits for Continue.
    void holdEndedGame();
    // Ends the game in a draw when the rules in play find one; true then.
    bool announceDrawIfDue();

    // How play starts once the driver takes it up: a side's turn (a person gets the hint
    // and the marks), or a game resumed by Load or Continue (a person gets the marks only).
    // ResumeHeld resumes a loaded game whose only move waits for the person.
    enum class Start : std::uint8_t { None, Turn, Resume, ResumeHeld };

    void startTurnPlay();
    // Plays `first`, then every start of play left pending meanwhile, as the turn driver
    // of this event level (or simply plays it inside the driver already running here).
    void drive(const std::function<void()>& first);
    // True when a move of a replaced game is still unwinding towards a driver below,
    // which is then the one to start the new game's play.
    bool handOffToDriver() const;
    // Leaves `start` to that driver and lets the old move end at once.
    void handOff(Start start);
    void play(Start start);
    void playSideToMove();
    void resumePlay(bool playOnly = true);
    // A person's move from the selected piece to (toCol, toRow).
    void movePerson(int toCol, int toRow);
    void stopPlay();
    void showTurnPanelFor(int player);

    GameState s_;
    board::RuleSet rules_ = defaultRules;
    board::RuleSet chosenRules_ = defaultRules;
    DrawJudge drawJudge_;
    std::function<void()> stopTold_;
    GameView& view_;
    // Each rule set's turn, made when its rules are first set and kept: a move that a New
    // game replaced may still be unwinding through the turn of the old rules.
    std::map<board::RuleSet, std::unique_ptr<TurnRules>> turns_;
    TurnRules* turn_ = nullptr;
    ComputerSide* computer_;
    std::uint64_t epoch_ = 0;
    int busy_ = 0;
    int thinking_ = 0; // of busy_, the computer turns that think on a copy
    int modal_ = 0;    // the interruption question or the victory window is open
    bool stopped_ = false;
    bool closed_ = false;
    MoveListener* listener_ = nullptr;
    int eventLevel_ = 0;   // how many event loops of the view we are inside
    int driverLevel_ = -1; // event level of the running turn driver, -1 when none
    Start pending_ = Start::None;
    bool externalDriver_ = false;
    bool onlyMoveByItself_ = true;
    // The piece sliding in the running animation, for savedGame().
    struct Sliding {
        bool active = false;
        std::uint8_t piece = 0;
        int col = 0;
        int row = 0;
        std::uint64_t epoch = 0;
    } sliding_;

public:
    // Counts a call into the view that runs an event loop, so that window events that run
    // inside it start turn chains of their own instead of feeding the outer one.
    class EventLevel {
    public:
        explicit EventLevel(Game& g) : g_(g) { ++g_.eventLevel_; }
        ~EventLevel() { --g_.eventLevel_; }
        EventLevel(const EventLevel&) = delete;
        EventLevel& operator=(const EventLevel&) = delete;

    private:
        Game& g_;
    };
};

} // namespace tolmira
