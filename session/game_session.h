// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/position.h"
#include "record/pdn_writer.h"
#include "record/record_keeper.h"
#include "rules/game.h"
#include "rules/game_file.h"
#include "session/game_clock.h"
#include "session/game_files.h"
#include "session/levelled_computer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tolmira {

class SearchWait;
class GameSession;

// Holds a session's clock for as long as it lives.
class ClockHold {
public:
    explicit ClockHold(GameSession& session);
    ~ClockHold();
    ClockHold(const ClockHold&) = delete;
    ClockHold& operator=(const ClockHold&) = delete;

private:
    GameSession& session_;
};

// Whether a session keeps the record of its game. Without it, play is a little faster but
// knows no take-back, no moves to write as PDN and no earlier positions for the searching
// levels.
enum class Recording : std::uint8_t { kept, none };

// One game as the program plays it, with or without a window: the game, its record, the
// computer side at its level, take-back and replay, and Load and Save.
class GameSession {
public:
    // A session that `view` shows, the window's: play runs through the view's event
    // loops, and a searching level waits through `wait`.
    GameSession(GameView& view, SearchWait& wait);
    // A session that nothing shows, played move by move by its caller: no side's play
    // starts by itself, and a searching level's turn blocks until its move is chosen.
    explicit GameSession(Recording recording = Recording::kept);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Game& game() { return game_; }
    const Game& game() const { return game_; }
    bool recorded() const { return keeper_.has_value(); }
    // The record; only for a session that keeps one.
    RecordKeeper& record() { return *keeper_; }
    const RecordKeeper& record() const { return *keeper_; }
    LevelledComputer& computer() { return computer_; }
    // The position as the move generator sees it; nothing while a piece code is unknown.
    std::optional<board::Position> position() const;

    // The rules of the game in play.
    board::RuleSet rules() const { return game_.rules(); }
    // The rules from the next new game or load on; a game file's own rules, where it names
    // them, come first.
    void setRules(board::RuleSet rules) { game_.chooseRules(rules); }
    board::RuleSet chosenRules() const { return game_.chosenRules(); }
    // The draw the official rules declare at the position now, read from the record;
    // nothing under the game's own rules, which know no draw, or without a record.
    std::optional<board::DrawReason> drawReason() const;

    int level() const { return computer_.level(); }
    // From the next computer turn or hint on.
    void setLevel(int level) { computer_.setLevel(level); }
    // A hint on the board for a person who has not picked a piece yet is chosen again, as
    // ticking the box would: after a new level was chosen.
    void renewHint();

    // The start of a game, a person against the computer unless the sides' kinds are given.
    void newGame(int kind1 = pkHuman, int kind2 = pkComputer);
    // A game at `position` between moves, its kinds in force, with no side's play started:
    // the set-up of play move by move.
    void setUp(const SavedGame& position);
    // The same at the last position of a game read from a file, with its moves as the
    // record when it has them and the session keeps one.
    void setUp(GameFromFile game);
    void setKinds(int kind1, int kind2) { game_.setKinds(kind1, kind2); }

    // The game that ended last (no move, or a draw), kept through the new game that
    // follows; only in a session that keeps a record.
    bool hasLastGame() const { return lastGame_.has_value(); }
    // Brings that game back at its last position, its moves as the record, under its rules,
    // as a game read from a file is set up: no result window and no new game, and no side's
    // play starts; a take-back plays on from an earlier move. False without one.
    bool reopenLastGame();

    // The computer's choice for the side to move at the session's level, played or not.
    // The choice is empty when the side has no move; nothing but the computer's scratch
    // marks changes.
    std::vector<PathStep> chooseComputerMove();
    // Plays `path`, a move of the side to move chosen for a computer side (by the computer
    // or at random), step by step, and hands the turn on without starting the next side's
    // play. Only for a session played move by move.
    void playMove(const std::vector<PathStep>& path);
    // Chooses and plays the computer's move for the side to move, as a computer turn does
    // but without its pause; false, with nothing played, when the side has no move. Only
    // for a session played move by move, with the side to move the computer's.
    bool playComputerMove(std::vector<PathStep>* path = nullptr);
    // A person's move as their clicks make it: the piece, then each landing while the turn
    // waits for one (the turn plays a lone continuation by itself). False, with nothing
    // clicked, unless the side to move is a person's and `path` one of its moves.
    bool playPersonMove(const std::vector<PathStep>& path);

