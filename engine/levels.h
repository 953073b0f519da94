// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/search.h"
#include "rules/computer_side.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace tolmira::engine {

// Strength levels: 0 is the one-move player of the computer library; 1..3 search here.
constexpr int levelCount = 4;
constexpr int defaultLevel = 0;

// The level's name as the player reads it (UTF-8).
const char* levelName(int level);
// What a search of levels 1..3 may spend on one move.
SearchLimits levelLimits(int level);

struct EngineChoice {
    bool hasMove = false;
    // The start square, then each landing or the target, as (col, row).
    std::vector<std::pair<int, int>> squares;
    SearchResult result;

    // The move as the turn flow plays it: one step per landing, square to square.
    std::vector<PathStep> steps() const;
};

// The move that level `level` (1..3) chooses for `player` on an 81-byte board. `earlier`
// holds the hashes (Position::hash) of the positions since the last capture or man move,
// oldest first; only those can come back. Nothing when the board cannot be read.
std::optional<EngineChoice> chooseMove(Searcher& searcher,
                                       const std::array<std::uint8_t, 81>& board, int player,
                                       const std::vector<std::uint64_t>& earlier, int level,
                                       const std::atomic<bool>* stop = nullptr);

} // namespace tolmira::engine
