// SPDX-License-Identifier: GPL-3.0-or-later
#include "forced_line_game.h"
#include "record/pdn_reader.h"
#include "session/game_review.h"
#include "session/process_resources.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <sched.h>

namespace tolmira {
namespace {

// A position with White a man up. After 1. h2-g3 g7-f6 White keeps it with most moves,
// but c3-d4 lets e5 take two men and crown on e1, and g3-f4 lets it take one.
std::string gameWith(const std::string& moves) {
    return "[Rules \"Tolmira\"]\n[SetUp \"1\"]\n[FEN "
           "\"W:Wa1,c1,c3,d2,g1,h2:Be5,a7,c7,g7,h8\"]\n\n" +
           moves + " *\n";
}

GameRecord recordOf(const std::string& pdn) {
    PdnReadResult read = readPdn(pdn, "game.pdn");
    EXPECT_TRUE(read.game) << read.error.en;
    return read.game ? read.game->record : GameRecord{};
}

ReviewSettings budget(std::uint64_t nodes, int threads = 2) {
    ReviewSettings settings;
    settings.nodes = nodes;
    settings.threads = threads;
    return settings;
}

struct MarkCase {
    const char* name;
    std::string moves;
    std::vector<MoveMark> marks;
};

TEST(GameReview, MarksTheMoveThatHangsMaterial) {
    using enum MoveMark;
    const std::vector<MarkCase> cases = {
        {"two men and a crown",
         "1. h2-g3 g7-f6 2. c3-d4 e5:c3:e1 3. g3-h4",
         {none, none, blunder, none, none}},
        {"one man", "1. h2-g3 g7-f6 2. g3-f4 e5:g3 3. c3-d4", {none, none, mistake, none, none}},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        const GameReview review = reviewGame(recordOf(gameWith(c.moves)), budget(20000));
        ASSERT_FALSE(review.cancelled);
        ASSERT_EQ(review.positions.size(), c.marks.size() + 1);
        ASSERT_EQ(review.moves.size(), c.marks.size());
        for (std::size_t i = 0; i < c.marks.size(); ++i) {
            const ReviewedMove& m = review.moves[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(m.mark, c.marks[i]) << m.before << " " << m.after;
            EXPECT_EQ(m.index, i);
            EXPECT_EQ(m.player, i % 2 ? 2 : 1);
            EXPECT_EQ(m.number, int(i / 2) + 1);
            EXPECT_EQ(m.before, review.positions[i].score);
            EXPECT_EQ(m.after, review.positions[i + 1].score);
        }
        // The loss comes from the search of the position before the move, which gives the
        // move played about what the position after it is worth.
        const ReviewedMove& lost = review.moves[2];
        ASSERT_TRUE(lost.better.has_value());
        EXPECT_EQ(lost.betterScore, lost.before);
        EXPECT_NEAR(lost.loss, lost.before - lost.after, 30);
    }
}

TEST(GameReview, MarkThresholds) {
    const std::vector<std::pair<int, MoveMark>> cases = {
        {0, MoveMark::none},
        {mistakeLoss - 1, MoveMark::none},
        {mistakeLoss, MoveMark::mistake},
        {blunderLoss - 1, MoveMark::mistake},
        {blunderLoss, MoveMark::blunder},
        {2 * engine::winScore, MoveMark::blunder},
    };
    for (const auto& [loss, mark] : cases)
        EXPECT_EQ(markOf(loss), mark) << loss;
    EXPECT_EQ(markNag(MoveMark::mistake), 2);
    EXPECT_EQ(markNag(MoveMark::blunder), 4);
    EXPECT_EQ(markNag(MoveMark::none), 0);
}

// Through forced captures into and out of a one-move position: no forced move is marked,
// the moves that give men away still are, and once Black's win is found no later position
// falls back to a count of material.
TEST(GameReview, ForcedMovesUnmarkedAndAFoundWinKept) {
    const GameRecord record = recordOf(test::forcedLineGame);
    const auto moveNamed = [&](int number, int player) {
        return std::size_t((number - 1) * 2 + player - 1);
    };
    for (const std::uint64_t nodes : {20000u, 200000u}) {
        SCOPED_TRACE(nodes);
        ReviewSettings settings = budget(nodes, 0);
        settings.rules = board::RuleSet::Russian;
        const GameReview review = reviewGame(record, settings);
        ASSERT_EQ(review.moves.size(), 54u);

        int forced = 0;
        for (const ReviewedMove& m : review.moves) {
            board::MoveList moves;
            board::generateMoves(record.positionAt(m.index), moves, board::RuleSet::Russian);
            if (moves.size != 1)
                continue;
            ++forced;
            EXPECT_TRUE(m.forced) << m.index;
            EXPECT_EQ(m.mark, MoveMark::none) << m.index;
        }
        EXPECT_TRUE(review.moves[moveNamed(20, 1)].forced);
        EXPECT_GT(forced, 5);
        for (const std::size_t bad : {moveNamed(2, 1), moveNamed(13, 1)}) {
            const ReviewedMove& m = review.moves[bad];
            EXPECT_NE(m.mark, MoveMark::none) << m.index;
            ASSERT_TRUE(m.better.has_value());
            EXPECT_GT(m.betterScore, m.after);
        }

        const auto won = [](int score) { return engine::isForcedEnd(score) && score < 0; };
        const auto found = std::find_if(review.positions.begin(), review.positions.end(),
                                        [&](const engine::Analysis& a) { return won(a.score); });
        ASSERT_NE(found, review.positions.end());
        EXPECT_LE(found - review.positions.begin(), std::ptrdiff_t(moveNamed(20, 1)));
        for (auto a = found; a != review.positions.end(); ++a)
            EXPECT_TRUE(won(a->score)) << (a - review.positions.begin()) << " " << a->score;
        for (const ReviewedMove& m : review.moves)
            EXPECT_TRUE(!won(m.before) || m.mark == MoveMark::none) << m.index;
    }
}

// Each position's search is its own, whichever worker runs it, and so are the marks.
TEST(GameReview, SameResultOnOneThreadAsOnSeveral) {
    const GameRecord record = recordOf(gameWith("1. h2-g3 g7-f6 2. c3-d4 e5:c3:e1 3. g3-h4"));
    const GameReview one = reviewGame(record, budget(5000, 1));
    const GameReview three = reviewGame(record, budget(5000, 3));
    ASSERT_EQ(one.positions.size(), three.positions.size());
    for (std::size_t i = 0; i < one.positions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(one.positions[i].score, three.positions[i].score);
        EXPECT_EQ(one.positions[i].line, three.positions[i].line);
        EXPECT_EQ(one.positions[i].nodes, three.positions[i].nodes);
    }
    // The second look at a move played runs on the worker that searched its position.
    ASSERT_EQ(one.moves.size(), three.moves.size());
    for (std::size_t i = 0; i < one.moves.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(one.moves[i].loss, three.moves[i].loss);
        EXPECT_EQ(one.moves[i].better, three.moves[i].better);
    }
}

// A first move that began in the middle of a capture has no position before it, and a
// last move still under way none after it: both are left out.
TEST(GameReview, LeavesOutMovesWithoutTheirPositions) {
    SavedGame start = test::savedPosition("W:Wc3,g3:Bd4,h8");
    start.inCapture = 1;
    GameRecord record;
    record.start(start);
    const auto at = [](const char* name) { return *board::Square::fromName(name); };
    record.addStep(1, Mover::Person, at("c3"), at("e5"), pcMan2, false);
    record.endMove();
    record.addStep(2, Mover::Person, at("h8"), at("g7"), pcEmpty, false);
    record.endMove();
    record.addStep(1, Mover::Person, at("g3"), at("h4"), pcEmpty, false);

    const GameReview review = reviewGame(record, budget(2000));
    ASSERT_EQ(review.moves.size(), 1u);
    EXPECT_EQ(review.moves[0].index, 1u);
    EXPECT_EQ(review.moves[0].player, 2);
    EXPECT_EQ(review.moves[0].number, 1);
    EXPECT_EQ(review.positions.size(), 2u);
}

TEST(GameReview, ReportsEachPositionOnce) {
    const GameRecord record = recordOf(gameWith("1. h2-g3 g7-f6 2. c3-d4"));
    std::vector<std::size_t> done;
    reviewGame(record, budget(2000), nullptr, [&](std::size_t n, std::size_t total) {
        EXPECT_EQ(total, 4u);
        done.push_back(n);
    });
    EXPECT_EQ(done, (std::vector<std::size_t>{1, 2, 3, 4}));
}

// Cancelling ends every search at once and joins the workers before the review returns.
TEST(GameReview, CancellingLeavesNoThreadBehind) {
    const GameRecord record = recordOf(gameWith("1. h2-g3 g7-f6 2. c3-d4 e5:c3:e1 3. g3-h4"));
    std::atomic<bool> cancel{false};
    GameReview review;
    std::thread caller([&] { review = reviewGame(record, budget(1'000'000'000'000), &cancel); });
    const auto wait = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (reviewThreadsRunning() < 2 && std::chrono::steady_clock::now() < wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(reviewThreadsRunning(), 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto asked = std::chrono::steady_clock::now();
    cancel = true;
    caller.join();
    // Far more than the searches need to stop, so that a busy machine does not fail it.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(500));
    EXPECT_EQ(reviewThreadsRunning(), 0);
    EXPECT_TRUE(review.cancelled);
    EXPECT_TRUE(review.moves.empty());
}

// Limited to fewer CPUs than the machine has (as by taskset), a review starts no more
// workers than it may run at once.
TEST(GameReview, RunsOneWorkerPerCpuItMayUse) {
    const GameRecord record = recordOf(gameWith("1. h2-g3 g7-f6 2. c3-d4 e5:c3:e1 3. g3-h4"));
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
    for (const int limit : {1, 2}) {
        if (CPU_COUNT(&all) < limit)
            continue;
        SCOPED_TRACE(limit);
        int cpus = 0;
        int mostWorkers = 0;
        // The limit holds for the thread that sets it and those it starts.
        std::thread limited([&] {
            cpu_set_t some;
            CPU_ZERO(&some);
            for (int cpu = 0, taken = 0; taken < limit; ++cpu)
                if (CPU_ISSET(cpu, &all)) {
                    CPU_SET(cpu, &some);
                    ++taken;
                }
            ASSERT_EQ(sched_setaffinity(0, sizeof(some), &some), 0);
            cpus = usableCpus();
            reviewGame(record, budget(2000, 0), nullptr, [&](std::size_t, std::size_t) {
                mostWorkers = std::max(mostWorkers, reviewThreadsRunning());
            });
        });
        limited.join();
        EXPECT_EQ(cpus, limit);
        EXPECT_GE(mostWorkers, 1);
        EXPECT_LE(mostWorkers, limit);
    }
}

} // namespace
} // namespace tolmira
