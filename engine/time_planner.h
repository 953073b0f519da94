// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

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

MoveBudget planMove(const ClockReading& clock);

} // namespace tolmira::engine
