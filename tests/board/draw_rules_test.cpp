// SPDX-License-Identifier: GPL-3.0-or-later
// The draws of the official rules, counted in moves of each side from the positions of a
// game. The positions below are made up: only what the rules look at is real in them.
#include "board/draw_rules.h"
#include "board/square.h"
#include "row_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tolmira::board {
namespace {

Bits bitsOf(std::initializer_list<const char*> names) {
    Bits b = 0;
    for (const char* n : names)
        b |= Square::fromName(n)->bit();
    return b;
}

struct Force {
    std::initializer_list<const char*> whiteMen, whiteKings, blackMen, blackKings;
};

// A game of `plies` moves at one force: the first king of each side walks over rows 2..5
// so that no position comes back, and every `manEvery` moves (0 for never) a white man
// steps to and fro between two squares.
std::vector<Position> gameAt(const Force& f, int plies, int manEvery) {
    const std::vector<const char*> walk{"a3", "c3", "e3", "g3", "b4", "d4", "f4", "h4",
                                        "a5", "c5", "e5", "g5", "b6", "d6", "f6", "h6"};
    std::vector<Position> game;
    for (int k = 0; k <= plies; ++k) {
        Position p;
        p.side = k % 2;
        const Bits walkers =
            bitsOf({walk[std::size_t(k % 8)]}) | bitsOf({walk[8 + std::size_t(k / 8 % 8)]});
        p.pieces[0] = bitsOf(f.whiteMen) | bitsOf(f.whiteKings);
        p.pieces[1] = bitsOf(f.blackMen) | bitsOf(f.blackKings);
        p.kings = bitsOf(f.whiteKings) | bitsOf(f.blackKings);
        // The walkers stand in for the first king of each side.
        const Bits w = walkers & bitsOf({"a3", "c3", "e3", "g3", "b4", "d4", "f4", "h4"});
        const Bits b = walkers & ~w;
        p.pieces[0] |= w;
        p.pieces[1] |= b;
        p.kings |= w | b;
        if (manEvery > 0 && (k / manEvery) % 2 == 1) {
            p.pieces[0] = (p.pieces[0] & ~bitsOf({"a1"})) | bitsOf({"b2"});
        }
        p.rehash();
        game.push_back(p);
    }
    return game;
}

struct DrawCase {
    std::string name;
    Force force;
    int plies;
    int manEvery;
    std::optional<DrawReason> expected;
};

class OfficialDraws : public ::testing::TestWithParam<DrawCase> {};

TEST_P(OfficialDraws, DeclaredAtTheMoveTheRulesCount) {
    const DrawCase& c = GetParam();
    const std::vector<Position> game = gameAt(c.force, c.plies, c.manEvery);
    EXPECT_EQ(officialDraw(game), c.expected) << c.name;
}

// Eight pieces besides the walking kings keep the force rules out of the way.
const Force crowd{{"a1", "c1", "e1"}, {}, {"b8", "d8", "f8"}, {}};
const Force threeKingsAgainstOne{{}, {"a1", "e1"}, {}, {}};
const Force fivePieces{{"a1", "g1"}, {}, {"h8"}, {}};
const Force sixPieces{{"a1", "g1"}, {}, {"h8", "f8"}, {}};

const DrawCase drawCases[] = {
    {"kings only, 14 and a half moves", crowd, 29, 0, std::nullopt},
    {"kings only, 15 moves each", crowd, 30, 0, DrawReason::KingsOnly},
    {"a man moved within the 15", crowd, 30, 20, std::nullopt},
    {"lone king, 14 moves of the three", threeKingsAgainstOne, 27, 0, std::nullopt},
    {"lone king, 15th move of the three", threeKingsAgainstOne, 29, 0, DrawReason::LoneKingHolds},
    {"five pieces, 29 and a half moves", fivePieces, 59, 10, std::nullopt},
    {"five pieces, 30 moves", fivePieces, 60, 10, DrawReason::ForceUnchanged},
    {"six pieces, 30 moves", sixPieces, 60, 10, std::nullopt},
    {"six pieces, 60 moves", sixPieces, 120, 10, DrawReason::ForceUnchanged},
};

INSTANTIATE_TEST_SUITE_P(Cases, OfficialDraws, ::testing::ValuesIn(drawCases), test::RowName());

TEST(OfficialDrawsRepetition, TheThirdTimeWithTheSameSideToMove) {
    Position a;
    a.pieces[0] = bitsOf({"c1"});
    a.pieces[1] = bitsOf({"f8"});
    a.kings = a.pieces[0] | a.pieces[1];
    a.rehash();
    Position b = a;
    b.side = 1;
    b.rehash();
    EXPECT_FALSE(officialDraw(std::vector{a, b, a, b}));
    EXPECT_EQ(officialDraw(std::vector{a, b, a, b, a}), DrawReason::Repetition);
    EXPECT_FALSE(officialDraw(std::vector<Position>{}));
}

// The counts read from a move agree with those read from the positions it joins, and
// short of their ends no count declares a draw, all through random games of the official
// rules.
TEST(OfficialDrawCounts, AMoveCountsAsThePositionsItJoins) {
    std::mt19937 random(7);
    for (int game = 0; game < 200; ++game) {
        Position p = Position::start();
        DrawCounters counts = startCounters(p);
        for (int ply = 0; ply < 300; ++ply) {
            MoveList list;
            generateMoves(p, list, RuleSet::Russian);
            if (list.size == 0)
                break;
            const Move& m = list[int(random() % unsigned(list.size))];
            const Position after = makeMove(p, m, RuleSet::Russian);
            const DrawCounters byPositions = nextCounters(counts, p, after);
            ASSERT_EQ(nextCounters(counts, p, m), byPositions) << "game " << game << " ply " << ply;
            counts = byPositions;
            p = after;
            if (!countsMayEnd(counts)) {
                ASSERT_FALSE(countedDraw(p, counts)) << "game " << game << " ply " << ply;
            }
        }
    }
}

} // namespace
} // namespace tolmira::board
