// SPDX-License-Identifier: GPL-3.0-or-later
// The game that ended (no move, or a draw) kept through the new game that follows, and
// brought back at its last position.
#include "recording_view.h"
#include "session/game_session.h"
#include "session/search_wait.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace tolmira {
namespace {

struct Ending {
    const char* what;
    board::RuleSet rules;
    const char* start;
    std::vector<std::pair<const char*, const char*>> moves; // the last one ends the game
    const char* result;                                     // the view's call that shows it
    const char* last;                                       // the position it ended at
    const char* takenBack;                                  // after one take-back from there
    const char* written;                                    // the result Save writes
};

class LastGame : public ::testing::Test {
protected:
    void click(const char* name) {
        const board::Square sq = *board::Square::fromName(name);
        session.pointerMoved(sq.col(), sq.row());
        session.pointerPressed(sq.col(), sq.row());
    }
    std::string board() const { return test::boardText(session.game().state()); }
    std::vector<RecordedMove> moves() const {
        std::vector<RecordedMove> out;
        for (std::size_t i = 0; i < session.record().record().size(); ++i)
            out.push_back(session.record().record().move(i));
        return out;
    }

    test::RecordingView view;
    PlainWait wait;
    GameSession session{view, wait};
};

TEST_F(LastGame, AGameThatEndedComesBackAtItsLastMoveAndPlaysOnAfterATakeBack) {
    // A person plays both sides; every position leaves the side to move two moves or more,
    // so that nothing is played by itself.
    const std::vector<Ending> endings = {
        {"no move, own rules",
         board::RuleSet::Tolmira,
         "W:Wc3,e3:Bd4",
         {{"c3", "e5"}},
         "showVictory 0",
         "B:We3,e5:B",
         "W:Wc3,e3:Bd4",
         "2-0"},
        {"a draw, official rules",
         board::RuleSet::Russian,
         "W:WKc1:BKf8",
         {{"c1", "d2"},
          {"f8", "e7"},
          {"d2", "c1"},
          {"e7", "f8"},
          {"c1", "d2"},
          {"f8", "e7"},
          {"d2", "c1"},
          {"e7", "f8"}},
         "showDraw",
         "W:WKc1:BKf8",
         "B:WKc1:BKe7",
         "1-1"},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.what);
        session.setRules(e.rules);
        session.load(GameFromFile{test::savedPosition(e.start, pkHuman, pkHuman), std::nullopt});
        std::vector<RecordedMove> played;
        for (const auto& [from, to] : e.moves) {
            if (session.record().record().size() == e.moves.size() - 1)
                played = moves();
            click(from);
            click(to);
        }
        ASSERT_EQ(view.callsStartingWith(e.result).size(), 1u);
        ASSERT_TRUE(session.record().record().empty()) << "a new game follows, as before";
        EXPECT_EQ(board(), test::startPosition());
        ASSERT_TRUE(session.hasLastGame());

        view.clear();
        ASSERT_TRUE(session.reopenLastGame());
        EXPECT_TRUE(view.callsStartingWith("showVictory").empty());
        EXPECT_TRUE(view.callsStartingWith("showDraw").empty());
        EXPECT_EQ(board(), e.last) << "no new game and nothing played";
        EXPECT_EQ(session.rules(), e.rules);
        const std::vector<RecordedMove> reopened = moves();
        ASSERT_EQ(reopened.size(), e.moves.size());
        EXPECT_TRUE(std::equal(played.begin(), played.end(), reopened.begin()));
        EXPECT_EQ(session.record().current(), e.moves.size());
        EXPECT_FALSE(view.callsStartingWith("setTurnPanelVisible 1").empty())
            << "the status shows whose turn it is";
        EXPECT_NE(session.resultText().find(e.written), std::string::npos);
        EXPECT_NE(session.pdnText().find(std::string("[Result \"") + e.written + "\"]"),
                  std::string::npos)
            << "a draw keeps its result, though moves are left";

        ASSERT_TRUE(session.takeBack());
        EXPECT_EQ(board(), e.takenBack);
        EXPECT_TRUE(view.callsStartingWith("showVictory").empty());
        EXPECT_TRUE(view.callsStartingWith("showDraw").empty());
        view.clear();
        click(e.moves.back().first);
        click(e.moves.back().second);
        EXPECT_EQ(view.callsStartingWith(e.result).size(), 1u) << "played on, it ends again";
        EXPECT_TRUE(session.reopenLastGame());
        EXPECT_EQ(board(), e.last);
    }
}

TEST(LastGameSession, NoneBeforeAGameHasEnded) {
    GameSession session;
    EXPECT_FALSE(session.hasLastGame());
    EXPECT_FALSE(session.reopenLastGame());
    GameSession unrecorded(Recording::none);
    EXPECT_FALSE(unrecorded.reopenLastGame());
}

} // namespace
} // namespace tolmira
