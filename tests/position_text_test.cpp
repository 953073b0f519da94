// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/position_text.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolmira {
namespace {

using test::Piece;

std::array<std::uint8_t, 81> boardOf(const std::vector<Piece>& pieces) {
    GameState s;
    test::placePieces(s, pieces);
    return s.board;
}

struct PrintCase {
    const char* name;
    int player;
    std::vector<Piece> pieces;
    const char* text;
};

// clang-format off
const PrintCase printCases[] = {
    {"empty board, W to move", 1, {}, "W:W:B"},
    {"empty board, B to move", 2, {}, "B:W:B"},
    {"corner men", 1, {{1, 0, pcMan1}, {8, 7, pcMan2}}, "W:Wa1:Bh8"},
    {"kings carry K", 2, {{8, 7, pcKing1}, {1, 0, pcKing2}}, "B:WKh8:BKa1"},
    // Given in board order (row by row); printed by file, then rank.
    {"sorted by file then rank", 1,
     {{2, 1, pcMan1}, {1, 2, pcMan1}, {8, 1, pcKing1}, {1, 4, pcMan1}, {3, 6, pcMan2}, {2, 7, pcKing2}},
     "W:Wa3,a5,b2,Kh2:BKb8,c7"},
    {"men and kings of both sides", 1, {{1, 0, pcMan1}, {3, 0, pcMan1}, {8, 7, pcKing1}, {2, 7, pcMan2}, {4, 7, pcMan2}},
     "W:Wa1,c1,Kh8:Bb8,d8"},
};
// clang-format on

TEST(PositionText, Prints) {
    for (const PrintCase& c : printCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(positionText(boardOf(c.pieces), c.player), c.text);
    }
}

TEST(PositionText, PrintsTheStartPosition) {
    GameState s;
    s.setStartPosition();
    EXPECT_EQ(positionText(s.board, 1),
              "W:Wa1,a3,b2,c1,c3,d2,e1,e3,f2,g1,g3,h2:Ba7,b6,b8,c7,d6,d8,e7,f6,f8,g7,h6,h8");
}

TEST(PositionText, ReadsWhatItPrints) {
    GameState start;
    start.setStartPosition();
    std::vector<std::array<std::uint8_t, 81>> boards = {start.board};
    for (const PrintCase& c : printCases)
        boards.push_back(boardOf(c.pieces));
    for (const auto& board : boards) {
        for (int player = 1; player <= 2; ++player) {
            const std::string text = positionText(board, player);
            SCOPED_TRACE(text);
            std::string error;
            const auto position = parsePositionText(text, error);
            ASSERT_TRUE(position) << error;
            EXPECT_EQ(position->board, board);
            EXPECT_EQ(position->currentPlayer, player);
        }
    }
}

TEST(PositionText, ReadsSquaresAndSidesInAnyOrder) {
    struct Case {
        const char* text;
        int player;
        std::vector<Piece> pieces;
    };
    // clang-format off
    const Case cases[] = {
        {"W:Wa1:Bh8",                   1, {{1, 0, pcMan1}, {8, 7, pcMan2}}},
        {"B:W:B",                       2, {}},
        {"W:Wc3,a1,Kb8:Bd8",            1, {{1, 0, pcMan1}, {3, 2, pcMan1}, {2, 7, pcKing1}, {4, 7, pcMan2}}},
        {"B:BKa1,h2:Wg1",               2, {{1, 0, pcKing2}, {8, 1, pcMan2}, {7, 0, pcMan1}}},
        {"W:B:WKh8",                    1, {{8, 7, pcKing1}}},
        // Men on the rows they start from, kings on any row.
        {"B:Wg1,h2:Bb8,a7",             2, {{7, 0, pcMan1}, {8, 1, pcMan1}, {2, 7, pcMan2}, {1, 6, pcMan2}}},
        {"W:WKb8:BKg1",                 1, {{2, 7, pcKing1}, {7, 0, pcKing2}}},
        {"W:Wa1,c1,e1,g1,b2,d2,f2,h2,a3,c3,e3,g3:Bb8",
                                        1, {{1, 0, pcMan1}, {3, 0, pcMan1}, {5, 0, pcMan1}, {7, 0, pcMan1},
                                            {2, 1, pcMan1}, {4, 1, pcMan1}, {6, 1, pcMan1}, {8, 1, pcMan1},
                                            {1, 2, pcMan1}, {3, 2, pcMan1}, {5, 2, pcMan1}, {7, 2, pcMan1},
                                            {2, 7, pcMan2}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto position = parsePositionText(c.text, error);
        ASSERT_TRUE(position) << error;
        EXPECT_EQ(position->currentPlayer, c.player);
        EXPECT_EQ(position->board, boardOf(c.pieces));
    }
}

TEST(PositionText, RefusesWithTheFaultNamed) {
    struct Case {
        std::string text;
        std::string error;
    };
    // clang-format off
    const Case cases[] = {
        {"",                  "position text \"\" is not three parts between colons (side to move, W pieces, B pieces)"},
        {"W:Wa1",             "position text \"W:Wa1\" is not three parts between colons (side to move, W pieces, B pieces)"},
        {"W:Wa1:Bh8:",        "position text \"W:Wa1:Bh8:\" is not three parts between colons (side to move, W pieces, B pieces)"},
        {"X:Wa1:Bh8",         "side to move \"X\" is not W or B"},
        {"w:Wa1:Bh8",         "side to move \"w\" is not W or B"},
        {"WB:Wa1:Bh8",        "side to move \"WB\" is not W or B"},
        {":Wa1:Bh8",          "side to move \"\" is not W or B"},
        {"W:a1:Bh8",          "pieces part \"a1\" does not start with W or B"},
        {"W:Wa1:",            "pieces part \"\" does not start with W or B"},
        {"W:Wa1:Wc1",         "the pieces of W are given twice"},
        {"W:Bh8:Bf8",         "the pieces of B are given twice"},
        {"W:Wa1,:Bh8",        "\"\" is not a piece: a square a1..h8, with K before a king's"},
        {"W:Wa1, c1:Bh8",     "\" c1\" is not a piece: a square a1..h8, with K before a king's"},
        {"W:Wi1:Bh8",         "\"i1\" is not a piece: a square a1..h8, with K before a king's"},
        {"W:Wa0:Bh8",         "\"a0\" is not a piece: a square a1..h8, with K before a king's"},
        {"W:Wa9:Bh8",         "\"a9\" is not a piece: a square a1..h8, with K before a king's"},
        {"W:WA1:Bh8",         "\"A1\" is not a piece: a square a1..h8, with K before a king's"},
        {"W:Wa11:Bh8",        "\"a11\" is not a piece: a square a1..h8, with K before a king's"},
        {"W:Wk1:Bh8",         "\"k1\" is not a piece: a square a1..h8, with K before a king's"},
        {"W:WKK1:Bh8",        "\"KK1\" is not a piece: a square a1..h8, with K before a king's"},
        {"W:W5:Bh8",          "\"5\" is not a piece: a square a1..h8, with K before a king's"},
        {"W:Wa2:Bh8",         "\"a2\" is on a light square; pieces stand on dark squares only"},
        {"W:WKh1:Bh8",        "\"Kh1\" is on a light square; pieces stand on dark squares only"},
        {"W:Wa1,c3,a1:Bh8",   "square \"a1\" is given twice"},
        {"W:Wa1:BKa1",        "square \"a1\" is given twice"},
        {"W:Wa1,c1,e1,g1,b2,d2,f2,h2,a3,c3,e3,g3,b4:Bh8",
                              "W has 13 pieces, more than 12"},
        {"B:Wa1:Bb8,d8,f8,h8,a7,c7,e7,g7,b6,d6,f6,h6,a5",
                              "B has 13 pieces, more than 12"},
        // A man is crowned on reaching the far row: W's on rank 8, B's on rank 1.
        {"B:Wd8:Bh6",         "\"d8\" is a man of W on the row where W men are crowned; a king there is written \"Kd8\""},
        {"W:Wa1:Bc1",         "\"c1\" is a man of B on the row where B men are crowned; a king there is written \"Kc1\""},
        {"W:Wb8:Bg1",         "\"g1\" is a man of B on the row where B men are crowned; a king there is written \"Kg1\""},
        // Only the start of a long text is quoted, never cut inside a character.
        {std::string(131000, 'W'),
                              "position text \"" + std::string(60, 'W') + "…\" is not three parts between colons (side to move, W pieces, B pieces)"},
        {"W:W" + std::string(61, 'a') + ":B",
                              "\"" + std::string(60, 'a') + "…\" is not a piece: a square a1..h8, with K before a king's"},
        {std::string(58, 'x') + "ж:W:B",
                              "side to move \"" + std::string(58, 'x') + "ж\" is not W or B"},
        {std::string(59, 'x') + "ж:W:B",
                              "side to move \"" + std::string(59, 'x') + "…\" is not W or B"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        std::string error;
        EXPECT_FALSE(parsePositionText(c.text, error));
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
} // namespace tolmira
