// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/russian_eval.h"
#include "engine/search.h"
#include "rules/board_position.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>

namespace tolmira::engine {
namespace {

using namespace board;

Position russianPosition(std::string_view text) {
    const TextPosition position = test::positionFrom(text);
    return *boardPosition(position.board, position.currentPlayer);
}

Bits reversed(Bits b) {
    Bits r = 0;
    for (int sq = 0; sq < squareCount; ++sq)
        if (b & bit(sq))
            r |= bit(squareCount - 1 - sq);
    return r;
}

// The same position seen from the other side: the board turned half round (square s goes
// to 31 - s) and the colours swapped.
Position mirrored(const Position& p) {
    Position m;
    m.pieces = {reversed(p.pieces[1]), reversed(p.pieces[0])};
    m.kings = reversed(p.kings);
    m.side = p.side ^ 1;
    m.rehash();
    return m;
}

TEST(RussianEval, TheSameForEitherSide) {
    for (const char* text : {
             "W:Wa1,c1,e1,g1,b2,d2,f2,h2,a3,c3,e3,g3:Bb6,d6,f6,h6,a7,c7,e7,g7,b8,d8,f8,h8",
             "B:Wa1,c1,e3,d4,f4,g5:Bb6,c5,e5,h6,f8,d8",
             "W:WKa1,c3,e5,g1:BKh8,Kb6,f6,d8",
             "B:WKc1,Ke1,Kg1:BKd4",
         }) {
        SCOPED_TRACE(text);
        const Position p = russianPosition(text);
        EXPECT_EQ(evaluateRussian(p), evaluateRussian(mirrored(p)));
    }
}

struct EndingCase {
    const char* name;
    const char* position;
    bool drawn; // else won by the side to move
};

// Three kings catch a lone king only while it is off the long diagonal, and two never do.
TEST(RussianEval, KnowsWhichKingEndingsAreDrawn) {
    const EndingCase cases[] = {
        {"lone king holds the long diagonal", "W:WKc1,Ke1,Kg1:BKd4", true},
        {"lone king off it", "W:WKc1,Ke1,Kg1:BKb8", false},
        {"three kings hold it themselves", "W:WKa1,Ke1,Kg1:BKd4", false},
        {"two kings against one", "W:WKc1,Ke1:BKb8", true},
    };
    const int man = russianWeights().man;
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int score = evaluateRussian(russianPosition(c.position));
        if (c.drawn)
            EXPECT_LT(std::abs(score), man / 2);
        else
            EXPECT_GT(score, 3 * man);
    }
}

struct RuleCase {
    RuleSet rules;
    std::function<int(const Position&)> evaluation;
};

// One ply from the start no capture comes within reach, so the search's score is the best
// of the evaluation's values after each move: that of the rules searched under.
TEST(RussianEval, IsWhatTheSearchUsesUnderTheOfficialRules) {
    const RuleCase cases[] = {
        {RuleSet::Tolmira, [](const Position& p) { return evaluate(p); }},
        {RuleSet::Russian, [](const Position& p) { return evaluateRussian(p); }},
    };
    const Position start = Position::start();
    Searcher searcher(16);
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(int(c.rules));
        MoveList list;
        generateMoves(start, list, c.rules);
        int best = INT_MIN;
        for (const Move& m : list)
            best = std::max(best, -c.evaluation(makeMove(start, m, c.rules)));
        EXPECT_EQ(searcher.search(start, {}, {1, 0, {}}, nullptr, c.rules).score, best);
    }
}

} // namespace
} // namespace tolmira::engine
