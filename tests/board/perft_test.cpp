// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/notation.h"
#include "board/perft.h"
#include "computer/standard_computer.h"
#include "row_name.h"
#include "rules/board_position.h"
#include "rules/game.h"
#include "slow_moves.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>

namespace tolmira::test {
namespace {

using board::Position;

std::vector<std::pair<int, int>> squarePairs(const board::Move& m) {
    std::vector<std::pair<int, int>> pairs;
    for (const board::Square& square : board::moveSquares(m))
        pairs.emplace_back(square.col(), square.row());
    return pairs;
}

std::vector<SlowMove> generatedMoves(const Position& p) {
    board::MoveList list;
    board::generateMoves(p, list);
    std::vector<SlowMove> out;
    for (const board::Move& m : list)
        out.push_back({squarePairs(m), boardBytes(board::makeMove(p, m))});
    return out;
}

// The pieces on an otherwise empty board, `player` to move at the start of a turn.
void setUpPieces(Game& game, int player, const std::vector<Piece>& pieces) {
    GameState& s = test::stateOf(game);
    placePieces(s, pieces);
    s.currentPlayer = player;
    s.inCapture = 0;
    s.chosenKind = s.activeKind = {0, pkHuman, pkHuman};
}

Position positionOf(const GameState& s) {
    const auto p = boardPosition(s.board, s.currentPlayer);
    EXPECT_TRUE(p.has_value());
    return p.value_or(Position{});
}

struct PerftCase {
    const char* name;
    int player;
    std::vector<Piece> pieces;
    int depth;                          // checked against the slow generator up to here
    std::vector<std::uint64_t> known{}; // counts worked out by hand, from depth 1
};

// Test logs name a case by its name, not by its bytes.
void PrintTo(const PerftCase& c, std::ostream* out) {
    *out << c.name;
}

// The men and kings of each case stand where the rule it tests shows.
const std::vector<PerftCase> cases = {
    {"start", 1, {}, 4, {7, 49}},
    {"kings on an open board",
     1,
     {{2, 1, pcKing1}, {5, 4, pcKing1}, {7, 6, pcKing2}, {4, 7, pcMan2}},
     3},
    // The king sees the man three squares away and lands only right behind it.
    {"long first capture", 1, {{1, 0, pcKing1}, {4, 3, pcMan2}, {8, 7, pcMan2}}, 3},
    // The man is crowned on row 7 and goes on capturing; both ends stay kings.
    {"promotion mid-sequence",
     1,
     {{2, 5, pcMan1}, {3, 6, pcMan2}, {5, 6, pcMan2}, {8, 1, pcMan2}},
     3},
    // Round four men back to the start square, one way and the other: two moves.
    {"ring back to the start",
     1,
     {{3, 2, pcMan1}, {4, 3, pcMan2}, {4, 5, pcMan2}, {2, 5, pcMan2}, {2, 3, pcMan2}},
     3},
    {"forced capture tree",
     2,
     {{4, 5, pcMan2},
      {3, 4, pcMan1},
      {5, 4, pcMan1},
      {3, 2, pcMan1},
      {5, 2, pcMan1},
      {7, 2, pcKing1}},
     3},
    {"no move", 1, {{1, 6, pcMan1}, {2, 7, pcMan2}}, 3, {0, 0, 0}},
    {"no piece", 2, {{1, 6, pcMan1}}, 2, {0, 0}},
    {"king-heavy middle game",
     2,
     {{1, 0, pcMan1},
      {3, 0, pcMan1},
      {4, 3, pcKing1},
      {6, 1, pcMan1},
      {7, 2, pcKing1},
      {2, 5, pcMan2},
      {5, 6, pcKing2},
      {8, 5, pcMan2},
      {1, 4, pcKing2},
      {6, 7, pcMan2}},
     3},
};

class BoardPerft : public ::testing::TestWithParam<PerftCase> {};

TEST_P(BoardPerft, MatchesTheRulesOwnChecks) {
    const PerftCase& c = GetParam();
    NullView view;
    StandardComputer computer;
    Game game(view, computer);
    if (c.pieces.empty())
        game.newGame();
    else
        setUpPieces(game, c.player, c.pieces);
    const GameState before = game.state();
    const Position p = positionOf(game.state());

    std::vector<SlowMove> slow = slowMoves(game);
    std::vector<SlowMove> fast = generatedMoves(p);
    std::sort(slow.begin(), slow.end());
    std::sort(fast.begin(), fast.end());
    EXPECT_EQ(fast, slow);

    for (int d = 1; d <= c.depth; ++d)
        EXPECT_EQ(board::perft(p, d), slowPerft(game, d)) << "depth " << d;
    for (std::size_t i = 0; i < c.known.size(); ++i)
        EXPECT_EQ(board::perft(p, int(i) + 1), c.known[i]) << "depth " << i + 1;
    EXPECT_EQ(stateText(game.state()), stateText(before));
}

INSTANTIATE_TEST_SUITE_P(Positions, BoardPerft, ::testing::ValuesIn(cases), RowName());

TEST(BoardMoves, RingGivesTwoMovesEndingOnTheStartSquare) {
    NullView view;
    StandardComputer computer;
    Game game(view, computer);
    setUpPieces(game, 1,
                {{3, 2, pcMan1}, {4, 3, pcMan2}, {4, 5, pcMan2}, {2, 5, pcMan2}, {2, 3, pcMan2}});
    const std::vector<SlowMove> moves = generatedMoves(positionOf(game.state()));
    const auto rings = std::count_if(moves.begin(), moves.end(), [](const SlowMove& m) {
        return m.squares.size() == 5 && m.squares.back() == std::pair{3, 2};
    });
    EXPECT_EQ(rings, 2);
}

TEST(BoardMoves, CrownedMidSequenceEndsAsKing) {
    NullView view;
    StandardComputer computer;
    Game game(view, computer);
    setUpPieces(game, 1, {{2, 5, pcMan1}, {3, 6, pcMan2}, {5, 6, pcMan2}});
    const std::vector<SlowMove> moves = generatedMoves(positionOf(game.state()));
    ASSERT_EQ(moves.size(), 2u); // the capture sequence and the plain move to (1, 6)
    const SlowMove& capture = moves.front();
    ASSERT_EQ(capture.squares, (std::vector<std::pair<int, int>>{{2, 5}, {4, 7}, {6, 5}}));
    EXPECT_EQ(capture.after[boardByte(6, 5)], pcKing1);
}

// What the turn flow counts before a person's move: each piece of the side to move adds
// the squares it can step to and the squares it can first land on in a capture. One in
// all is a move the turn flow plays by itself.
int turnFlowFirstSteps(Game& game) {
    const GameState& s = game.state();
    int total = 0;
    for (int row = 0; row <= 7; ++row)
        for (int col = 1; col <= 8; ++col) {
            if (ownerOf(s.at(col, row)) != s.currentPlayer)
                continue;
            if (game.canStep(col, row))
                total += s.stepCount;
            if (game.canCapture(col, row))
                total += s.captureCount;
        }
    return total;
}

// Random positions of every kind the rules allow, both sides to move.
TEST(BoardMoves, EqualToTheRulesOnRandomPositions) {
    std::mt19937_64 rng(20261216);
    NullView view;
    StandardComputer computer;
    Game game(view, computer);
    for (int trial = 0; trial < 400; ++trial) {
        std::vector<Piece> pieces;
        const int count = 2 + int(rng() % 14);
        for (int i = 0; i < count; ++i) {
            const int sq = int(rng() % 32);
            const int col = board::colOf(sq), row = board::rowOf(sq);
            if (std::any_of(pieces.begin(), pieces.end(),
                            [&](const Piece& q) { return q.col == col && q.row == row; }))
                continue;
            std::uint8_t code = std::uint8_t(1 + rng() % 4);
            if ((code == pcMan1 && row == 7) || (code == pcMan2 && row == 0))
                code += 2;
            pieces.push_back({col, row, code});
        }
        setUpPieces(game, 1 + int(rng() % 2), pieces);
        const Position p = positionOf(game.state());
        std::vector<SlowMove> slow = slowMoves(game);
        std::vector<SlowMove> fast = generatedMoves(p);
        std::sort(slow.begin(), slow.end());
        std::sort(fast.begin(), fast.end());
        ASSERT_EQ(fast, slow) << "trial " << trial;
        ASSERT_EQ(board::countMoves(p), slow.size()) << "trial " << trial;
        ASSERT_EQ(board::perft(p, 2), slowPerft(game, 2)) << "trial " << trial;
        const auto opponents = [&](const std::array<std::uint8_t, 81>& board) {
            return std::count_if(board.begin(), board.end(), [&](std::uint8_t code) {
                return ownerOf(code) == opponentOf(game.state().currentPlayer);
            });
        };
        const long before = opponents(game.state().board);
        const bool anyCapture = std::any_of(fast.begin(), fast.end(), [&](const SlowMove& m) {
            return opponents(m.after) < before;
        });
        ASSERT_EQ(board::canCapture(p, p.side), anyCapture) << "trial " << trial;
        ASSERT_EQ(board::countFirstSteps(p), turnFlowFirstSteps(game)) << "trial " << trial;
    }
}

TEST(BoardPosition, BoardRoundTripAndRefusals) {
    NullView view;
    StandardComputer computer;
    Game game(view, computer);
    game.newGame();
    const auto p = boardPosition(game.state().board, 1);
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, Position::start());
    EXPECT_EQ(p->hash, Position::start().hash);
    EXPECT_EQ(boardBytes(*p), game.state().board);

    auto light = game.state().board;
    light[boardByte(2, 2)] = pcMan1; // (2, 2) is a light square
    EXPECT_FALSE(boardPosition(light, 1));
    auto unknown = game.state().board;
    unknown[0] = 7;
    EXPECT_FALSE(boardPosition(unknown, 1));
    EXPECT_FALSE(boardPosition(game.state().board, 3));
}

// The hash kept up to date move by move is the hash computed afresh.
TEST(BoardPosition, IncrementalHashAgreesWithRehash) {
    std::mt19937_64 rng(7);
    Position p = Position::start();
    for (int ply = 0; ply < 200; ++ply) {
        board::MoveList list;
        board::generateMoves(p, list);
        if (list.size == 0)
            break;
        p = board::makeMove(p, list[int(rng() % list.size)]);
        Position fresh = p;
        fresh.rehash();
        ASSERT_EQ(p.hash, fresh.hash) << "ply " << ply;
    }
}

} // namespace
} // namespace tolmira::test
