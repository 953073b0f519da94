// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/time_planner.h"

#include <algorithm>

namespace tolmira::engine {

MoveBudget planMove(const ClockReading& clock) {
    using std::chrono::milliseconds;
    // A share of what is left, as if some thirty moves remained, plus most of the increment.
    const int moves = clock.movesToGo > 0 ? std::min(clock.movesToGo, 30) : 30;
    const milliseconds target = clock.left / moves + clock.increment * 3 / 4;
    const milliseconds limit = std::min(target * 3, clock.left / 4 + clock.increment / 2);
    return {std::min(target, limit), limit};
}

} // namespace tolmira::engine
