// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/analysis.h"
#include "rules/board_position.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string_view>
#include <thread>

namespace tolmira::engine {
namespace {

using namespace board;

Position studied(std::string_view text) {
    const TextPosition position = test::positionFrom(text);
    return *boardPosition(position.board, position.currentPlayer);
}

// Whether every move of `line` is one of the moves of the position the ones before it
// leave; the position at its end goes to `end`.
bool playsThrough(Position p, const std::vector<Move>& line, RuleSet rules, Position* end) {
    for (const Move& m : line) {
        MoveList list;
        generateMoves(p, list, rules);
        if (std::find(list.begin(), list.end(), m) == list.end())
            return false;
        p = makeMove(p, m, rules);
    }
    *end = p;
    return true;
}

struct SideCase {
    const char* position;
    RuleSet rules;
    int sign; // of the score: + when White is ahead
};

// White's side whoever is to move, under both rule sets.
TEST(Analysis, ScoresFromWhitesSideWithALegalLine) {
    const std::vector<SideCase> cases = {
        {"W:Wa1,c1,e1,c3,e3,g3:Bb6,h6", RuleSet::Tolmira, +1},
        {"B:Wa1,c1,e1,c3,e3,g3:Bb6,h6", RuleSet::Tolmira, +1},
        {"W:Wa3,g3:Bb6,d6,f6,h6,a7,c7", RuleSet::Tolmira, -1},
        {"B:Wa3,g3:Bb6,d6,f6,h6,a7,c7", RuleSet::Russian, -1},
        {"W:Wa1,c1,e1,c3,e3,g3:Bb6,h6", RuleSet::Russian, +1},
    };
    Searcher searcher(16);
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.position);
        const Position p = studied(c.position);
        const Analysis a = analyzePosition(searcher, p, c.rules, {6, 0});
        ASSERT_TRUE(a.hasMove);
        EXPECT_EQ(a.score > 0 ? 1 : -1, c.sign) << a.score;
        // A forced end found sooner ends the search there.
        EXPECT_TRUE(a.depth == 6 || isForcedEnd(a.score)) << a.depth;
        EXPECT_GT(a.nodes, 0u);
        ASSERT_FALSE(a.line.empty());
        // The line leads with the move the search plays.
        EXPECT_EQ(a.line[0], searcher.search(p, {}, {6, 0, {}}, nullptr, c.rules).move);
        Position end;
        EXPECT_TRUE(playsThrough(p, a.line, c.rules, &end)) << lineText(a.line);
    }
}

struct EndCase {
    const char* position;
    int score; // from White's side
    std::size_t lineLength;
};

// A forced end is counted in plies from White's side, and the line plays it out.
TEST(Analysis, ForcedEndsAndPositionsWithoutAMove) {
    const std::vector<EndCase> cases = {
        {"W:Wg5:Bf6", winScore - 1, 1},    // the last black piece taken
        {"B:Wc3:Bd4", -(winScore - 1), 1}, // the last white piece taken
        {"W:Wa5,Kd8:Bh8", winScore - 3, 3}, {"W:Wa7:Bb8", -winScore, 0}, // White to move and stuck
        {"B:Wg1:Bh2", winScore, 0},                                      // Black stuck
    };
    Searcher searcher(16);
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.position);
        const Position p = studied(c.position);
        const Analysis a = analyzePosition(searcher, p, RuleSet::Tolmira, {8, 0});
        EXPECT_EQ(a.hasMove, c.lineLength > 0);
        EXPECT_EQ(a.score, c.score);
        EXPECT_TRUE(isForcedEnd(a.score));
        ASSERT_EQ(a.line.size(), c.lineLength) << lineText(a.line);
        Position end;
        ASSERT_TRUE(playsThrough(p, a.line, RuleSet::Tolmira, &end));
        EXPECT_FALSE(hasMove(end)) << "the line stops short of the end";
    }
}

// One deepening search tells each depth it finishes as a search stopped at that depth
// would see it: the same score, line and nodes, so the live view costs no restarts.
TEST(Analysis, ReportsEachFinishedDepthOfOneSearch) {
    for (const RuleSet rules : {RuleSet::Tolmira, RuleSet::Russian}) {
        SCOPED_TRACE(int(rules));
        const Position p = Position::start();
        Searcher searcher(16);
        std::vector<Analysis> reports;
        const Analysis last = analyzePosition(searcher, p, rules, {7, 0}, nullptr, {},
                                              [&](const Analysis& a) { reports.push_back(a); });
        ASSERT_EQ(reports.size(), 7u);
        EXPECT_EQ(reports.back().nodes, last.nodes);
        EXPECT_EQ(reports.back().line, last.line);
        Searcher alone(16);
        for (std::size_t i = 0; i < reports.size(); ++i) {
            SCOPED_TRACE(i);
            const Analysis deep = analyzePosition(alone, p, rules, {int(i) + 1, 0});
            EXPECT_EQ(reports[i].depth, int(i) + 1);
            EXPECT_EQ(reports[i].score, deep.score);
            EXPECT_EQ(reports[i].line, deep.line) << lineText(reports[i].line);
            EXPECT_EQ(reports[i].nodes, deep.nodes);
        }
    }
}

