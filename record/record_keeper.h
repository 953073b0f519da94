// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/game_record.h"
#include "rules/move_listener.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace tolmira {

class Game;

// Keeps the record of the game that `game` plays, and takes moves back and replays them.
// Moves past the current one stay in the record until a new move replaces them.
//
// One take-back returns to the previous decision of a person: between a person and the
// computer that undoes the computer's reply and the person's own move; between two persons
// it undoes one move. A move a side had to make (its only one) is no decision and is
// undone with the one before it. Between two computer sides a take-back undoes one move,
// and only while play is stopped. Replay goes forward the same way.
class RecordKeeper : public MoveListener {
public:
    explicit RecordKeeper(Game& game);
    ~RecordKeeper() override;
    RecordKeeper(const RecordKeeper&) = delete;
    RecordKeeper& operator=(const RecordKeeper&) = delete;

    const GameRecord& record() const { return record_; }
    // Moves in effect: those before the position on the board (a move under way counts).
    std::size_t current() const { return current_; }
    // Counts the games started (New game, Load), so that a viewer can tell a new record
    // from a changed one.
    std::uint64_t games() const { return games_; }
    // The steps played since the game started; take-back and replay play none.
    std::size_t stepsThisGame() const { return stepsThisGame_; }
    // The position after the first `count` moves (count <= record().size()).
    SavedGame positionAfter(std::size_t count) const;

    bool canTakeBack() const { return takeBackTarget().has_value(); }
    bool canReplay() const { return replayTarget().has_value(); }
    bool takeBack();
    bool replay();

    // The next game started (a Load) takes this record instead of starting an empty one;
    // for a game read from a file whose last position is the one loaded. With `endedGame`
    // the game ended there and is restored there as it ended, while no new move replaces
    // its end.
    void adoptOnNextStart(GameRecord record, bool endedGame = false);

    // The clocks after move `index` of the record.
    void setClocksAfter(std::size_t index, const ClockTimes& times) {
        record_.setClocksAfter(index, times);
    }

    // Called after every change of the record or of the current move.
    std::function<void()> changed;
    // Called as a take-back or replay puts the game back after the first `count` moves,
    // before that position's turn starts; `ended` when it is the end of a game that ended.
    std::function<void(std::size_t count, bool ended)> restoring;
    // Called when the game ends, while its record is still this one.
    std::function<void()> ended;

    void gameStarted(const SavedGame& start, bool loaded) override;
    void stepMade(const MoveStep& step) override;
    void turnEnded() override;
    void gameEnded() override;

private:
    std::optional<std::size_t> takeBackTarget() const;
    std::optional<std::size_t> replayTarget() const;
    bool isDecision(std::size_t index) const;
    void restore(std::size_t count);
    void notify();

    Game& game_;
    GameRecord record_;
    std::size_t current_ = 0;
    bool startLoaded_ = false;
    std::uint64_t games_ = 0;
    std::size_t stepsThisGame_ = 0;
    std::optional<GameRecord> adopt_;
    bool adoptEnded_ = false;
    bool endedAtEnd_ = false;
};

} // namespace tolmira
