// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/time_planner.h"

#include <algorithm>

namespace tolmira::engine {

int movesLeftEstimate(int movesPlayed) {
    // Most games end within some fifty moves a side; one that goes on is taken to last a
    // while yet, so that a long ending still has time for its moves.
    return std::max(20, 40 - std::max(0, movesPlayed) / 2);
}

MoveBudget planMove(const ClockReading& clock) {
    const double left = double(std::max<std::int64_t>(0, clock.left.count()));
    const double inc = double(std::max<std::int64_t>(0, clock.increment.count()));
    // Kept off the clock for what a move costs besides its search: the last look at the
    // clock, the thread's wake, the answer's way to the clock, a busy machine.
    const double reserve = std::min(double(moveOverhead.count()) + left / 50, left / 4);
    const double spendable = left - reserve;
    const int moves = clock.movesToGo > 0 ? clock.movesToGo : movesLeftEstimate(clock.movesPlayed);
    // The increment comes back after the move, so most of it may go on this one; less as
    // the clock runs low, where a move that overran would have nothing to fall back on.
    const double incShare = inc > 0 ? 0.8 * inc * std::clamp(left / (10 * inc), 0.25, 1.0) : 0;
    double target = spendable / moves + incShare;
    // A move takes at most a third of what is left, so that even a run of long ones leaves
    // time for the rest; before the control refills the clock the last moves may take more.
    const double share = clock.movesToGo == 1 ? 1.0 : clock.movesToGo == 2 ? 0.5 : 0.3;
    const double limit = std::min(3 * target, share * spendable);
    target = std::min(target, limit);
    const auto millis = [](double ms) {
        return std::chrono::milliseconds(std::max<std::int64_t>(1, std::int64_t(ms)));
    };
    return {millis(target), millis(limit)};
}

} // namespace tolmira::engine