    // The window's commands.
    void pointerMoved(int col, int row) { game_.pointerMoved(col, row); }
    void pointerPressed(int col, int row) { game_.pointerPressed(col, row); }
    void continuePlay() { game_.continuePlay(); }
    void hintBoxClicked(bool ticked) { game_.hintBoxClicked(ticked); }
    void toggleKind(int player) { game_.toggleChosenKind(player); }
    bool escapePressed() { return game_.escapePressed(); }
    void resetKinds() { game_.resetKinds(); }
    bool takeBack() { return keeper_ && keeper_->takeBack(); }
    bool replay() { return keeper_ && keeper_->replay(); }
    // The window closes: a computer turn under way gives up at once, its search stopped.
    void close();

    // Load: the game read from a file replaces this one, with the file's moves as the
    // record when it has them, under the rules the file names or else those chosen, and its
    // play starts as in the window (a computer side to move plays at once).
    void load(GameFromFile game);
    // Reads the file as readGameFile does, then loads it; the error when it cannot be read.
    std::optional<FileError> load(const std::string& fileName);
    // Save in the format the name asks for (see isPdnName): the position as a game file,
    // or the moves in effect as a PDN game. The error names the file as given.
    std::optional<FileError> save(const std::string& fileName) const;
    // The moves in effect as a PDN game dated today, with the sides' chosen kinds, and the
    // notes set for them. A game read from a PDN file, or one that ended brought back,
    // keeps its players' names, Event, Date and result while it stands unchanged at its
    // last move.
    std::string pdnText() const;
    // The player tags pdnText writes for a side named by its kind; playerTag's when unset.
    std::function<std::string(int player, int kind)> playerName;
    // The result of a game that ended, read from a PDN file or brought back, while it stands
    // unchanged at its last move (a core text: "Результат: 0-2 — победа чёрных"); empty
    // otherwise.
    std::string resultText() const;
    // Notes to write after the moves (a review's marks and evaluations) until others are
    // set: whoever sets them drops them once the record no longer holds the moves they were
    // made for.
    void setMoveNotes(MoveNotes notes);

    // The clock. A game on the clock has a time control: a new game takes the one chosen,
    // a game read from a file its own (or none), and the game's clocks stand while it has
    // ended, play is stopped for Continue or the clock is held. The flag of a side whose
    // time runs out falls when checkFlag sees it.
    const GameClock& clock() const { return clock_; }
    // The time source of the clocks from the next game on; the steady clock by default.
    void setTimeSource(TimeSource now) { clock_ = GameClock(std::move(now)); }
    // The control of new games from the next one on; nothing for no clock (the default).
    void chooseTimeControl(std::optional<TimeControl> control) { chosenControl_ = control; }
    const std::optional<TimeControl>& chosenTimeControl() const { return chosenControl_; }
    // The control chosen takes effect in the game in play while it has not begun (a new
    // game without a move yet); true then.
    bool startChosenClock();
    // The clocks stand while any hold is on: a dialog of the window is open.
    void holdClock(bool held);
    // Ends the game when the running clock has no time left, or a side finished its move
    // after its time ran out: the other side wins on time. True then.
    bool checkFlag();
    // Whether checkFlag would end the game now.
    bool flagDue() const;
    // The clock of `player` as its computer side is told it; nothing off the clock.
    std::optional<engine::ClockReading> clockReading(int player) const;
    // Told when a clock starts or stops, when the clocks are set, and when a flag falls at
    // the end of a move (checkFlag then ends the game).
    std::function<void()> clockChanged;

