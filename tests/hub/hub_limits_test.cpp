// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/levels.h"
#include "hub/hub_limits.h"

#include <gtest/gtest.h>

namespace tolmira::hub {
namespace {

using namespace std::chrono_literals;
using board::RuleSet;

HubLevel levelOf(const std::string& text) {
    std::string error;
    const std::optional<HubLine> line = readHubLine(text, error);
    const std::optional<HubLevel> level = readHubLevel(*line, error);
    EXPECT_TRUE(level) << error;
    return level.value_or(HubLevel{});
}

// A game of `moves` moves on one clock that each take what they aim at, every fourth the
// whole budget, and `lag` more: the least time the clock ever shows, in milliseconds.
double leastLeft(double time, double inc, std::optional<int> movesToControl, int moves,
                 double lag) {
    double left = time * 1000;
    double least = left;
    for (int i = 0; i < moves; ++i) {
        const int toControl = movesToControl ? *movesToControl - i % *movesToControl : 0;
        // The client sends the clock less the increment, which the engine adds back.
        const auto budget = clockBudget(left / 1000 - inc, inc,
                                        movesToControl ? std::optional(toControl) : std::nullopt);
        left -= double((i % 4 == 3 ? budget.limit : budget.target).count()) + lag;
        least = std::min(least, left);
        left += inc * 1000;
        if (movesToControl && toControl == 1)
            left += time * 1000; // the next control's time comes on top
    }
    return least;
}

TEST(HubClock, AHundredMovesNeverRunTheClockOut) {
    struct Row {
        double time, inc;
        std::optional<int> moves;
    };
    // 2 ms of lag a move for the pipes and the search's last look at the clock, a few
    // times what a move's lines take to travel. Without an increment only a clock far
    // longer than the lag of all moves can last.
    for (const Row& row : {Row{60, 0, {}}, Row{3, 0.05, {}}, Row{0.2, 0.005, {}},
                           Row{0.05, 0.02, {}}, Row{60, 0, 40}, Row{5, 0, 10}, Row{0.5, 0.1, 2}}) {
        SCOPED_TRACE(testing::Message() << row.time << " s + " << row.inc << " s, "
                                        << row.moves.value_or(0) << " moves");
        EXPECT_GT(leastLeft(row.time, row.inc, row.moves, 100, 2), 0);
    }
}

TEST(HubClock, PlansTheClockWithTheIncrementAddedBack) {
    EXPECT_EQ(clockBudget(30, 0, {}).target, engine::planMove({30s, 0s, 0, 0}).target);
    EXPECT_EQ(clockBudget(0, 1, {}).target, engine::planMove({1s, 1s, 0, 0}).target)
        << "the increment is added back to the clock";
    EXPECT_EQ(clockBudget(10, 0, 1).limit, engine::planMove({10s, 0s, 1, 0}).limit)
        << "the last move before the control";
    EXPECT_EQ(clockBudget(-0.5, 1, {}, 12).limit, engine::planMove({500ms, 1s, 0, 12}).limit)
        << "a clock below the increment";
    EXPECT_EQ(clockBudget(0, 0, {}).limit, 1ms) << "even no time gives a move";
}

TEST(HubPlan, FollowsTheLevelLineWithinTheStrengthsOwnCaps) {
    const engine::SearchLimits top = engine::levelLimits(3, RuleSet::Russian);
    SearchPlan plan = planSearch(HubLevel{}, 3, RuleSet::Russian);
    EXPECT_EQ(plan.limits.nodes, top.nodes) << "nothing asked: the window's top level";
    EXPECT_EQ(plan.budget, top.time);

    plan = planSearch(levelOf("level move-time=2.5"), 3, RuleSet::Russian);
    EXPECT_EQ(plan.budget, 2500ms);
    EXPECT_EQ(plan.limits.nodes, 0u) << "full strength is held back by the clock alone";

    plan = planSearch(levelOf("level depth=30 nodes=999999999"), 1, RuleSet::Tolmira);
    EXPECT_EQ(plan.limits.depth, engine::levelLimits(1).depth);
    EXPECT_EQ(plan.limits.nodes, engine::levelLimits(1).nodes);
    EXPECT_FALSE(plan.budget);

    plan = planSearch(levelOf("level time=59 inc=1"), 3, RuleSet::Russian, 20);
    EXPECT_EQ(plan.budget, clockBudget(59, 1, {}, 20).limit) << "the clock's limit is the budget";
    EXPECT_EQ(plan.limits.target, clockBudget(59, 1, {}, 20).target);

    plan = planSearch(levelOf("level nodes=10"), 2, RuleSet::Russian);
    EXPECT_EQ(plan.limits.nodes, 10u);

    plan = planSearch(levelOf("level infinite move-time=1"), 3, RuleSet::Russian);
    EXPECT_TRUE(plan.untilStopped);
    EXPECT_FALSE(plan.budget);

    EXPECT_TRUE(planSearch(levelOf("level depth=5"), 0, RuleSet::Russian).beginner);
}

TEST(HubPlan, RefusesValuesOutOfRangeNamingThem) {
    for (const char* text : {"level depth=0", "level depth=x", "level depth=61", "level nodes=-5",
                             "level move-time=-1", "level move-time=nan", "level time=1e99",
                             "level time=-1e9", "level inc=", "level moves=0"}) {
        std::string error;
        const HubLine line = *readHubLine(text, error);
        EXPECT_FALSE(readHubLevel(line, error)) << text;
        EXPECT_EQ(error.rfind("level " + line.args[0].name + "=", 0), 0u) << error;
    }
}

} // namespace
} // namespace tolmira::hub
