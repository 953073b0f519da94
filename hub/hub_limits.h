// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/rule_set.h"
#include "engine/search.h"
#include "engine/time_planner.h"
#include "hub/hub_line.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace tolmira::hub {

// What the last `level` line asked of each search; times in seconds, as the protocol
// gives them.
struct HubLevel {
    std::optional<int> depth;
    std::optional<std::uint64_t> nodes;
    std::optional<double> moveTime;
    std::optional<double> time; // left on the engine's clock, before the increment
    std::optional<double> increment;
    std::optional<int> moves; // to the next time control
    bool infinite = false;

    bool limitsAnything() const { return depth || nodes || moveTime || time || infinite; }
};

// Reads a `level` line; nothing, with `error` naming the argument, for a value that is no
// number in range.
std::optional<HubLevel> readHubLevel(const HubLine& line, std::string& error);

// How one search is run.
struct SearchPlan {
    // Depth, nodes and the time to aim at; the time it may not pass is `budget`.
    engine::SearchLimits limits;
    // How long the move may take from the moment the engine's clock starts (the `go`, or
    // the `ponder-hit` of a search that ponders); nothing for no clock.
    std::optional<std::chrono::milliseconds> budget;
    bool untilStopped = false; // answers only once stopped
    bool beginner = false;     // the one-move player of strength 0
};

// The plan for strength `strength` (0..3, the window's levels; 3 is the full strength)
// under `rules`, after the engine's `movesPlayed` moves of the game. Strengths 1 and 2 keep
// their own budgets as caps; at full strength a search with nothing in `level` takes the
// window's top level's budget.
SearchPlan planSearch(const HubLevel& level, int strength, board::RuleSet rules,
                      int movesPlayed = 0);

// The plan of a move on the clock the client sends: the time left with the increment
// added back, planned as every clock of the program is (engine::planMove).
engine::MoveBudget clockBudget(double time, double increment, std::optional<int> moves,
                               int movesPlayed = 0);

} // namespace tolmira::hub
