// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/move_generator.h"
#include "board/position.h"
#include "record/pdn_game.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tolmira {

// A move as the index keeps it: enough to tell it from every other move of its position
// under either rule set, whatever path the game wrote for it.
struct IndexedMove {
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    board::Bits captured = 0;
    auto operator<=>(const IndexedMove&) const = default;
};

// What the games of a collection played from one position.
struct MoveFromPosition {
    IndexedMove move;
    // The games that played it, numbered from 1 in the collection's order, ascending;
    // a game that came back to the position and played it again counts once.
    std::vector<std::uint32_t> games;
    std::uint32_t whiteWon = 0, drawn = 0, blackWon = 0, unknown = 0;
};

struct PositionLookUp {
    // Most played first; moves played as often by their start, then their end.
    std::vector<MoveFromPosition> moves;
    // The games that played any move from it, and how they ended.
    std::uint32_t games = 0;
    std::uint32_t whiteWon = 0, drawn = 0, blackWon = 0, unknown = 0;
};

// Which moves the games of a collection played from each position they reached, with the
// board and the side to move as the key, so that a position reached by different orders
// of moves is one position. Positions are matched by their 64-bit hash: two positions of a
// collection share one with a chance far below one in a million.
class PositionIndex {
public:
    // One move played: from the position with `key`, in game `game` (0-based).
    struct Entry {
        // The key in two halves, so that an entry packs into 20 bytes without padding. The
        // order of the fields is the order of the index: by key, then move, then game.
        std::uint32_t keyHigh = 0, keyLow = 0;
        board::Bits captured = 0;
        std::uint8_t from = 0, to = 0;
        std::uint16_t spare = 0; // zero; keeps the bytes written to a cache defined
        std::uint32_t game = 0;

        std::uint64_t key() const { return std::uint64_t(keyHigh) << 32 | keyLow; }
        auto operator<=>(const Entry&) const = default;
    };

    PositionIndex() = default;
    // Reads each game with the PDN reader (the number of a game is its place in `games`,
    // from 1) and indexes the moves of those it reads; on `threads` threads, with the same
    // index whatever their number.
    static PositionIndex build(std::span<const std::string_view> games, int threads = 2);
    // An index of these parts as a cache holds them; nothing when they do not fit together
    // (entries out of order or naming games or squares that are not there).
    static std::optional<PositionIndex> fromParts(std::vector<PdnOutcome> outcomes,
                                                  std::vector<std::uint32_t> unread,
                                                  std::vector<Entry> entries);

    PositionLookUp lookUp(const board::Position& position) const;

    std::size_t gameCount() const { return outcomes_.size(); }
    // The games the reader refused, numbered from 1; they are left out of the index.
    const std::vector<std::uint32_t>& unreadGames() const { return unread_; }
    const std::vector<PdnOutcome>& outcomes() const { return outcomes_; }
    const std::vector<Entry>& entries() const { return entries_; }
    // Bytes held, spare capacity included.
    std::size_t memoryBytes() const;

private:
    std::vector<PdnOutcome> outcomes_;
    std::vector<std::uint32_t> unread_;
    // Sorted by key, then move, then game; no two alike.
    std::vector<Entry> entries_;
};

// The move of `position` an indexed move stands for, as the generator lists it under either
// rule set; nothing when it has none such.
std::optional<board::Move> generatedMove(const board::Position& position, IndexedMove move);

} // namespace tolmira
