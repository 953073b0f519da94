// SPDX-License-Identifier: GPL-3.0-or-later
#include "computer/standard_computer.h"
#include "recording_view.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolmira {
namespace {

using test::MarkRow;

class Marks : public ::testing::Test {
protected:
    void mark(int slot, int col, int row, int kind, int step = 0) {
        test::GameProbe::putMark(game, slot, col, row, static_cast<std::uint8_t>(kind), step);
    }
    std::vector<MarkRow> marks() const { return test::usedMarks(game.state()); }

    test::RecordingView view;
    StandardComputer computer;
    Game game{view, computer};
};

TEST_F(Marks, ClearMarksFreesExactlyTheKindsOfTheSet) {
    struct Case {
        MarkKinds kinds;
        std::vector<int> kept; // slots left in use
    };
    const std::vector<Case> cases = {
        {kindsTargets, {1, 2, 5, 6, 7}}, {kindsMovable, {5, 6, 7}},
        {kindsHint, {1, 2, 3, 4, 7}},    {kindsAll, {7}},
        {0, {1, 2, 3, 4, 5, 6, 7}},      {255, {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("set " + std::to_string(c.kinds));
        for (Mark& m : test::stateOf(game).marks)
            m.used = false;
        for (int kind = 0; kind <= 5; ++kind)
            mark(kind + 1, kind + 1, 0, kind);
        mark(7, 7, 0, 8); // no set holds a kind above 7
        view.clear();
        game.clearMarks(c.kinds, false);
        std::vector<int> kept;
        for (const MarkRow& m : marks()) {
            kept.push_back(m.slot);
            EXPECT_EQ(m.col, m.slot); // nothing moved between slots
        }
        EXPECT_EQ(kept, c.kept);
        EXPECT_TRUE(view.calls().empty());
    }
}

TEST_F(Marks, ClearMarksRepaintsEachFreedSquareAfterFreeingIt) {
    mark(1, 3, 2, mkCanStep);
    mark(2, 4, 3, mkStep, 1);
    mark(3, 5, 4, mkLanding, 1);
    mark(4, 4, 3, mkCanCapture); // the same square as slot 2
    mark(5, 6, 5, mkHintPath, 1);
    test::stateOf(game).marks[6] = Mark{false, 7, 8, mkStep, 1}; // a free slot is never touched
    std::vector<int> markAtRepaint;
    view.onRepaintCell = [&](int col, int row) { markAtRepaint.push_back(game.markAt(col, row)); };

    game.clearMarks(kindsTargets, true);

    EXPECT_EQ(view.calls(), (std::vector<std::string>{"repaintCell 4,3", "repaintCell 5,4"}));
    // (4, 3) is drawn with the mark that is left on it, (5, 4) with none.
    EXPECT_EQ(markAtRepaint, (std::vector<int>{4, 0}));
    EXPECT_EQ(marks(),
              (std::vector<MarkRow>{
                  {1, 3, 2, mkCanStep, 0}, {4, 4, 3, mkCanCapture, 0}, {5, 6, 5, mkHintPath, 1}}));
}

TEST_F(Marks, MarkAtGivesTheLowestUsedSlotOfTheSquare) {
    mark(3, 4, 3, mkStep, 1);
    mark(9, 4, 3, mkCanCapture);
    mark(12, 4, 3, mkLanding, 1);
    test::stateOf(game).marks[2] = Mark{false, 3, 4, mkHintFrom, 0}; // freed: (4, 3) stale
    test::stateOf(game).marks[1] = Mark{false, 2, 1, mkCanStep, 0};
    mark(64, 8, 7, mkHintPath, 1);

    EXPECT_EQ(game.markAt(4, 3), 3);
    EXPECT_EQ(game.markAt(1, 2), 0);
    EXPECT_EQ(game.markAt(8, 7), 64);
    EXPECT_EQ(game.markAt(3, 4), 0) << "row and column are not interchangeable";
    test::stateOf(game).marks[3].used = false;
    EXPECT_EQ(game.markAt(4, 3), 9);
}

TEST_F(Marks, MarkTargetsKeepsPieceAndHintMarksAndWritesAfterThem) {
    test::setUpPosition(game, "W:Wc3:Bg7");
    mark(1, 1, 2, mkCanStep);
    mark(2, 5, 6, mkStep, 1);
    mark(3, 3, 2, mkCanCapture);
    mark(4, 6, 5, mkHintFrom);
    mark(5, 6, 5, mkLanding, 2);
    mark(7, 2, 3, mkHintPath, 1);
    mark(9, 8, 1, mkStep, 1);

    game.markTargets(3, 2, true);

    EXPECT_EQ(marks(), (std::vector<MarkRow>{{1, 1, 2, mkCanStep, 0},
                                             {3, 3, 2, mkCanCapture, 0},
                                             {7, 2, 3, mkHintPath, 1},
                                             {8, 4, 3, mkStep, 1},
                                             {9, 2, 3, mkStep, 1}}));
    // Marks of other pieces go without a repaint; only the new ones are drawn.
    EXPECT_EQ(view.calls(), (std::vector<std::string>{"repaintCell 4,3", "repaintCell 2,3"}));
}

TEST_F(Marks, MarkTargetsOnASquareWithoutAPieceOfTheMoverOnlyClears) {
    // Nothing, a man and a king of the opponent on (4, 3).
    for (const char* position : {"W:We3:B", "W:We3:Bd4", "W:We3:BKd4"}) {
        SCOPED_TRACE(position);
        test::setUpPosition(game, position);
        mark(1, 1, 2, mkCanStep);
        mark(2, 6, 3, mkStep, 1);
        mark(3, 5, 4, mkLanding, 1);
        mark(4, 5, 2, mkHintFrom);
        mark(5, 6, 3, mkHintPath, 1);
        view.clear();
        game.markTargets(4, 3, true);
        EXPECT_EQ(marks(),
                  (std::vector<MarkRow>{{1, 1, 2, mkCanStep, 0}, {5, 6, 3, mkHintPath, 1}}));
        EXPECT_TRUE(view.calls().empty());
    }
}

TEST_F(Marks, MarkTargetsListsPlainDestinationsThenLandings) {
    struct Case {
        const char* what;
        int inCapture;
        const char* position;
        int col, row;
        std::vector<MarkRow> expected;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"man of player 1 behind four movable-piece marks",     0, "W:Wc3:B",       3, 2, {{5, 4, 3, mkStep, 1}, {6, 2, 3, mkStep, 1}}},
        {"man with a plain move and a backward capture",        0, "B:We5:Bd4",     4, 3, {{5, 5, 2, mkStep, 1}, {6, 3, 2, mkStep, 1}, {7, 6, 5, mkLanding, 1}}},
        {"king: each diagonal outward, then its capture",       0, "W:Wa5,Kc3:Be5", 3, 2, {{5, 4, 3, mkStep, 1}, {6, 2, 1, mkStep, 1}, {7, 1, 0, mkStep, 1}, {8, 4, 1, mkStep, 1}, {9, 5, 0, mkStep, 1}, {10, 2, 3, mkStep, 1}, {11, 6, 5, mkLanding, 1}}},
        {"plain destinations are listed during a sequence too", 1, "W:Wc3:Bb4",     3, 2, {{5, 4, 3, mkStep, 1}, {6, 1, 4, mkLanding, 1}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::setUpPosition(game, c.position);
        test::stateOf(game).inCapture = c.inCapture;
        for (int slot = 1; slot <= 4; ++slot)
            mark(slot, 8, slot - 1 + slot % 2, mkCanStep);
        game.markTargets(c.col, c.row, false);
        std::vector<MarkRow> got = marks();
        got.erase(got.begin(), got.begin() + 4);
        EXPECT_EQ(got, c.expected);
    }
}

struct LandingCase {
    const char* what;
    const char* position;
    int col, row, depth;
    std::vector<MarkRow> expected; // from slot 1
};

TEST_F(Marks, MarkLandingsListsTheCaptureTreeInPreOrder) {
    // clang-format off
    const std::vector<LandingCase> cases = {
        {"two captures in a row",                                             "W:Wa3:Bb4,d6",        1, 2, 1, {{1, 3, 4, mkLanding, 1}, {2, 5, 6, mkLanding, 2}}},
        {"a square of four: every landing once per sequence that reaches it", "W:Wc3:Bb4,Kb6,d4,d6", 3, 2, 1, {{1, 5, 4, mkLanding, 1}, {2, 3, 6, mkLanding, 2}, {3, 1, 4, mkLanding, 3}, {4, 3, 2, mkLanding, 4}, {5, 1, 4, mkLanding, 1}, {6, 3, 6, mkLanding, 2}, {7, 5, 4, mkLanding, 3}, {8, 3, 2, mkLanding, 4}}},
        {"king: long first capture, then only short jumps",                   "W:WKa1:Bc7,d4,f4",    1, 0, 1, {{1, 5, 4, mkLanding, 1}, {2, 7, 2, mkLanding, 2}}},
        {"king from depth 2 on jumps short only",                             "W:WKa1:Bd4",          1, 0, 2, {}},
        {"player 2's man, forward and backward",                              "B:WKc3,e3,e5:Bd4",    4, 3, 1, {{1, 6, 5, mkLanding, 1}, {2, 6, 1, mkLanding, 1}, {3, 2, 1, mkLanding, 1}}},
        {"not the mover's piece",                                             "B:Wc3:Bd4",           3, 2, 1, {}},
    };
    // clang-format on
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::setUpPosition(game, c.position);
        const auto board = game.state().board;
        test::stateOf(game).landingCount = 10;
        int slot = 1;
        game.scratchRules().markLandings(slot, c.depth, c.col, c.row, false);
        EXPECT_EQ(marks(), c.expected);
        EXPECT_EQ(slot, 1 + int(c.expected.size()));
        EXPECT_EQ(game.state().landingCount, 10 + int(c.expected.size()));
        EXPECT_EQ(game.state().board, board);
        EXPECT_TRUE(view.calls().empty());
    }
}

TEST_F(Marks, MarkLandingsOnScreenRepaintsEachLandingAndCountsNothing) {
    test::setUpPosition(game, "W:Wa3:Bb4,d6");
    test::stateOf(game).landingCount = 10;
    int slot = 5;
    game.scratchRules().markLandings(slot, 1, 1, 2, true);
    EXPECT_EQ(slot, 7);
    EXPECT_EQ(marks(), (std::vector<MarkRow>{{5, 3, 4, mkLanding, 1}, {6, 5, 6, mkLanding, 2}}));
    EXPECT_EQ(game.state().landingCount, 10);
    EXPECT_EQ(view.calls(), (std::vector<std::string>{"repaintCell 3,4", "repaintCell 5,6"}));
}

// The walk does not promote: a man that lands on its far row goes on as a man, which shows
// in the last test the walk made.
TEST_F(Marks, MarkLandingsKeepsAManAManOnItsFarRow) {
    test::setUpPosition(game, "W:Wb6:Bc7,g5");
    GameState& s = test::stateOf(game);
    s.captureCount = 99;
    s.lastCol = 77;
    s.lastRow = 66;
    int slot = 1;
    game.scratchRules().markLandings(slot, 1, 2, 5, false);
    EXPECT_EQ(marks(), (std::vector<MarkRow>{{1, 4, 7, mkLanding, 1}}));
    // As a king on (4, 7) it could take (7, 4) from afar and land on (8, 3).
    EXPECT_EQ(s.captureCount, 0);
    EXPECT_EQ(s.lastCol, 77);
    EXPECT_EQ(s.lastRow, 66);
    EXPECT_EQ(s.at(2, 5), pcMan1);
    EXPECT_EQ(s.at(4, 7), pcEmpty);
}

TEST_F(Marks, AFullTableKeepsItsSlotsWhileCountsAndRecursionGoOn) {
    const char* loop = "W:Wc3:Bb4,b6,d4,d6";
    test::setUpPosition(game, loop);
    GameState& s = test::stateOf(game);
    for (int i = 1; i <= 62; ++i)
        mark(i, 8, 1, mkCanStep);
    s.activeKind = {7, 7, 7}; // just past the table: a stray write would show here
    s.landingCount = 0;

    int slot = 63;
    game.scratchRules().markLandings(slot, 1, 3, 2, false);

    EXPECT_EQ(slot, 71);
    EXPECT_EQ(s.landingCount, 8);
    const auto all = marks();
    ASSERT_EQ(all.size(), 64u);
    EXPECT_EQ(all[62], (MarkRow{63, 5, 4, mkLanding, 1}));
    EXPECT_EQ(all[63], (MarkRow{64, 3, 6, mkLanding, 2}));
    EXPECT_EQ(all[61], (MarkRow{62, 8, 1, mkCanStep, 0}));
    EXPECT_FALSE(s.marks[0].used);
    EXPECT_EQ(s.activeKind, (std::array<std::int32_t, 3>{7, 7, 7}));

    // markTargets behind 64 kept marks: nothing to write into, the landings still counted.
    for (int i = 1; i <= 64; ++i)
        mark(i, 8, 1, mkCanStep);
    s.landingCount = 0;
    game.markTargets(3, 2, false);
    EXPECT_EQ(s.landingCount, 8);
    for (const MarkRow& m : marks())
        EXPECT_EQ(m.kind, mkCanStep) << m;
    EXPECT_EQ(s.activeKind, (std::array<std::int32_t, 3>{7, 7, 7}));
    EXPECT_EQ(test::boardText(s), loop);
}

} // namespace
} // namespace tolmira