// A position with one move is studied like any other when asked, and only then: the levels
// that play it need no more than the move.
TEST(Analysis, StudiesAPositionWithOneMoveToTheDepthAsked) {
    // White must take h2:f4, and Black then wins by force.
    const Position p = studied("W:Wf2,h2,h4:Bd8,f8,g3,h6,h8");
    Searcher searcher(16);
    AnalysisBudget budget{12, 0};
    const Analysis instant = analyzePosition(searcher, p, RuleSet::Russian, budget);
    EXPECT_EQ(instant.depth, 1);
    budget.throughSingleMove = true;
    const Analysis studied = analyzePosition(searcher, p, RuleSet::Russian, budget);
    EXPECT_EQ(studied.line.front(), instant.line.front());
    EXPECT_GT(studied.depth, 1);
    EXPECT_TRUE(isForcedEnd(studied.score) && studied.score < 0) << studied.score;
    Position end;
    EXPECT_TRUE(playsThrough(p, studied.line, RuleSet::Russian, &end));
}

// A move scored on the table of the position's search: the best one scores about as the
// position does (the second look reads the first one's table), and one that hangs two men and a
// crown scores that much lower.
TEST(Analysis, ScoresTheMovePlayedAsTheBestOne) {
    const Position p = studied("W:Wa1,c1,c3,d2,g1,g3:Be5,a7,c7,f6,h8");
    Searcher searcher(16);
    const AnalysisBudget budget{0, 20000};
    const Analysis a = analyzePosition(searcher, p, RuleSet::Tolmira, budget);
    ASSERT_FALSE(a.line.empty());
    const Analysis best = analyzeMove(searcher, p, RuleSet::Tolmira, budget, a.line.front());
    EXPECT_NEAR(best.score, a.score, 20);
    MoveList moves;
    generateMoves(p, moves, RuleSet::Tolmira);
    const auto hanging = std::find_if(moves.begin(), moves.end(),
                                      [](const Move& m) { return moveText(m) == "c3-d4"; });
    ASSERT_NE(hanging, moves.end());
    const Analysis hung = analyzeMove(searcher, p, RuleSet::Tolmira, budget, *hanging);
    EXPECT_LT(hung.score, a.score - 250);
    ASSERT_FALSE(hung.line.empty());
    EXPECT_EQ(hung.line.front(), *hanging);
    Position end;
    EXPECT_TRUE(playsThrough(p, hung.line, RuleSet::Tolmira, &end));
}

// The window restarts the study on every change: a stop must end it at once, with what
// the finished iterations found.
TEST(Analysis, StopsPromptly) {
    Searcher searcher;
    const Position p = Position::start();
    std::atomic<bool> stop{false};
    Analysis a;
    std::thread worker([&] { a = analyzePosition(searcher, p, RuleSet::Tolmira, {}, &stop); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto asked = std::chrono::steady_clock::now();
    stop = true;
    worker.join();
    const auto waited = std::chrono::steady_clock::now() - asked;
    // Far more than the search needs, so that a busy machine does not fail the test.
    EXPECT_LT(waited, std::chrono::milliseconds(200));
    EXPECT_TRUE(a.stopped);
    EXPECT_GT(a.depth, 0);
    Position end;
    EXPECT_TRUE(playsThrough(p, a.line, RuleSet::Tolmira, &end));
}

TEST(Analysis, ScoreText) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0.0"},
        {4, "0.0"},
        {-4, "0.0"},
        {5, "+0.1"},
        {-5, "-0.1"},
        {130, "+1.3"},
        {-1249, "-12.5"},
        {winBound, "+290.0"},
        {-winBound, "-290.0"},
        {winScore - 7, "+win"},
        {-(winScore - 3), "-win"},
    };
    for (const auto& [score, text] : cases)
        EXPECT_EQ(scoreText(score), text) << score;
}

} // namespace
} // namespace tolmira::engine
