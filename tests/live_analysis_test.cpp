// SPDX-License-Identifier: GPL-3.0-or-later
// The engine studying the position it is shown: results for the position now shown only,
// a new position taking over at once, and no thread left behind.
#include "board/draw_rules.h"
#include "board/position.h"
#include "rules/board_position.h"
#include "session/live_analysis.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tolmira {
namespace {

using namespace std::chrono_literals;

class LiveAnalysisTest : public ::testing::Test {
protected:
    // Waits up to five seconds for a result of `serial` at least `depth` deep.
    bool waitFor(std::uint64_t serial, int depth) {
        std::unique_lock lock(mutex);
        return arrived.wait_for(lock, 5s,
                                [&] { return lastSerial == serial && lastDepth >= depth; });
    }

    std::mutex mutex;
    std::condition_variable arrived;
    std::uint64_t lastSerial = 0;
    int lastDepth = 0;
    int lastScore = 0;
    int results = 0;
    std::unique_ptr<LiveAnalysis> live =
        std::make_unique<LiveAnalysis>([this](std::uint64_t serial, const engine::Analysis& found) {
            const std::lock_guard lock(mutex);
            lastSerial = serial;
            lastDepth = found.depth;
            lastScore = found.score;
            ++results;
            arrived.notify_all();
        });
};

TEST_F(LiveAnalysisTest, FollowsThePositionShownAndStops) {
    const board::Position start = board::Position::start();
    const std::uint64_t first = live->study(start, board::RuleSet::Tolmira);
    EXPECT_EQ(live->study(start, board::RuleSet::Tolmira), first) << "the same study goes on";
    ASSERT_TRUE(waitFor(first, 6));

    board::Position other = start;
    other.side = 1;
    other.rehash();
    const std::uint64_t second = live->study(other, board::RuleSet::Russian);
    EXPECT_NE(second, first);
    ASSERT_TRUE(waitFor(second, 4));

    live->stop();
    EXPECT_EQ(live->serial(), 0u);
    std::this_thread::sleep_for(50ms);
    int before;
    {
        const std::lock_guard lock(mutex);
        before = results;
    }
    std::this_thread::sleep_for(100ms);
    {
        const std::lock_guard lock(mutex);
        EXPECT_EQ(results, before) << "nothing found after the stop";
    }
    EXPECT_EQ(LiveAnalysis::running(), 1);
    live.reset();
    EXPECT_EQ(LiveAnalysis::running(), 0);
}

// Told the game's draw counts, the study sees a win that the count ends first as the draw
// it is; the same position with other counts is studied again.
TEST_F(LiveAnalysisTest, StudiesWithTheGamesDrawCounts) {
    const TextPosition text = test::positionFrom("W:WKa1,Kc1:BKh8");
    const board::Position kings = *boardPosition(text.board, text.currentPlayer);
    const auto scoreAt = [&](std::optional<board::DrawCounters> counts) {
        const std::uint64_t serial =
            live->study(kings, board::RuleSet::Russian, {}, std::move(counts));
        EXPECT_TRUE(waitFor(serial, 2));
        const std::lock_guard lock(mutex);
        return std::pair{serial, lastScore};
    };
    const auto [blind, ahead] = scoreAt(std::nullopt);
    // Every move of White's ends the fifteen moves of kings alone.
    const auto [counted, drawn] = scoreAt(board::DrawCounters{0, 29, 0});
    EXPECT_NE(counted, blind);
    EXPECT_GT(ahead, 0);
    EXPECT_EQ(drawn, 0);
}

// Destroyed in the middle of a deep study, it stops the search and ends its thread.
TEST_F(LiveAnalysisTest, EndsWhileStudying) {
    live->study(board::Position::start(), board::RuleSet::Tolmira);
    std::this_thread::sleep_for(20ms);
    live.reset();
    EXPECT_EQ(LiveAnalysis::running(), 0);
}

} // namespace
} // namespace tolmira
