// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/draw_rules.h"
#include "board/move_generator.h"
#include "board/notation.h"
#include "board/position.h"
#include "board/square.h"
#include "record/time_control.h"
#include "rules/saved_game.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tolmira {

// Who made a move: the computer, a person, or the turn flow for a person whose side had
// only that one move.
enum class Mover : std::uint8_t { Computer, Person, PersonForced };

// One move of the record, unpacked.
struct RecordedMove {
    struct Landing {
        board::Square square = board::Square::fromIndex(0);
        std::uint8_t taken = 0; // the piece captured on the way here, pcEmpty for none
        // Where that piece stood when not right before the landing: a king of the
        // official rules may land anywhere beyond the piece it takes.
        std::optional<board::Square> takenAt;
        bool operator==(const Landing&) const = default;
    };
    int side = 1;
    Mover mover = Mover::Person;
    bool crowned = false;
    bool fromCapture = false; // started in the middle of a capture (a game loaded so)
    bool complete = false;    // the side handed the turn on
    board::Square start = board::Square::fromIndex(0);
    std::vector<Landing> landings;

    int captures() const;
    // The move as notation writes it: its start and each landing, and whether it captures.
    board::WrittenMove written() const;
    bool operator==(const RecordedMove&) const = default;
};

// A complete move of the record as the move generator knows it, with the draw rules' counts
// at the position after it.
struct PlayedMove {
    board::Move move;
    board::DrawCounters counters;
};

// The moves of one game since New game or Load, with the position it started from. Each
// move is packed into a few bytes (a header, its start square and one byte per landing
// that also says what was taken there, with one more for a piece taken further away than
// right before the landing), which is enough to name it and to undo it on the board while
// it is under way. Each complete move also keeps the generator's move and the position
// after it, so that the draws, review and export read the game instead of replaying it.
class GameRecord {
public:
    void start(const SavedGame& position);
    const SavedGame& startPosition() const { return start_; }

    std::size_t size() const { return offsets_.size(); }
    bool empty() const { return offsets_.empty(); }
    RecordedMove move(std::size_t index) const;
    // The last move is still being carried out.
    bool lastOpen() const;

    // Adds one step of a move; a step of a side whose last move is complete (or of the
    // other side) starts a new move. `takenAt` is where the piece taken stood; without it,
    // right before `to`.
    void addStep(int side, Mover mover, board::Square from, board::Square to, std::uint8_t taken,
                 bool crowned, std::optional<board::Square> takenAt = std::nullopt);
    void endMove();
    // Keeps the first `count` moves.
    void truncate(std::size_t count);

    // Moves carried out to the end: all but a last one still under way.
    std::size_t completeMoves() const { return played_.size(); }
    // Whether the positions are kept: the start is one the move generator can hold (a game's
    // board always is).
    bool hasPositions() const { return !positions_.empty(); }
    // The position after the first `count` moves (count <= completeMoves()); 0 for the start.
    const board::Position& positionAt(std::size_t count) const;
    // The position after the moves in the record, as far as a last move under way went.
    board::Position positionNow() const;
    // Complete move `index` as the generator's move, with the counts after it.
    const PlayedMove& played(std::size_t index) const;
    // The positions before the one after `count` moves that it can still come back to: those
    // since the last capture or man move, oldest first.
    std::span<const board::Position> repeatableBefore(std::size_t count) const;
    // The draw the official rules declare at the position after `count` moves; nothing when
    // play goes on or the positions are not kept.
    std::optional<board::DrawReason> officialDraw(std::size_t count) const;

    // The clocks after move `index` of a game played or read on the clock; nothing for a
    // move without them. A move's clocks go with it when it is cut off.
    void setClocksAfter(std::size_t index, const ClockTimes& times);
    std::optional<ClockTimes> clocksAfter(std::size_t index) const;

    // Bytes held, spare capacity included.
    std::size_t memoryBytes() const;

    // Changes a position into the one after `move` / before it. Both keep the score, the
    // side to move and the pieces exact; the selection and capture fields are cleared.
    static void apply(const RecordedMove& move, SavedGame& position);
    static void undo(const RecordedMove& move, SavedGame& position);

private:
    void completeLast();
    board::Move generatorMove(std::size_t index) const;
    int sideOf(std::size_t index) const;

    SavedGame start_;
    std::vector<std::uint8_t> bytes_;
    std::vector<std::uint32_t> offsets_;
    // positions_[k] is the position after k complete moves; empty when not kept.
    std::vector<board::Position> positions_;
    std::vector<PlayedMove> played_;
    // By move; a negative time where a move has none. Empty for a game without a clock.
    std::vector<ClockTimes> clocks_;
};

} // namespace tolmira
