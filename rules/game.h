// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/draw_rules.h"
#include "board/rule_set.h"
#include "rules/computer_side.h"
#include "rules/game_state.h"
#include "rules/game_view.h"
#include "rules/move_listener.h"
#include "rules/official_turn.h"
#include "rules/saved_game.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tolmira {

class ComputerPlayer;
namespace test {
class GameProbe;
}

// The one game the program plays: its state, the rules that act on it and the turn flow
// that carries it from move to move. It reaches the screen only through GameView and
// asks ComputerSide for the computer's moves and the hints.
class Game {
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
    // Russian draughts. A change takes effect at once; set it as a game starts.
    board::RuleSet rules() const { return rules_; }
    void setRules(board::RuleSet rules);
    // The rules each new game is played under, from the next one on.
    board::RuleSet chosenRules() const { return chosenRules_; }
    void chooseRules(board::RuleSet rules) { chosenRules_ = rules; }
    // Under the official rules, asked as each side's turn starts whether the game is drawn.
    void setDrawJudge(std::function<std::optional<board::DrawReason>()> judge) {
        drawJudge_ = std::move(judge);
    }

    int kindOf(int player) const;
    int markAt(int col, int row) const { return s_.markAt(col, row); }

    // Move checks. canStep and canCapture leave their counts and last target in the state.
    bool canStep(int col, int row);
    bool canCapture(int col, int row);
    bool isValidMove(int fromCol, int fromRow, int toCol, int toRow) const;
    bool isValidContinuation(int fromCol, int fromRow, int toCol, int toRow) const;

    // Marks.
    void clearMarks(MarkKinds kinds, bool redraw);
    void markTargets(int col, int row, bool redraw);
    // With `listing`, every landing is also appended to it in the same pre-order, those
    // past the last slot included, so that a caller can rebuild the whole tree from one walk.
    void markLandings(int& slot, int depth, int col, int row, bool redraw,
                      std::vector<Landing>* listing = nullptr);

    // Turn flow.
    void newGame();
    void markMovable(bool redraw);
    // Returns false when the position was replaced while the move was on its way; the
    // move has then given up without touching the new position.
    bool makeMove(int fromCol, int fromRow, int toCol, int toRow);
    void nextTurn();
    // A computer move (the computer player chooses, the move is played, the turn handed
    // on) or, with `hintOnly`, the same choice shown as a hint when the Hint box is ticked.
    void computerTurn(bool hintOnly);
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
    // The Load command after the file was read and checked.
    void loadSavedGame(const SavedGame& saved);
    // What Save writes: the position as it stands between moves (a piece sliding in an
    // animation is put back on its square).
    SavedGame savedGame() const;

    // The window closes: a computer turn under way gives up without moving and no new one
    // starts. A slide under way still ends on its square, so the position stays whole.
    void close();
    bool closed() const { return closed_; }

    // The one listener told of every new game, step and turn change; null for none.
    void setMoveListener(MoveListener* listener) { listener_ = listener; }
    // Puts the game at a position between moves (a take-back or a replay) and starts that
    // side's turn as it started then: marks, turn panel, status texts, and the hint when
    // `showHint`. The kinds, the pause and Continue stay as they are. A computer turn
    // thinking meanwhile (see onlyThinking) gives up.
    void restoreTurn(const SavedGame& position, bool showHint);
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
    bool turnPending() const { return pending_ != Start::None; }
    void clearTurnPending() { pending_ = Start::None; }

    std::string scoreText() const;
    std::string moverText() const;

private:
    // The one-move computer player works on the live board and marks and puts them back.
    friend class ComputerPlayer;
    friend class test::GameProbe;

    // The live state, for the friends above.
    GameState& liveState() { return s_; }

    // Writes one mark into `slot`; a slot past the table is not stored.
    void putMark(int slot, int col, int row, std::uint8_t kind, std::int32_t step, bool redraw);
    void announceWinner();
    void setStatus(int index, const std::string& text);
    void setChosenKind(int player, int kind);
    // Slides `piece`, already lifted off its square, to its target on screen; false when
    // the position was replaced during the slide.
    bool slide(std::uint8_t piece, int fromCol, int fromRow, int toCol, int toRow);
    // Drops every mark but the movable pieces' and the hint path's; returns the slot after
    // the last one kept, where a piece's targets go.
    int dropTargetMarks();
    // Puts a saved position in place as the turn to play.
    void placeTurn(const SavedGame& position);

    // The official rules' turn: its moves are those of the position it began on, and a
    // person's capture is played landing by landing.
    void beginOfficialTurn();
    void markMovableOfficial(bool redraw);
    void markOfficialTargets(int col, int row, bool redraw);
    bool isOfficialTarget(int fromCol, int fromRow, int toCol, int toRow) const;
    // Whether the side's piece on (col, row) starts a move of this turn, a capture or
    // (with `capture` false) a plain one.
    bool canMoveOfficially(int col, int row, bool capture);
    bool makeOfficialStep(int fromCol, int fromRow, int toCol, int toRow);
    // The move is complete: the pieces it took leave the board.
    void endOfficialMove(const board::Move& move);
    // Ends the game in a draw when the judge says so; true then.
    bool announceDrawIfDue();
    // A click on a piece that could make a plain move were no capture due: says why it
    // may not.
    void refuseIfCaptureDue(int col, int row);

    // How play starts once the driver takes it up: a side's turn (a person gets the hint
    // and the marks), or a game resumed by Load or Continue (a person gets the marks only).
    enum class Start : std::uint8_t { None, Turn, Resume };

    // The guard isValidMove and isValidContinuation share: the piece on the start square,
    // or pcEmpty when the two squares share a column or row, the target is off the board
    // or taken, or the start holds no piece.
    std::uint8_t pieceThatCouldMove(int fromCol, int fromRow, int toCol, int toRow) const;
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
    void resumePlay();
    // A person's move from the selected piece to (toCol, toRow).
    void movePerson(int toCol, int toRow);
    void stopPlay();
    void showTurnPanelFor(int player);

    GameState s_;
    board::RuleSet rules_ = board::RuleSet::Tolmira;
    board::RuleSet chosenRules_ = board::RuleSet::Tolmira;
    OfficialTurn official_;
    std::function<std::optional<board::DrawReason>()> drawJudge_;
    GameView& view_;
    ComputerSide* computer_;
    std::uint64_t epoch_ = 0;
    int busy_ = 0;
    int thinking_ = 0; // of busy_, the computer turns that think on a copy
    int modal_ = 0;    // the interruption question or the victory window is open
    bool stopped_ = false;
    bool closed_ = false;
    bool autoMove_ = false; // the next step is a move markMovable plays by itself
    MoveListener* listener_ = nullptr;
    int eventLevel_ = 0;   // how many event loops of the view we are inside
    int driverLevel_ = -1; // event level of the running turn driver, -1 when none
    Start pending_ = Start::None;
    bool externalDriver_ = false;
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
