// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/time_planner.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace tolmira::engine {
namespace {

using std::chrono::milliseconds;

ClockReading clockOf(double seconds, double inc, int movesToGo, int movesPlayed) {
    return {milliseconds(std::int64_t(seconds * 1000)), milliseconds(std::int64_t(inc * 1000)),
            movesToGo, movesPlayed};
}

TEST(TimePlanner, PlansAShareOfTheClockAndMostOfTheIncrement) {
    struct Row {
        double seconds, inc;
        int movesToGo, movesPlayed;
        std::int64_t target, limit; // ms
        const char* why;
    };
    const Row rows[] = {
        {60, 0, 0, 0, 1469, 4408, "a game's first move: a share of some 40 moves"},
        {60, 1, 0, 0, 2269, 6808, "the increment mostly goes on the move"},
        {60, 1, 0, 40, 3739, 11217, "a long game is taken to end sooner"},
        {3, 1, 0, 40, 386, 876, "a low clock keeps most of the increment"},
        {0.1, 1, 0, 40, 23, 23, "an almost empty clock spends a fraction of itself"},
        {300, 0, 40, 0, 7349, 22048, "moves to go share the period"},
        {10, 0, 2, 30, 4890, 4890, "the last two moves of a period share it"},
        {10, 0, 1, 30, 9780, 9780, "the last move of a period takes it all but the reserve"},
        {0, 0, 0, 0, 1, 1, "even no time gives a move"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        const MoveBudget plan =
            planMove(clockOf(row.seconds, row.inc, row.movesToGo, row.movesPlayed));
        EXPECT_EQ(plan.target.count(), row.target);
        EXPECT_EQ(plan.limit.count(), row.limit);
        EXPECT_LE(plan.target, plan.limit);
    }
}

// One side's clock through `moves` moves, each taking its target and every fourth its
// limit, with `lag` more for each: the least time the clock ever shows, in milliseconds.
double leastLeft(double seconds, double inc, int period, int moves, double lag) {
    double left = seconds * 1000;
    double least = left;
    for (int i = 0; i < moves; ++i) {
        const int toGo = period ? period - i % period : 0;
        const MoveBudget plan = planMove(
            {milliseconds(std::int64_t(left)), milliseconds(std::int64_t(inc * 1000)), toGo, i});
        left -= double((i % 4 == 3 ? plan.limit : plan.target).count()) + lag;
        least = std::min(least, left);
        left += inc * 1000;
        if (toGo == 1)
            left += seconds * 1000;
    }
    return least;
}

TEST(TimePlanner, LongMovesNeverRunTheClockOut) {
    struct Row {
        double seconds, inc;
        int period;
    };
    // 3 ms of lag a move for the answer's way and a busy machine. Without an increment
    // only a clock far longer than the lag of all moves can last.
    for (const Row& row : {Row{60, 1, 0}, Row{60, 0, 0}, Row{30, 0.2, 0}, Row{1, 0.1, 0},
                           Row{0.2, 0.01, 0}, Row{300, 0, 40}, Row{5, 0, 10}, Row{0.5, 0.1, 2}}) {
        SCOPED_TRACE(testing::Message()
                     << row.seconds << " s + " << row.inc << " s, period " << row.period);
        EXPECT_GT(leastLeft(row.seconds, row.inc, row.period, 100, 3), 0);
    }
}

} // namespace
} // namespace tolmira::engine
