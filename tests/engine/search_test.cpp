// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/levels.h"
#include "rules/pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <tuple>

namespace tolmira::engine {
namespace {

using Pieces = std::vector<std::tuple<int, int, std::uint8_t>>;

std::array<std::uint8_t, 81> boardOf(const Pieces& pieces) {
    std::array<std::uint8_t, 81> board{};
    for (const auto& [col, row, code] : pieces)
        board[row * 9 + col - 1] = code;
    return board;
}

Position positionOf(const Pieces& pieces, int player) {
    return *Position::fromBoard(boardOf(pieces), player);
}

bool isLegal(const Position& p, const Move& m) {
    MoveList list;
    generateMoves(p, list);
    return std::find(list.begin(), list.end(), m) != list.end();
}

// Whether the side to move can force a win within `n` of its moves: by brute force, for
// checking the fixtures and the moves the levels play.
bool winsWithin(const Position& p, int n) {
    if (n <= 0)
        return false;
    MoveList list;
    generateMoves(p, list);
    for (const Move& m : list) {
        const Position after = makeMove(p, m);
        MoveList replies;
        generateMoves(after, replies);
        if (replies.size == 0)
            return true;
        if (n > 1 && std::all_of(replies.begin(), replies.end(), [&](const Move& r) {
                return winsWithin(makeMove(after, r), n - 1);
            }))
            return true;
    }
    return false;
}

// The clock of the top level only guards a player's wait; on a busy test machine it
// would make the result depend on the load, so the tests give each level its budget only.
SearchLimits budgetOf(int level) {
    SearchLimits limits = levelLimits(level);
    limits.time = std::chrono::milliseconds(0);
    return limits;
}

struct LegalCase {
    const char* name;
    int player;
    Pieces pieces;
};

TEST(Search, ReturnsALegalMoveInEveryPosition) {
    const std::vector<LegalCase> cases = {
        {"start", 1, {}},
        {"one move",
         1,
         {{1, 6, pcMan1}, {2, 7, pcMan2}, {8, 7, pcMan2}, {3, 2, pcMan1}, {4, 3, pcMan1}}},
        {"forced capture tree",
         2,
         {{4, 5, pcMan2},
          {3, 4, pcMan1},
          {5, 4, pcMan1},
          {3, 2, pcMan1},
          {5, 2, pcMan1},
          {7, 2, pcKing1}}},
        {"lone king",
         2,
         {{5, 4, pcKing2}, {1, 0, pcMan1}, {3, 0, pcMan1}, {2, 1, pcMan1}, {7, 2, pcMan1}}},
        {"ring",
         1,
         {{3, 2, pcMan1}, {4, 3, pcMan2}, {4, 5, pcMan2}, {2, 5, pcMan2}, {2, 3, pcMan2}}},
    };
    Searcher searcher(16);
    for (const LegalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Position p = c.pieces.empty() ? Position::start() : positionOf(c.pieces, c.player);
        for (int level = 1; level < levelCount; ++level) {
            SCOPED_TRACE(level);
            const SearchResult r =
                searcher.search(p, {}, level == 3 ? SearchLimits{6, 0, {}} : budgetOf(level));
            ASSERT_TRUE(r.hasMove);
            EXPECT_TRUE(isLegal(p, r.move));
        }
    }
    const Position stuck = positionOf({{1, 6, pcMan1}, {2, 7, pcMan2}}, 1);
    EXPECT_FALSE(searcher.search(stuck, {}, budgetOf(2)).hasMove);
}

struct WinCase {
    int moves;
    Pieces pieces; // player 1 to move
};

TEST(Search, FindsAndPlaysForcedWins) {
    const std::vector<WinCase> cases = {
        {1, {{7, 4, pcMan1}, {6, 5, pcMan2}}},
        {2, {{1, 4, pcMan1}, {4, 7, pcKing1}, {8, 7, pcMan2}}},
        {3, {{4, 1, pcKing1}, {5, 2, pcMan2}, {7, 4, pcMan1}, {8, 5, pcKing1}, {6, 7, pcMan2}}},
        {4, {{2, 3, pcMan1}, {3, 4, pcMan2}, {8, 7, pcMan2}}},
        {5, {{5, 0, pcMan1}, {2, 7, pcMan2}}},
    };
    Searcher searcher(18);
    for (const WinCase& c : cases) {
        SCOPED_TRACE(c.moves);
        const Position p = positionOf(c.pieces, 1);
        ASSERT_TRUE(winsWithin(p, c.moves));
        ASSERT_FALSE(winsWithin(p, c.moves - 1)) << "the fixture wins sooner";
        for (int level : {2, 3}) {
            SCOPED_TRACE(level);
            const SearchResult r = searcher.search(p, {}, budgetOf(level));
            ASSERT_TRUE(r.hasMove);
            EXPECT_GT(r.score, winBound);
            const Position after = makeMove(p, r.move);
            MoveList replies;
            generateMoves(after, replies);
            if (c.moves == 1) {
                EXPECT_EQ(replies.size, 0);
            }
            for (const Move& reply : replies)
                EXPECT_TRUE(winsWithin(makeMove(after, reply), c.moves - 1));
        }
    }
}

TEST(Search, SameDepthSameResult) {
    Searcher a(16), b(16);
    const Position p = Position::start();
    const SearchResult first = a.search(p, {}, {7, 0, {}});
    const SearchResult again = a.search(p, {}, {7, 0, {}});
    const SearchResult other = b.search(p, {}, {7, 0, {}});
    for (const SearchResult* r : {&again, &other}) {
        EXPECT_EQ(r->move, first.move);
        EXPECT_EQ(r->score, first.score);
        EXPECT_EQ(r->nodes, first.nodes);
    }
}

// A lone king against four men on their back row: every move loses ground but the one
// that makes a position come back for the third time.
TEST(Search, ThirdOccurrenceIsADraw) {
    const Pieces pieces = {
        {1, 0, pcKing1}, {2, 7, pcMan2}, {4, 7, pcMan2}, {6, 7, pcMan2}, {8, 7, pcMan2}};
    const Position root = positionOf(pieces, 1);
    Move step{};
    step.from = std::uint8_t(squareOf(1, 0));
    step.to = std::uint8_t(squareOf(2, 1));
    const std::uint64_t stepped = makeMove(root, step).hash;
    Searcher searcher(16);

    const SearchResult alone = searcher.search(root, {}, {3, 0, {}});
    EXPECT_LT(alone.score, 0);
    const SearchResult twice = searcher.search(root, {root.hash, stepped}, {3, 0, {}});
    EXPECT_LT(twice.score, 0) << "a second occurrence is no draw";
    const SearchResult third =
        searcher.search(root, {root.hash, stepped, root.hash, stepped}, {3, 0, {}});
    EXPECT_EQ(third.score, 0);
    EXPECT_TRUE(third.move.sameEffect(step));
}

TEST(Search, StopFlagEndsTheSearch) {
    Searcher searcher(16);
    std::atomic<bool> stop{false};
    SearchResult result;
    std::thread worker([&] {
        result = searcher.search(Position::start(), {}, {60, 0, {}}, &stop);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stop = true;
    worker.join();
    EXPECT_TRUE(result.stopped);
    EXPECT_TRUE(result.hasMove);
}

TEST(Levels, NamesAndBudgetsGrow) {
    EXPECT_STREQ(levelName(0), "Новичок");
    EXPECT_STREQ(levelName(1), "Любитель");
    EXPECT_STREQ(levelName(2), "Мастер");
    EXPECT_STREQ(levelName(3), "Гроссмейстер");
    EXPECT_STREQ(levelName(4), "");
    for (int level = 2; level < levelCount; ++level)
        EXPECT_GT(levelLimits(level).nodes, levelLimits(level - 1).nodes);
    EXPECT_GT(levelLimits(3).time.count(), 0);
    EXPECT_LE(levelLimits(3).time.count(), 2000);
}

} // namespace
} // namespace tolmira::engine
