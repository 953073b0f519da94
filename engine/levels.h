// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/search.h"
#include "engine/time_planner.h"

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

// What level `level` (1..3) may spend on a move with `budget` of its clock: the top level
// searches by the clock alone, the weaker ones keep their own caps within it.
SearchLimits timedLimits(int level, board::RuleSet rules, const MoveBudget& budget);
// What a player already waits for the top level's move under the official rules; a game
// in the window without a clock gives the level that time.
constexpr std::chrono::milliseconds topLevelWait{900};

// Turns on the parts of the search that play a game well under `rules`, with `counters`
// the draw rules' counts at the root: under the official rules the counts and a narrow
// window; the game's own rules search as they always have.
void useGameKnowledge(SearchLimits& limits, board::RuleSet rules,
                      const board::DrawCounters& counters);
// Whether searches under `rules` keep their table through the moves of a game.
constexpr bool keepsTableThroughGame(board::RuleSet rules) {
    return rules == board::RuleSet::Russian;
}

// The move that level `level` (1..3) chooses in `position`. `earlier` holds the hashes
// (board::Position::hash) of the positions since the last capture or man move, oldest
// first; only those can come back.
SearchResult chooseMove(Searcher& searcher, const board::Position& position,
                        const std::vector<std::uint64_t>& earlier, int level,
                        const std::atomic<bool>* stop = nullptr,
                        board::RuleSet rules = board::RuleSet::Tolmira);

} // namespace tolmira::engine
