// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/notation.h"
#include "row_name.h"
#include "rules/board_position.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace tolmira::test {
namespace {

using board::Square;

TEST(BoardSquare, EveryNameOfEverySquareAgrees) {
    struct Case {
        int col, row;
        const char* name;
        int number;
        const char* label;
    };
    // The corners, and squares next to an edge where the rows' offsets differ.
    const Case squareCases[] = {
        {1, 0, "a1", 29, "H1"}, {8, 7, "h8", 4, "A8"},  {2, 7, "b8", 1, "A2"},
        {7, 0, "g1", 32, "H7"}, {3, 2, "c3", 22, "F3"}, {8, 1, "h2", 28, "G8"},
        {1, 6, "a7", 5, "B1"},
    };
    for (const Case& c : squareCases) {
        SCOPED_TRACE(c.name);
        const std::optional<Square> square = Square::fromColRow(c.col, c.row);
        ASSERT_TRUE(square);
        EXPECT_EQ(square->name(), c.name);
        EXPECT_EQ(square->number(), c.number);
        EXPECT_EQ(square->label(), c.label);
        EXPECT_EQ(Square::fromName(c.name), square);
        EXPECT_EQ(Square::fromNumber(c.number), square);
    }
    for (int index = 0; index < board::squareCount; ++index) {
        const Square square = Square::fromIndex(index);
        EXPECT_EQ(Square::fromColRow(square.col(), square.row()), square);
        EXPECT_EQ(Square::fromNumber(square.number()), square);
        EXPECT_EQ(Square::fromName(square.name()), square);
    }
}

// Light squares too: the labels beside the board and the screen reader name every cell.
TEST(BoardSquare, EveryCellIsNamedInEachNaming) {
    struct Case {
        int col, row;
        const char* algebraic;
        const char* label;
        const char* coordinates;
    };
    const Case cellCases[] = {
        {1, 0, "a1", "H1", "1,0"}, {2, 0, "b1", "H2", "2,0"}, {8, 7, "h8", "A8", "8,7"},
        {1, 7, "a8", "A1", "1,7"}, {4, 4, "d5", "D4", "4,4"},
    };
    for (const Case& c : cellCases) {
        SCOPED_TRACE(c.algebraic);
        EXPECT_EQ(board::cellName(c.col, c.row, board::SquareNaming::Algebraic), c.algebraic);
        EXPECT_EQ(board::cellName(c.col, c.row, board::SquareNaming::Labels), c.label);
        EXPECT_EQ(board::cellName(c.col, c.row, board::SquareNaming::Coordinates), c.coordinates);
        EXPECT_TRUE(board::isCellName(c.algebraic));
    }
    for (const char* name : {"i1", "a9", "a0", "A1", "a", "a10", ""})
        EXPECT_FALSE(board::isCellName(name)) << name;
}

// Each rule set writes its moves in its own squares; the command-line tool in coordinates.
TEST(BoardNotation, WritesMovesInEachNaming) {
    const auto at = [](const char* name) { return *Square::fromName(name); };
    const board::WrittenMove plain{{at("c3"), at("d4")}, false};
    const board::WrittenMove capture{{at("c3"), at("e5"), at("c7")}, true};
    using board::RuleSet;
    struct Case {
        const board::WrittenMove& move;
        board::SquareNaming naming;
        const char* text;
    };
    const Case textCases[] = {
        {plain, board::moveNaming(RuleSet::Russian), "c3-d4"},
        {capture, board::moveNaming(RuleSet::Russian), "c3:e5:c7"},
        {plain, board::moveNaming(RuleSet::Tolmira), "F3-E4"},
        {capture, board::moveNaming(RuleSet::Tolmira), "F3:D5:B3"},
        {plain, board::SquareNaming::Coordinates, "3,2 4,3"},
        {capture, board::SquareNaming::Coordinates, "3,2 5,4 3,6"},
    };
    for (const Case& c : textCases)
        EXPECT_EQ(board::moveText(c.move, c.naming), c.text);
}

TEST(BoardSquare, RefusesWhatIsNoPlayingSquare) {
    EXPECT_FALSE(Square::fromColRow(2, 0)); // light
    EXPECT_FALSE(Square::fromColRow(9, 0));
    EXPECT_FALSE(Square::fromColRow(1, 8));
    EXPECT_FALSE(Square::fromColRow(0, 1));
    for (const char* name : {"b1", "i1", "a9", "a", "a10", "A1", ""})
        EXPECT_FALSE(Square::fromName(name)) << name;
    EXPECT_FALSE(Square::fromNumber(0));
    EXPECT_FALSE(Square::fromNumber(33));
}

board::Position positionOf(std::string_view text) {
    const TextPosition position = positionFrom(text);
    return *boardPosition(position.board, position.currentPlayer);
}

struct FindCase {
    const char* name;
    const char* position;
    const char* written;
    const char* found; // the move found, written out in full; "" when refused
    board::MoveRefusal refusal = board::MoveRefusal::None;
};

void PrintTo(const FindCase& c, std::ostream* out) {
    *out << c.name;
}

using board::MoveRefusal;

const FindCase findCases[] = {
    {"plain move", "W:Wc3:Bh8", "c3-d4", "c3-d4"},
    {"numbered squares", "W:Wc3:Bh8", "22-18", "c3-d4"},
    {"plain move written as a capture", "W:Wc3:Bh8", "c3:d4", "", MoveRefusal::Illegal},
    {"not the mover's piece", "B:Wc3:Bh8", "c3-d4", "", MoveRefusal::Illegal},
    {"capture with every landing", "W:Wc3:Bd4,f6", "c3:e5:g7", "c3:e5:g7"},
    {"capture by its ends", "W:Wc3:Bd4,f6", "c3xg7", "c3:e5:g7"},
    {"capture written with a dash", "W:Wc3:Bd4,f6", "c3-g7", "c3:e5:g7"},
    // The game's own rules let a capture stop at any landing.
    {"capture cut short", "W:Wc3:Bd4,f6", "c3:e5", "c3:e5"},
    {"two sequences between the same ends", "W:Wc3:Bb4,b6,d4,d6", "c3:c3", "",
     MoveRefusal::Ambiguous},
    {"one of them named by a middle landing", "W:Wc3:Bb4,b6,d4,d6", "c3:e5:c7:a5:c3",
     "c3:e5:c7:a5:c3"},
    {"a king's capture from afar", "W:WKa1:Bd4", "a1:e5", "a1:e5"},
    {"a king lands only right behind", "W:WKa1:Bd4", "a1:f6", "", MoveRefusal::Illegal},
    {"crowned on the way", "W:Wb6:Bc7,e7", "b6:d8:f6", "b6:d8:f6"},
};

class FindMove : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindMove, ResolvesWhatIsWritten) {
    const FindCase& c = GetParam();
    const std::optional<board::WrittenMove> written = board::readMoveText(c.written);
    ASSERT_TRUE(written);
    const board::FoundMove found = board::findMove(positionOf(c.position), *written);
    EXPECT_EQ(found.refusal, c.refusal);
    if (found) {
        EXPECT_EQ(board::moveText(found.move), c.found);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FindMove, ::testing::ValuesIn(findCases), RowName());

TEST(FindMove, CutShortCaptureLeavesTheRestStanding) {
    const board::Position p = positionOf("W:Wc3:Bd4,f6");
    const board::FoundMove found = board::findMove(p, *board::readMoveText("c3:e5"));
    ASSERT_TRUE(found);
    const board::Position after = board::makeMove(p, found.move);
    EXPECT_EQ(after.pieces[1], Square::fromName("f6")->bit());
    EXPECT_EQ(after.pieces[0], Square::fromName("e5")->bit());
}

TEST(ReadMoveText, RefusesWhatIsNoMove) {
    for (const char* text : {"", "c3", "c3-", "c3--d4", "c3/d4", "33-29", "0-4", "c3-d4!", "z1-a2"})
        EXPECT_FALSE(board::readMoveText(text)) << text;
    const std::optional<board::WrittenMove> mixed = board::readMoveText("22x13-c7");
    ASSERT_TRUE(mixed);
    EXPECT_TRUE(mixed->capture);
    EXPECT_EQ(mixed->squares.size(), 3u);
}

// A light square reads as a square, so a move through one is no move of any position
// rather than no move at all; anything else about the text still makes it unreadable.
TEST(ReadMoveText, TellsALightSquareFromWhatIsNoMove) {
    struct Case {
        const char* text;
        bool light;
    };
    const Case lightCases[] = {
        {"a2-b3", true}, {"c3-d3", true},  {"22xb3xc5", true}, {"c3-d4", false},  {"a2", false},
        {"a2-", false},  {"a2-z1", false}, {"a2-33", false},   {"a2-b3!", false}, {"a9-b3", false},
    };
    for (const Case& c : lightCases) {
        EXPECT_FALSE(c.light && board::readMoveText(c.text)) << c.text;
        EXPECT_EQ(board::namesLightSquare(c.text), c.light) << c.text;
    }
}

TEST(MoveText, WritesPlainMovesAndCaptures) {
    const board::Position p = positionOf("W:Wc3:Bd4,f6");
    board::MoveList list;
    board::generateMoves(p, list);
    std::vector<std::string> texts;
    for (const board::Move& m : list)
        texts.push_back(board::moveText(m));
    EXPECT_EQ(texts, (std::vector<std::string>{"c3:e5:g7", "c3-b4"}));
}

} // namespace
} // namespace tolmira::test
