// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/levels.h"
#include "rules/board_position.h"
#include "rules/pieces.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <string_view>
#include <thread>

namespace tolmira::engine {
namespace {

using namespace board;

Position positionOf(std::string_view text) {
    const TextPosition position = test::positionFrom(text);
    return *boardPosition(position.board, position.currentPlayer);
}

bool isLegal(const Position& p, const Move& m, RuleSet rules = RuleSet::Tolmira) {
    MoveList list;
    generateMoves(p, list, rules);
    return std::find(list.begin(), list.end(), m) != list.end();
}

// Whether the side to move can force a win within `n` of its moves: by brute force, for
// checking the fixtures and the moves the levels play.
bool winsWithin(const Position& p, int n, RuleSet rules = RuleSet::Tolmira) {
    if (n <= 0)
        return false;
    MoveList list;
    generateMoves(p, list, rules);
    for (const Move& m : list) {
        const Position after = makeMove(p, m);
        MoveList replies;
        generateMoves(after, replies, rules);
        if (replies.size == 0)
            return true;
        if (n > 1 && std::all_of(replies.begin(), replies.end(), [&](const Move& r) {
                return winsWithin(makeMove(after, r), n - 1, rules);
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
    std::string position;
};

TEST(Search, ReturnsALegalMoveInEveryPosition) {
    const std::vector<LegalCase> cases = {
        {"start", test::startPosition()},
        {"one move", "W:Wa7,c3,d4:Bb8,h8"},
        {"forced capture tree", "B:Wc3,c5,e3,e5,Kg3:Bd6"},
        {"lone king", "B:Wa1,b2,c1,g3:BKe5"},
        {"ring", "W:Wc3:Bb4,b6,d4,d6"},
    };
    Searcher searcher(16);
    for (const LegalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Position p = positionOf(c.position);
        for (int level = 1; level < levelCount; ++level) {
            SCOPED_TRACE(level);
            const SearchResult r =
                searcher.search(p, {}, level == 3 ? SearchLimits{6, 0, {}} : budgetOf(level));
            ASSERT_TRUE(r.hasMove);
            EXPECT_TRUE(isLegal(p, r.move));
        }
    }
    const Position stuck = positionOf("W:Wa7:Bb8");
    EXPECT_FALSE(searcher.search(stuck, {}, budgetOf(2)).hasMove);
}

struct WinCase {
    int moves;
    const char* position;
};

TEST(Search, FindsAndPlaysForcedWins) {
    const std::vector<WinCase> cases = {
        {1, "W:Wg5:Bf6"},    {2, "W:Wa5,Kd8:Bh8"}, {3, "W:WKd2,g5,Kh6:Be3,f8"},
        {4, "W:Wb4:Bc5,h8"}, {5, "W:We1:Bb8"},
    };
    Searcher searcher(18);
    for (const WinCase& c : cases) {
        SCOPED_TRACE(c.moves);
        const Position p = positionOf(c.position);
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
    const Position root = positionOf("W:WKa1:Bb8,d8,f8,h8");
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

// A search on the clock ends by its limit however deep it could go, and one whose choice
// settles stops near its target, well before the limit.
TEST(Search, AClockedSearchStopsByItsLimit) {
    using namespace std::chrono_literals;
    for (const RuleSet rules : {RuleSet::Tolmira, RuleSet::Russian}) {
        SCOPED_TRACE(int(rules));
        Searcher searcher(16);
        SearchLimits limits;
        limits.time = 120ms;
        limits.target = 40ms;
        const auto started = std::chrono::steady_clock::now();
        const SearchResult found = searcher.search(Position::start(), {}, limits, nullptr, rules);
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_TRUE(found.hasMove);
        EXPECT_GT(found.depth, 1);
        // Unlimited, it would go on for minutes; the bound leaves a busy or instrumented
        // machine room, so that only a search that ignores its limit fails.
        EXPECT_LT(took, 1s);
    }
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
    // The official rules' engine is quicker, and its top level answers within a second.
    const RuleSet russian = RuleSet::Russian;
    for (int level = 2; level < levelCount; ++level)
        EXPECT_GT(levelLimits(level, russian).nodes, levelLimits(level - 1, russian).nodes);
    EXPECT_GT(levelLimits(3, russian).time.count(), 0);
    EXPECT_LE(levelLimits(3, russian).time.count(), 1000);
}

// Under the official rules the search plays their moves only, and finds the wins that
// compulsory capturing gives (none of these is won as fast under the game's own rules).
TEST(Search, UnderTheOfficialRulesPlaysTheirMovesAndWins) {
    const RuleSet russian = RuleSet::Russian;
    Searcher searcher(18);
    for (const char* text : {"W:WKa1:Bc3,f4", "W:Wh6:Bc5,g7", "W:Wc3,g3:Bd4"}) {
        SCOPED_TRACE(text);
        const Position p = positionOf(text);
        for (int level = 1; level < levelCount; ++level) {
            const SearchResult r = searcher.search(p, {}, budgetOf(level), nullptr, russian);
            ASSERT_TRUE(r.hasMove);
            EXPECT_TRUE(isLegal(p, r.move, russian)) << "level " << level;
        }
    }
    for (const char* text : {"W:Wh2,e3,b6:Ba5", "W:WKd2,Kd4,b6:Ba5,h6"}) {
        SCOPED_TRACE(text);
        const Position p = positionOf(text);
        ASSERT_TRUE(winsWithin(p, 3, russian));
        ASSERT_FALSE(winsWithin(p, 2, russian)) << "the fixture wins sooner";
        ASSERT_FALSE(winsWithin(p, 3)) << "the game's own rules win as fast";
        // The parts that cut and order a game's search must not cost it the win.
        SearchLimits knowing = budgetOf(2);
        useGameKnowledge(knowing, russian, startCounters(p));
        for (const SearchLimits& limits : {budgetOf(2), knowing}) {
            SCOPED_TRACE(limits.aspiration ? "with the game's knowledge" : "plain");
            const SearchResult r = searcher.search(p, {}, limits, nullptr, russian);
            ASSERT_TRUE(r.hasMove);
            EXPECT_GT(r.score, winBound);
            const Position after = makeMove(p, r.move, russian);
            MoveList replies;
            generateMoves(after, replies, russian);
            for (const Move& reply : replies)
                EXPECT_TRUE(winsWithin(makeMove(after, reply, russian), 2, russian));
        }
    }
}

} // namespace
} // namespace tolmira::engine
