// SPDX-License-Identifier: GPL-3.0-or-later
#include "row_name.h"
#include "rules/board_position.h"
#include "rules/position_text.h"
#include "russian_slow_moves.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tolmira::test {
namespace {

board::Position russianStart(std::string_view text) {
    const TextPosition position = positionFrom(text);
    return *boardPosition(position.board, position.currentPlayer);
}

// A position as text in the one spelling positionText gives it.
std::string russianText(const board::Position& position) {
    return positionText(boardBytes(position), position.side + 1);
}

// A move's squares by name, joined by ':' when it takes pieces and by '-' when not.
std::string russianMoveText(const board::Position& before, const RussianSlowMove& move) {
    const int opponent = 1 - before.side;
    const bool captures = board::countOf(move.after.pieces[std::size_t(opponent)]) <
                          board::countOf(before.pieces[std::size_t(opponent)]);
    std::string text;
    for (const board::Square& square : move.squares) {
        if (!text.empty())
            text += captures ? ":" : "-";
        text += square.name();
    }
    return text;
}

struct RussianExpectedMove {
    const char* squares;
    const char* after = nullptr; // the position it leaves; not checked when null
};

struct RussianCase {
    const char* name;
    const char* position;
    std::vector<RussianExpectedMove> moves; // every move, worked out from the rules by hand
};

void PrintTo(const RussianCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<RussianCase> russianCases = {
    {"men step forward only", "W:Wc3:Bh8", {{"c3-b4", "B:Wb4:Bh8"}, {"c3-d4"}}},
    {"the other side's men step toward rank 1", "B:Wa1:Bf6", {{"f6-e5", "W:Wa1:Be5"}, {"f6-g5"}}},
    // Along each diagonal up to its own piece, or up to the black man that has nothing
    // free behind it; the man steps forward.
    {"a king moves any distance until blocked",
     "W:WKd4,f2:Ba7",
     {{"d4-e5"},
      {"d4-f6"},
      {"d4-g7"},
      {"d4-h8", "B:WKh8,f2:Ba7"},
      {"d4-c3"},
      {"d4-b2"},
      {"d4-a1"},
      {"d4-e3"},
      {"d4-c5"},
      {"d4-b6"},
      {"f2-e3"},
      {"f2-g3"}}},
    // Crowned by a plain move, the king on d8 waits for the next move to take f6.
    {"a man crowned by a plain move ends its move",
     "W:Wc7:Bf6",
     {{"c7-b8", "B:WKb8:Bf6"}, {"c7-d8", "B:WKd8:Bf6"}}},
    {"capturing is compulsory", "W:Wc3,g3:Bd4", {{"c3:e5", "B:We5,g3:B"}}},
    {"a man captures backward", "W:We5:Bd4", {{"e5:c3", "B:Wc3:B"}}},
    {"the other side's man captures backward", "B:We5:Bd4", {{"d4:f6", "W:W:Bf6"}}},
    {"a capture is carried through to the end", "W:Wc3:Bd4,f6", {{"c3:e5:g7", "B:Wg7:B"}}},
    {"a man chooses among captures",
     "W:Wc3:Bb4,d4",
     {{"c3:a5", "B:Wa5:Bd4"}, {"c3:e5", "B:We5:Bb4"}}},
    {"two pieces in a row cannot be jumped", "W:WKa1:Bc3,d4", {{"a1-b2", "B:WKb2:Bc3,d4"}}},
    // The same four men, taken one way round and the other: the start square is free
    // again once the man has left it.
    {"two capture orders over the same pieces",
     "W:Wc3:Bb4,b6,d4,d6",
     {{"c3:e5:c7:a5:c3", "B:Wc3:B"}, {"c3:a5:c7:e5:c3", "B:Wc3:B"}}},
    // Crowned on f8, the piece goes on as a king down the f8-a3 diagonal, taking c5 from
    // three squares away, which a man could not.
    {"a man crowned in a capture goes on as a king",
     "W:Wh6:Bc5,g7",
     {{"h6:f8:b4", "B:WKb4:B"}, {"h6:f8:a3", "B:WKa3:B"}}},
    {"the other side is crowned on rank 1", "B:Wd2:Be3", {{"e3:c1", "W:W:BKc1"}}},
    {"a king lands anywhere beyond its last capture",
     "W:WKa1:Bc3",
     {{"a1:d4", "B:WKd4:B"},
      {"a1:e5", "B:WKe5:B"},
      {"a1:f6", "B:WKf6:B"},
      {"a1:g7", "B:WKg7:B"},
      {"a1:h8", "B:WKh8:B"}}},
    // After c3, only from e5 can the king take again (f4); d4, f6, g7 and h8 end nothing.
    {"a king lands where its capture goes on",
     "W:WKa1:Bc3,f4",
     {{"a1:e5:g3", "B:WKg3:B"}, {"a1:e5:h2", "B:WKh2:B"}}},
    // The same two men, but four landing paths: each is a move of its own.
    {"different landings over the same pieces",
     "W:WKa1:Bc3,f6",
     {{"a1:d4:g7", "B:WKg7:B"},
      {"a1:d4:h8", "B:WKh8:B"},
      {"a1:e5:g7", "B:WKg7:B"},
      {"a1:e5:h8", "B:WKh8:B"}}},
    // c3 and f2 stay on the board, taken, until the move ends: from e1 the king finds c3
    // in its way and cannot reach b4 behind it, nor jump c3 a second time; from g1 it
    // cannot jump f2 again.
    {"captured pieces block until the move ends",
     "W:WKa1:Bb4,c3,f2,g5",
     {{"a1:d4:g1", "B:WKg1:Bb4,g5"}, {"a1:f6:h4:e1", "B:WKe1:Bb4"}}},
    {"no piece, no move", "W:W:Bh8", {}},
};

class RussianSlowMoves : public ::testing::TestWithParam<RussianCase> {};

TEST_P(RussianSlowMoves, AreTheMovesOfTheRules) {
    const RussianCase& c = GetParam();
    const board::Position before = russianStart(c.position);
    std::vector<std::string> found, expected;
    for (const RussianSlowMove& move : russianSlowMoves(before)) {
        const std::string text = russianMoveText(before, move);
        found.push_back(text);
        EXPECT_TRUE(move.after.isValid()) << text;
        EXPECT_EQ(move.after.side, 1 - before.side) << text;
        for (const RussianExpectedMove& e : c.moves)
            if (e.after && text == e.squares) {
                EXPECT_EQ(russianText(move.after), russianText(russianStart(e.after))) << text;
            }
    }
    for (const RussianExpectedMove& e : c.moves)
        expected.push_back(e.squares);
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(Positions, RussianSlowMoves, ::testing::ValuesIn(russianCases), RowName());

// The published counts from the start. The first kings appear after seven moves, so depth
// 8 is the first to count king moves and depth 9 the first to count king captures; depth 9
// takes seconds here, too long for a unit test.
TEST(RussianSlowPerft, MatchesThePublishedCountsFromTheStart) {
    const std::uint64_t published[] = {7, 49, 302, 1469, 7482, 37986, 190146, 929905};
    for (int depth = 1; depth <= 8; ++depth)
        EXPECT_EQ(russianSlowPerft(board::Position::start(), depth), published[depth - 1])
            << "depth " << depth;
}

} // namespace
} // namespace tolmira::test
