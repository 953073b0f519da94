// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/draw_rules.h"
#include "board/notation.h"
#include "engine/levels.h"
#include "rules/board_position.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace tolmira::engine {
namespace {

using namespace board;

Position officialPosition(std::string_view text) {
    const TextPosition position = test::positionFrom(text);
    return *boardPosition(position.board, position.currentPlayer);
}

Move moveOf(const Position& p, std::string_view text) {
    MoveList list;
    generateMoves(p, list, RuleSet::Russian);
    for (const Move& m : list)
        if (moveText(m, SquareNaming::Algebraic) == text)
            return m;
    ADD_FAILURE() << "no move " << text;
    return {};
}

// How a game on from `start` ends with both sides searching `nodes` a move, each on a
// table of its own kept through the game, and counting the draw rules from `counts`.
struct PlayedOut {
    bool won = false; // by the side to move at the start
    int movesOfWinner = 0;
    std::optional<DrawReason> draw;
};

PlayedOut playOut(Position p, DrawCounters counts, std::uint64_t nodes, bool counting) {
    Searcher sides[2]{Searcher(18), Searcher(18)};
    const int first = p.side;
    PlayedOut out;
    std::vector<std::uint64_t> earlier;
    for (int ply = 0; ply < 200; ++ply) {
        SearchLimits limits;
        limits.nodes = nodes;
        limits.sameTable = ply >= 2;
        if (counting)
            useGameKnowledge(limits, RuleSet::Russian, counts);
        const SearchResult found =
            sides[p.side].search(p, earlier, limits, nullptr, RuleSet::Russian);
        if (!found.hasMove) {
            out.won = p.side != first;
            return out;
        }
        if (p.side == first)
            ++out.movesOfWinner;
        const Position next = makeMove(p, found.move, RuleSet::Russian);
        earlier.push_back(p.hash);
        counts = nextCounters(counts, p, next);
        p = next;
        if ((out.draw = countedDraw(p, counts)))
            return out;
    }
    return out;
}

// Three kings holding the long diagonal against one win, but only with the way found
// inside the fifteen moves the rules give; a search blind to the count shuffles here
// until the lone king holds.
TEST(CountedDraws, ThreeKingsAgainstOneWinInsideTheCount) {
    const Position start = officialPosition("W:WKa1,Kb2,Kc3:BKh4");
    const PlayedOut out = playOut(start, startCounters(start), 1000000, true);
    EXPECT_FALSE(out.draw) << "drawn by rule " << int(out.draw.value_or(DrawReason::Repetition));
    EXPECT_TRUE(out.won);
    EXPECT_LT(out.movesOfWinner, loneKingMoves);
}

// A history of kings' moves before `root`, oldest first, in which `s` (the other side to
// move) stood twice, so that the move to `s` brings it back a third time. The positions
// in between are of no matter here.
std::vector<std::uint64_t> twiceBefore(const Position& root, const Position& s) {
    return {root.hash ^ 1, s.hash, root.hash ^ 2, root.hash ^ 3, root.hash ^ 4, s.hash};
}

// A move that brings a position back for the third time draws: the side ahead keeps away
// from it, the side behind takes it.
TEST(CountedDraws, ARepetitionIsAvoidedAheadAndSoughtBehind) {
    struct Row {
        const char* position;
        const char* repeating;
        bool ahead;
    };
    for (const Row& row :
         {Row{"W:WKa1,c3,e3:BKh8", "a1-b2", true}, Row{"W:WKa1:BKh8,a7,c7,e7", "a1-b2", false}}) {
        SCOPED_TRACE(row.position);
        const Position root = officialPosition(row.position);
        const Move repeating = moveOf(root, row.repeating);
        const Position s = makeMove(root, repeating, RuleSet::Russian);
        SearchLimits limits;
        limits.depth = 8;
        useGameKnowledge(limits, RuleSet::Russian, DrawCounters{10, 4, 0});
        Searcher searcher(16);
        SearchLimits onlyThat = limits;
        onlyThat.rootMoves = {repeating};
        EXPECT_NE(searcher.search(root, {}, onlyThat, nullptr, RuleSet::Russian).score, 0)
            << "no draw without the history";
        EXPECT_EQ(
            searcher.search(root, twiceBefore(root, s), onlyThat, nullptr, RuleSet::Russian).score,
            0);
        const SearchResult found =
            searcher.search(root, twiceBefore(root, s), limits, nullptr, RuleSet::Russian);
        if (row.ahead) {
            EXPECT_GT(found.score, 0);
            EXPECT_FALSE(found.move == repeating);
        } else {
            EXPECT_EQ(found.score, 0);
            EXPECT_TRUE(found.move == repeating);
        }
    }
}

// The counts end a game the search looks into: fifteen moves of kings alone, and a force
// unchanged for thirty moves with five pieces, both one move away.
TEST(CountedDraws, ACountAboutToEndScoresADraw) {
    struct Row {
        const char* position;
        DrawCounters counts;
    };
    // White is far ahead in each, but every move of its ends the count.
    for (const Row& row :
         {Row{"W:WKa1,Kc1:BKh8", {0, 29, 0}}, Row{"W:WKa1,Kc1,Ke1,g3:BKh8", {59, 0, 1}}}) {
        SCOPED_TRACE(row.position);
        const Position root = officialPosition(row.position);
        SearchLimits limits;
        limits.depth = 1;
        Searcher searcher(16);
        const int blind = searcher.search(root, {}, limits, nullptr, RuleSet::Russian).score;
        useGameKnowledge(limits, RuleSet::Russian, row.counts);
        const SearchResult counted = searcher.search(root, {}, limits, nullptr, RuleSet::Russian);
        EXPECT_GT(blind, 0);
        EXPECT_LT(counted.score, blind);
    }
}

} // namespace
} // namespace tolmira::engine
