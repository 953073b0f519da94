// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>

namespace tolmira::engine {

// What a side's clock holds when its move starts.
struct ClockReading {
    std::chrono::milliseconds left{0};      // on the side's clock now
    std::chrono::milliseconds increment{0}; // added after each of its moves
    // Moves the side still has to make before its clock is filled again; 0 when the time
    // lasts the whole game.
    int movesToGo = 0;
    int movesPlayed = 0; // the side's moves so far
};

// The time one move may take: the search aims at `target` and may go on to `limit` when
// its choice is unsettled, never beyond.
struct MoveBudget {
    std::chrono::milliseconds target{0};
    std::chrono::milliseconds limit{0};
};

// What a move costs on the clock besides its search, at the least; the plan keeps it and
// a share of the clock off every move's limit.
constexpr std::chrono::milliseconds moveOverhead{20};

// The moves a game on one clock is taken to last yet, after `movesPlayed` of the side.
int movesLeftEstimate(int movesPlayed);

// The plan of the move that starts with `clock`: a share of what the clock holds for the
// moves still to come, and most of the increment; never more than the clock can give with
// the overhead kept off it, and at least a millisecond.
MoveBudget planMove(const ClockReading& clock);

} // namespace tolmira::engine
