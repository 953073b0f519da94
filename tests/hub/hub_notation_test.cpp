// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/hub_line.h"
#include "hub/hub_notation.h"
#include "rules/board_position.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace tolmira::hub {
namespace {

using board::RuleSet;
using board::Square;

board::Position at(std::string_view text) {
    const TextPosition p = test::positionFrom(text);
    return *boardPosition(p.board, p.currentPlayer);
}

TEST(HubNotation, NumbersEachSquareAsEachNotationDoes) {
    struct Row {
        const char* square;
        const char* ranks;
        const char* pdn;
    };
    for (const Row& row : {Row{"a1", "1", "29"}, Row{"c1", "2", "30"}, Row{"g1", "4", "32"},
                           Row{"b2", "5", "25"}, Row{"h2", "8", "28"}, Row{"e5", "19", "15"},
                           Row{"b8", "29", "1"}, Row{"h8", "32", "4"}}) {
        SCOPED_TRACE(row.square);
        const Square square = *Square::fromName(row.square);
        EXPECT_EQ(squareText(square, HubNotation::Ranks), row.ranks);
        EXPECT_EQ(squareText(square, HubNotation::Pdn), row.pdn);
        EXPECT_EQ(squareText(square, HubNotation::Algebraic), row.square);
        EXPECT_EQ(readSquareText(row.ranks, HubNotation::Ranks), square);
        EXPECT_EQ(readSquareText(row.pdn, HubNotation::Pdn), square);
        EXPECT_EQ(readSquareText(row.square, HubNotation::Algebraic), square);
    }
    for (const char* bad : {"", "0", "33", "-1", "+1", "1a", " 1", "99999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(readSquareText(bad, HubNotation::Ranks));
        EXPECT_FALSE(readSquareText(bad, HubNotation::Pdn));
    }
    for (const char* bad : {"a2", "i1", "a9", "a", "a1 "})
        EXPECT_FALSE(readSquareText(bad, HubNotation::Algebraic)) << bad;
}

// A man of W on g5 takes f6, then d6 going back: the taken squares are written in
// ascending order, not in the order they were taken.
constexpr const char* backCapture = "W:Wg5:Bd6,f6";

TEST(HubNotation, WritesACaptureAsStartEndAndTheTakenSquaresInOrder) {
    const std::vector<board::Move> moves = hubMoves(at(backCapture), RuleSet::Russian);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(hubMoveText(moves[0], HubNotation::Ranks), "20x18x22x23");
    EXPECT_EQ(hubMoveText(moves[0], HubNotation::Pdn), "16x14x10x11");
    EXPECT_EQ(hubMoveText(moves[0], HubNotation::Algebraic), "g5xc5xd6xf6");
}

TEST(HubNotation, ReadsTheMovesOfAPositionAndNamesWhatIsWrong) {
    struct Row {
        const char* position;
        RuleSet rules;
        HubNotation notation;
        const char* text;
        const char* found; // the move as the algebraic notation writes it, or the error
    };
    constexpr auto ru = RuleSet::Russian, own = RuleSet::Tolmira;
    constexpr auto ranks = HubNotation::Ranks, pdn = HubNotation::Pdn;
    const std::vector<Row> rows{
        {backCapture, ru, ranks, "20x18x22x23", "g5xc5xd6xf6"},
        {backCapture, ru, ranks, "20x18x23x22", "g5xc5xd6xf6"},
        {backCapture, ru, ranks, "20x18", "g5xc5xd6xf6"},
        {backCapture, ru, pdn, "16x14x11x10", "g5xc5xd6xf6"},
        {backCapture, ru, ranks, "20-18", "illegal move 20-18"},
        {backCapture, ru, ranks, "20x18x22", "illegal move 20x18x22"},
        {backCapture, ru, ranks, "20x18x22x22", "illegal move 20x18x22x22"},
        {backCapture, ru, ranks, "20x27x23", "illegal move 20x27x23"},
        {backCapture, ru, ranks, "20x", "unreadable move 20x"},
        {backCapture, ru, ranks, "20", "unreadable move 20"},
        {backCapture, ru, ranks, "20-33", "unreadable move 20-33"},
        {backCapture, ru, ranks, "20--18", "unreadable move 20--18"},
        {backCapture, ru, ranks, "20-18-22", "unreadable move 20-18-22"},
        {backCapture, ru, ranks, "", "unreadable move "},
        {"W:Wc3:Bd4,f6", ru, pdn, "22x8x11x18", "c3xg7xd4xf6"},
        // The game's own rules let a capture stop at a landing and leave a capture be.
        {"W:Wc3:Bd4,f6", own, pdn, "22x15x18", "c3xe5xd4"},
        {"W:Wc3:Bd4,f6", ru, pdn, "22x15x18", "illegal move 22x15x18"},
        {"W:Wc3:Bd4,f6", own, pdn, "22-17", "c3-b4"},
        {"W:Wc3:Bd4,f6", ru, pdn, "22-17", "illegal move 22-17"},
        {"W:Wc3,e3:Bd4,f6", ru, HubNotation::Algebraic, "e3xc5xd4", "e3xc5xd4"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.position) + " " + row.text);
        std::string error;
        const auto m = readHubMove(at(row.position), row.text, row.rules, row.notation, error);
        EXPECT_EQ(m ? hubMoveText(*m, HubNotation::Algebraic) : error, row.found);
    }
}

TEST(HubNotation, EveryMoveReadsBackAsItselfInEveryNotation) {
    for (const RuleSet rules : {RuleSet::Russian, RuleSet::Tolmira}) {
        for (const char* text :
             {backCapture, "W:WKa1,c3,e3:Bb4,d4,f6,d6,Kh8", "B:Wc3,e3,g3,d2:Bd4,f4,Kb6,h6"}) {
            const board::Position p = at(text);
            for (const board::Move& m : hubMoves(p, rules)) {
                for (const HubNotation notation :
                     {HubNotation::Ranks, HubNotation::Pdn, HubNotation::Algebraic}) {
                    const std::string written = hubMoveText(m, notation);
                    SCOPED_TRACE(std::string(text) + " " + written);
                    std::string error;
                    const auto read = readHubMove(p, written, rules, notation, error);
                    ASSERT_TRUE(read) << error;
                    EXPECT_EQ(board::makeMove(p, *read, rules), board::makeMove(p, m, rules));
                }
            }
        }
    }
}

TEST(HubNotation, WritesAndReadsPositionsInPdnOrder) {
    EXPECT_EQ(hubPositionText(board::Position::start()), "Wbbbbbbbbbbbbeeeeeeeewwwwwwwwwwww");
    const board::Position mixed = at("B:WKb8,c3:Bf6,Kd4");
    const std::string text = hubPositionText(mixed);
    EXPECT_EQ(text, "BWeeeeeeeeebeeeeeeBeeeweeeeeeeeee");
    std::string error;
    EXPECT_EQ(readHubPosition(text, error), mixed);
    EXPECT_EQ(readHubPosition(text, error)->hash, mixed.hash);

    struct Row {
        std::string text;
        const char* error;
    };
    const std::string empty(32, 'e');
    const std::vector<Row> rows{
        {"W" + empty.substr(1), "is not W or B and 32 squares"},
        {"X" + empty, "does not start with W or B"},
        {"W" + empty.substr(1) + "x", "has x for square 32"},
        {"W" + std::string(13, 'w') + empty.substr(13), "W has more than 12 pieces"},
        {"B" + std::string(13, 'B') + empty.substr(13), "B has more than 12 pieces"},
        {"Ww" + empty.substr(1), "a man of W stands on the row where it is crowned"},
        {"W" + empty.substr(1) + "b", "a man of B stands on the row where it is crowned"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_FALSE(readHubPosition(row.text, error));
        EXPECT_NE(error.find(row.error), std::string::npos) << error;
    }
    EXPECT_TRUE(readHubPosition("WW" + empty.substr(1), error)) << "a king may stand there";
}

TEST(HubLine, ReadsWordsFlagsAndQuotedValues) {
    struct Row {
        const char* text;
        HubLine line;
    };
    const std::vector<Row> rows{
        {"ping", {"ping", {}}},
        {"  go   think \r", {"go", {{"think", "", true}}}},
        {"pos pos=Wee moves=\"9-13 21-17\"", {"pos", {{"pos", "Wee"}, {"moves", "9-13 21-17"}}}},
        {"set-param name=x value=\"\"", {"set-param", {{"name", "x"}, {"value", ""}}}},
        {"level infinite depth=3", {"level", {{"infinite", "", true}, {"depth", "3"}}}},
        {"a b= c=\"=\"", {"a", {{"b", ""}, {"c", "="}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        std::string error;
        EXPECT_EQ(readHubLine(row.text, error), row.line);
        EXPECT_EQ(error, "");
    }
    for (const char* blank : {"", "   ", "\t\r"}) {
        std::string error = "x";
        EXPECT_FALSE(readHubLine(blank, error));
        EXPECT_EQ(error, "") << "a blank line is no error";
    }
    for (const char* bad : {"=x", "pos moves=\"9-13", "go =3"}) {
        std::string error;
        EXPECT_FALSE(readHubLine(bad, error)) << bad;
        EXPECT_NE(error, "") << bad;
    }
}

TEST(HubLine, QuotesWhatMustBeQuotedAndReadsItBack) {
    const HubLine line{
        "info", {{"pv", "9-13 21-17"}, {"a", ""}, {"b", "x=y"}, {"c", "1.5"}, {"flag", "", true}}};
    const std::string text = writeHubLine(line);
    EXPECT_EQ(text, "info pv=\"9-13 21-17\" a=\"\" b=\"x=y\" c=1.5 flag");
    std::string error;
    EXPECT_EQ(readHubLine(text, error), line);
    EXPECT_EQ(messageText("say \"hi\""), "say 'hi'");
}

} // namespace
} // namespace tolmira::hub
