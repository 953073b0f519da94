// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/search.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace tolmira::engine {

// Strength levels: 0 is the one-move player of the computer library; 1..3 search here.
constexpr int levelCount = 4;
constexpr int defaultLevel = 0;

// The level's name as the player reads it (UTF-8).
const char* levelName(int level);
// What a search of levels 1..3 may spend on one move under `rules`.
SearchLimits levelLimits(int level, board::RuleSet rules = board::RuleSet::Tolmira);

// The move that level `level` (1..3) chooses in `position`. `earlier` holds the hashes
// (board::Position::hash) of the positions since the last capture or man move, oldest
// first; only those can come back.
SearchResult chooseMove(Searcher& searcher, const board::Position& position,
                        const std::vector<std::uint64_t>& earlier, int level,
                        const std::atomic<bool>* stop = nullptr,
                        board::RuleSet rules = board::RuleSet::Tolmira);

} // namespace tolmira::engine
