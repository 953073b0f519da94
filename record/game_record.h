// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/notation.h"
#include "board/square.h"
#include "rules/saved_game.h"

#include <cstddef>
#include <cstdint>
#include <optional>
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

// The moves of one game since New game or Load, with the position it started from. Each
// move is packed into a few bytes (a header, its start square and one byte per landing
// that also says what was taken there, with one more for a piece taken further away than
// right before the landing), which is enough to undo it exactly, so a very long game
// costs a few bytes a move.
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

    // Bytes held, spare capacity included.
    std::size_t memoryBytes() const;

    // Changes a position into the one after `move` / before it. Both keep the score, the
    // side to move and the pieces exact; the selection and capture fields are cleared.
    static void apply(const RecordedMove& move, SavedGame& position);
    static void undo(const RecordedMove& move, SavedGame& position);

private:
    SavedGame start_;
    std::vector<std::uint8_t> bytes_;
    std::vector<std::uint32_t> offsets_;
};

} // namespace tolmira