    // The hashes of the positions before the current one that can still come back (since
    // the last capture or man move), oldest first, read from the record; none without one.
    std::vector<std::uint64_t> repeatablePositions() const;
    // The draw rules' counts at the current position, read from the record; those of a
    // game's start without one, or in the middle of a move.
    board::DrawCounters drawCounters() const;

    // Told after every change of the record or of its current move, once a computer
    // thinking on a position that was replaced has been stopped.
    std::function<void()> recordChanged;
    // Told when a game ends (no move, or a draw), once it is kept as the last game.
    std::function<void()> gameEnded;
    // Told with the PDN text of each game played in the session, once: when it ends, or
    // when a new game, a load, a set-up or the close leaves it with a move played since it
    // started (or since it was last told). An unfinished game's result is "*".
    std::function<void(std::string pdn)> gamePlayed;
    // The player tags of the games told to gamePlayed; playerName's when unset.
    std::function<std::string(int player, int kind)> playedPlayerName;

private:
    struct Unshown;
    class ClockListener;
    // How the next game started by a load takes the clock.
    struct LoadedClock {
        std::optional<TimeControl> control;
        std::optional<ClockTimes> times;
        bool ended = false;
    };
    // A game read from a PDN file or brought back after it ended, as it stood then.
    struct KeptGame {
        std::uint64_t games = 0;           // the record keeper's count of games once it started
        std::vector<std::uint64_t> hashes; // of every position of its record, start to end
        std::string white, black, event, date;
        std::string result; // as written or as the game ended; empty while it goes on
    };

    void wire();
    void wireClock();
    void keepEndedGame();
    // Tells gamePlayed of the game in play when a move was played in it since it started
    // or was last told, with `result` where the moves do not end it.
    void tellPlayedGame(const std::string& result);
    // pdnText with the players named by `names`, and `result`, where given, for the result
    // the moves leave open.
    std::string pdnTextWith(const std::function<std::string(int, int)>& names,
                            const std::string& result) const;
    // Keeps `game`, about to start as the record keeper's next game.
    void keepGame(const GameFromFile& game, std::string result);
    // The game kept, while the record holds it as it was with its last move in effect.
    const KeptGame* keptGame() const;
    // The moves before the position judged now.
    std::size_t judgedMoves() const;

    // The clock's part of the game's start, its moves and its end.
    void clockGameStarted(bool loaded);
    void clockMoveEnded(int mover);
    void clockGameEnded();
    void restoreClock(std::size_t count, bool ended);
    // The side whose flag has fallen; 0 for none.
    int flagLoser() const;
    // The clock of the side to move (or of `toMove`) runs if nothing holds it, else both stand.
    void syncClock(int toMove = 0);
    void tellClockChanged();
    // The clock a load of `game` plays on.
    static LoadedClock clockOf(const GameFromFile& game, bool ended);
    // Moves `player` made of those in effect.
    int movesPlayedBy(int player) const;

    std::unique_ptr<Unshown> unshown_; // the null view and the plain wait when unshown
    LevelledComputer computer_;
    Game game_;
    std::optional<RecordKeeper> keeper_;
    std::unique_ptr<ClockListener> clockListener_; // between the game and the record
    GameClock clock_;
    std::optional<TimeControl> chosenControl_;
    std::optional<LoadedClock> loadedClock_; // for the start of the game being loaded
    bool clockEnded_ = false;                // the game's clocks stand for good
    bool startedLoaded_ = false;             // the game in play began by a load or a set-up
    int clockHolds_ = 0;
    int fallen_ = 0;     // the side that finished a move after its time ran out
    int lostOnTime_ = 0; // the side whose flag fell, while its game ends
    MoveNotes notes_;
    std::optional<GameFromFile> lastGame_;
    std::optional<KeptGame> kept_;
    // The game last told to gamePlayed, by the record keeper's count, and its steps then.
    std::uint64_t toldGame_ = 0;
    std::size_t toldSteps_ = 0;
};

} // namespace tolmira
