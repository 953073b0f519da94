// SPDX-License-Identifier: GPL-3.0-or-later
// Play on the clock: the time control's text, the clock comments, the clocks of a game as
// its moves are made and taken back, the flag that ends it, and its clocks in PDN.
#include "engine/levels.h"
#include "record/pdn_reader.h"
#include "record/time_control.h"
#include "row_name.h"
#include "session/game_clock.h"
#include "session/game_session.h"
#include "session/search_wait.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace tolmira {
namespace {

using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

// One row of the time control table. An empty control means that the text must be refused, and
// then nothing is written back.
struct TagCase {
    const char* name;
    const char* text;
    std::optional<TimeControl> control;
    const char* written; // the control written back; nullptr where it is the text
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the row's name in failure
// messages instead of the bytes of the struct.
void PrintTo(const TagCase& c, std::ostream* out) {
    *out << c.name;
}

class TimeControlTags : public ::testing::TestWithParam<TagCase> {};

// Reads the tag and, if it held a control, writes it again. The texts differ where reading drops
// something: "40/7200:3600" keeps only its first period and comes back as "40/7200".
TEST_P(TimeControlTags, ReadAndWriteBack) {
    const TagCase& c = GetParam();
    EXPECT_EQ(timeControlOfTag(c.text), c.control);
    if (c.control) {
        EXPECT_EQ(timeControlTag(*c.control), c.written ? c.written : c.text);
    }
}

// The parts are moves/seconds+increment, so "40/5400+30" is 40 moves in 5400 s with 30 s added a
// move. A zero base time is accepted only if an increment gives some time: "0+5" is a control, "0"
// is none.
INSTANTIATE_TEST_SUITE_P(
    Values, TimeControlTags,
    ::testing::Values(
        TagCase{"minutes for the game", "300", TimeControl{seconds(300), {}, 0}, nullptr},
        TagCase{"with an increment", "180+2", TimeControl{seconds(180), seconds(2), 0}, nullptr},
        TagCase{"moves in a period", "40/7200", TimeControl{seconds(7200), {}, 40}, nullptr},
        TagCase{"a period with an increment", "40/5400+30",
                TimeControl{seconds(5400), seconds(30), 40}, nullptr},
        TagCase{"the first of several periods", "40/7200:3600", TimeControl{seconds(7200), {}, 40},
                "40/7200"},
        TagCase{"spaces around", " 600+5 ", TimeControl{seconds(600), seconds(5), 0}, "600+5"},
        TagCase{"only an increment", "0+5", TimeControl{seconds(0), seconds(5), 0}, nullptr},
        TagCase{"no clock", "-", std::nullopt, nullptr},
        TagCase{"unknown", "?", std::nullopt, nullptr},
        TagCase{"no time at all", "0", std::nullopt, nullptr},
        TagCase{"words", "5 min", std::nullopt, nullptr},
        TagCase{"a negative time", "-300", std::nullopt, nullptr},
        TagCase{"an increment missing", "300+", std::nullopt, nullptr},
        TagCase{"no moves in the period", "0/300", std::nullopt, nullptr},
        TagCase{"longer than a week", "999999999", std::nullopt, nullptr}),
    test::RowName());

// One row of the clock comment table. Where no times are expected, left repeats the comment
// unchanged.
struct CommentCase {
    const char* name;
    const char* comment;
    std::optional<ClockTimes> times;
    const char* left; // the comment once the clocks are out
};

void PrintTo(const CommentCase& c, std::ostream* out) {
    *out << c.name;
}

class ClockComments : public ::testing::TestWithParam<CommentCase> {};

// takeClockComment edits its argument: on success the clock command is cut out, on failure the
// text must stay as it was. Both the returned times and the remaining text are compared.
TEST_P(ClockComments, TakeTheTimesOut) {
    const CommentCase& c = GetParam();
    std::string comment = c.comment;
    EXPECT_EQ(takeClockComment(comment), c.times);
    EXPECT_EQ(comment, c.left);
}

// The sides are told apart by their letter, not their order, and hours may be left out: "b4:58
// w5:00" gives White 300 s and Black 298 s. Cutting the command from between words leaves a single
// space. A week is 168 hours, so 169 is refused along with the whole comment.
INSTANTIATE_TEST_SUITE_P(
    Values, ClockComments,
    ::testing::Values(
        CommentCase{"hours minutes and seconds", "[%clock w0:04:58 b0:05:00]",
                    ClockTimes{seconds(298), seconds(300)}, ""},
        CommentCase{"tenths and more", "[%clock w0:00:09.3 b1:00:00.25]",
                    ClockTimes{milliseconds(9300), milliseconds(3600250)}, ""},
        CommentCase{"minutes and seconds only", "[%clock b4:58 w5:00]",
                    ClockTimes{seconds(300), seconds(298)}, ""},
        CommentCase{"words around it", "a fine move [%clock w0:04:58 b0:05:00] indeed",
                    ClockTimes{seconds(298), seconds(300)}, "a fine move indeed"},
        CommentCase{"a side missing", "[%clock w0:04:58]", std::nullopt, "[%clock w0:04:58]"},
        CommentCase{"sixty minutes in an hour", "[%clock w0:60:00 b0:05:00]", std::nullopt,
                    "[%clock w0:60:00 b0:05:00]"},
        CommentCase{"not closed", "[%clock w0:04:58 b0:05:00", std::nullopt,
                    "[%clock w0:04:58 b0:05:00"},
        CommentCase{"another command", "[%eval 0.3]", std::nullopt, "[%eval 0.3]"},
        CommentCase{"longer than a week", "[%clock w169:00:00 b0:05:00]", std::nullopt,
                    "[%clock w169:00:00 b0:05:00]"}),
    test::RowName());

// Tenths are cut, not rounded: 9370 ms is written as 9.3. A time below zero is written as zero, as
// the -5 ms show, and 90 minutes become 1:30:00.
TEST(ClockCommentText, TenthsOnlyUnderTenSeconds) {
    EXPECT_EQ(clockComment({seconds(298), minutes(90)}), "[%clock w0:04:58 b1:30:00]");
    EXPECT_EQ(clockComment({milliseconds(9370), milliseconds(-5)}),
              "[%clock w0:00:09.3 b0:00:00.0]");
}

// A clock that moves only when told.
struct FakeTime {
    milliseconds now{1000};
    // The returned function points back to this object, so the object must outlive the clock that
    // uses it and must not be moved.
    TimeSource source() {
        return [this] { return now; };
    }
};

TEST(GameClockTimes, RunForOneSideAndGainWhatTheControlAdds) {
    FakeTime time;
    GameClock clock(time.source());
    // Each side has 60 s for every two moves and gains 2 s a move.
    clock.setControl(TimeControl{seconds(60), seconds(2), 2});
    EXPECT_EQ(clock.times(), (ClockTimes{seconds(60), seconds(60)}));
    clock.start(1);
    time.now += seconds(10);
    EXPECT_EQ(clock.left(1), seconds(50));
    // The second argument is the number of moves this side has made, which decides whether a
    // period is complete. The call also stops the clock, and the other side's must be started
    // separately.
    EXPECT_TRUE(clock.moveMade(1, 1));
    EXPECT_EQ(clock.running(), 0);
    EXPECT_EQ(clock.left(1), seconds(52)) << "the increment";
    clock.start(2);
    time.now += seconds(5);
    clock.stop();
    time.now += seconds(100);
    EXPECT_EQ(clock.left(2), seconds(55)) << "a standing clock keeps its time";
    clock.start(1);
    time.now += seconds(2);
    EXPECT_TRUE(clock.moveMade(1, 2));
    // White had 52 s, used 2, gained the 2 s increment and, with the second move completing the
    // period, another 60 s: 112 s in all.
    EXPECT_EQ(clock.left(1), seconds(52 - 2 + 2 + 60)) << "the period's end adds its time";
    clock.start(2);
    // Black has 55 s left and lets 70 pass, so the reading stops at zero.
    time.now += seconds(70);
    EXPECT_EQ(clock.left(2), seconds(0)) << "never below zero";
    // A false result reports that the move came after the time ran out.
    EXPECT_FALSE(clock.moveMade(2, 1));
    EXPECT_EQ(clock.left(2), seconds(0)) << "nothing added once the time ran out";
}

// A session played move by move by its caller, on a clock it moves by hand: two persons'
// sides, so that no side's play starts by itself.
class ClockedSession : public ::testing::TestWithParam<board::RuleSet> {
protected:
    // The fake time goes in before any game starts, so no clock reads the real one. Only the last
    // game told is kept, which is enough for tests that end one game.
    void SetUp() override {
        session.setTimeSource(time.source());
        session.setLevel(0);
        session.setRules(GetParam());
        session.gamePlayed = [this](std::string pdn) { played = std::move(pdn); };
    }
    // The time passes before the move, so it is charged to the side to move. The computer's choice
    // merely supplies a legal move under either rule set; it is played as a person's.
    void playFor(milliseconds thinking) {
        time.now += thinking;
        ASSERT_TRUE(session.playPersonMove(session.chooseComputerMove()));
    }
    ClockTimes times() const { return session.clock().times(); }

    // Declared before the session, whose time source points to it, so that it is destroyed after
    // the session.
    FakeTime time;
    GameSession session;
    std::string played;
};

// White has 10 - 3 + 1 = 8 s after the first move and Black 10 - 4 + 1 = 7 s after the second.
// White's 8000 ms then run out exactly, and the flag must fall at zero, not a millisecond earlier.
TEST_P(ClockedSession, TheFlagEndsTheGameForTheOtherSide) {
    session.chooseTimeControl(TimeControl{seconds(10), seconds(1), 0});
    session.newGame(pkHuman, pkHuman);
    EXPECT_EQ(session.clock().running(), 1);
    playFor(seconds(3));
    EXPECT_EQ(times(), (ClockTimes{seconds(8), seconds(10)}));
    EXPECT_EQ(session.clock().running(), 2);
    playFor(seconds(4));
    EXPECT_EQ(times(), (ClockTimes{seconds(8), seconds(7)}));
    time.now += milliseconds(7999);
    EXPECT_FALSE(session.checkFlag()) << "a millisecond left";
    time.now += milliseconds(1);
    ASSERT_TRUE(session.checkFlag());
    EXPECT_TRUE(session.hasLastGame());
    EXPECT_NE(played.find("[Result \"0-2\"]"), std::string::npos) << played;
    EXPECT_NE(played.find("[TimeControl \"10+1\"]"), std::string::npos) << played;
    // The last move was Black's and left White 8 s. The comment on it must show the clocks at the
    // end of the game instead, with White at zero.
    EXPECT_NE(played.find("{[%clock w0:00:00.0 b0:00:07.0]}\n0-2"), std::string::npos)
        << "the last clocks are those the game ended with\n"
        << played;
    EXPECT_EQ(session.record().current(), 0u) << "a new game follows";
    EXPECT_EQ(session.clock().running(), 1);
    EXPECT_EQ(times(), (ClockTimes{seconds(10), seconds(10)}));
}

// White spends 6 s of 5, and no increment rescues the move. It is still played, but Black's clock
// does not start, and checkFlag then gives the game to Black although it is Black's turn.
TEST_P(ClockedSession, AMoveAfterTheTimeRanOutLosesAsTheFlagWould) {
    session.chooseTimeControl(TimeControl{seconds(5), seconds(3), 0});
    session.newGame(pkHuman, pkHuman);
    playFor(seconds(6));
    EXPECT_EQ(session.clock().running(), 0) << "the other side's clock waits for the flag";
    EXPECT_TRUE(session.flagDue());
    ASSERT_TRUE(session.checkFlag());
    EXPECT_NE(played.find("[Result \"0-2\"]"), std::string::npos) << played;
}

TEST_P(ClockedSession, AGameWithoutAClockKnowsNoFlag) {
    session.newGame(pkHuman, pkHuman);
    EXPECT_FALSE(session.clock().on());
    // Ten hours pass without any effect, as there is no clock to run out.
    playFor(minutes(600));
    EXPECT_FALSE(session.flagDue());
    EXPECT_FALSE(session.checkFlag());
    EXPECT_EQ(session.pdnText().find("TimeControl"), std::string::npos);
    EXPECT_EQ(session.pdnText().find("%clock"), std::string::npos);
}

// White moves once and Black is still thinking. Black's reading includes the running 30 s: 600 -
// 30 = 570, with no move made and 40 to go. White's is 600 - 20 + 4 = 584, with one move made and
// 39 to go.
TEST_P(ClockedSession, TheComputerIsToldItsClock) {
    session.chooseTimeControl(TimeControl{seconds(600), seconds(4), 40});
    session.newGame(pkHuman, pkHuman);
    playFor(seconds(20));
    time.now += seconds(30);
    const std::optional<engine::ClockReading> black = session.computer().clock(2);
    ASSERT_TRUE(black);
    EXPECT_EQ(black->left, seconds(570));
    EXPECT_EQ(black->increment, seconds(4));
    EXPECT_EQ(black->movesToGo, 40);
    EXPECT_EQ(black->movesPlayed, 0);
    const std::optional<engine::ClockReading> white = session.computer().clock(1);
    ASSERT_TRUE(white);
    EXPECT_EQ(white->left, seconds(584));
    EXPECT_EQ(white->movesToGo, 39);
    EXPECT_EQ(white->movesPlayed, 1);
    // The choice of no clock applies from the next new game, after which the computer gets no
    // reading at all.
    session.chooseTimeControl(std::nullopt);
    session.newGame(pkHuman, pkHuman);
    EXPECT_FALSE(session.computer().clock(1));
}

// White goes from 300 to 295 s and then, after 290.5 s of thought, to 9.5 s; Black goes to 285 s.
// The odd half second checks that tenths survive the way through the file.
TEST_P(ClockedSession, SavedClocksReadBackAndPlayOn) {
    session.chooseTimeControl(TimeControl{seconds(300), seconds(5), 0});
    session.newGame(pkHuman, pkHuman);
    playFor(seconds(10));
    playFor(seconds(20));
    playFor(milliseconds(290500));
    const ClockTimes saved = times();
    ASSERT_EQ(saved, (ClockTimes{milliseconds(9500), seconds(285)}));
    const std::string pdn = session.pdnText();
    EXPECT_NE(pdn.find("[TimeControl \"300+5\"]"), std::string::npos) << pdn;
    EXPECT_NE(pdn.find("{[%clock w0:04:55 b0:05:00]}"), std::string::npos) << pdn;
    EXPECT_NE(pdn.find("{[%clock w0:00:09.5 b0:04:45]}"), std::string::npos) << pdn;

    PdnReadResult read = readPdn(pdn, "clocks.pdn");
    ASSERT_TRUE(read.game) << read.error.en;
    EXPECT_EQ(read.game->timeControl, (TimeControl{seconds(300), seconds(5), 0}));
    EXPECT_TRUE(read.game->comments.empty()) << "the clocks are no comments";
    GameSession again;
    FakeTime later;
    // A quite different time of day for the second session: a saved clock holds the time left, so
    // only what elapses after the load may count.
    later.now = minutes(1000);
    again.setTimeSource(later.source());
    again.load(std::move(*gameFromPdn(std::move(read)).game));
    EXPECT_EQ(again.clock().times(), saved);
    // Three moves were played, so Black is to move and its clock starts with the load.
    EXPECT_EQ(again.clock().running(), 2);
    later.now += seconds(5);
    EXPECT_EQ(again.clock().left(2), seconds(280));
    // Black's running 5 s are not in the text, because the comments hold the clocks as they stood
    // after each move.
    EXPECT_EQ(again.pdnText(), pdn) << "the same game writes the same clocks";
}

// Runs each of these tests under both rule sets. The function gives them readable suffixes, which
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(RuleSets, ClockedSession,
                         ::testing::Values(board::RuleSet::Tolmira, board::RuleSet::Russian),
                         [](const auto& row) {
                             return row.param == board::RuleSet::Russian ? "Official" : "Own";
                         });

// Black's clock stands at zero in a game whose result is already 2-0. Loading must show both times
// without starting a clock or raising the flag a second time.
TEST(ClockedFiles, AFinishedGameShowsItsLastClocks) {
    const char* text = "[Event \"x\"]\n[Result \"2-0\"]\n[TimeControl \"180+2\"]\n\n"
                       "1. c3-d4 {[%clock w0:02:50 b0:03:00]} f6-g5 {[%clock w0:02:50 "
                       "b0:00:00.0]} 2-0\n";
    PdnReadResult read = readPdn(text, "lost.pdn");
    ASSERT_TRUE(read.game) << read.error.en;
    GameSession session;
    session.load(std::move(*gameFromPdn(std::move(read)).game));
    ASSERT_TRUE(session.clock().on());
    EXPECT_EQ(session.clock().times(), (ClockTimes{seconds(170), seconds(0)}));
    EXPECT_EQ(session.clock().running(), 0);
    EXPECT_FALSE(session.flagDue()) << "its end was decided already";
}

TEST(ClockedFiles, AGameWithoutClocksLoadsWithout) {
    const char* text = "[Event \"x\"]\n\n1. c3-d4 f6-g5 *\n";
    PdnReadResult read = readPdn(text, "plain.pdn");
    ASSERT_TRUE(read.game) << read.error.en;
    GameSession session;
    // This choice is for the next new game. The loaded file names no time control, so its game
    // must run without a clock despite it.
    session.chooseTimeControl(TimeControl{seconds(60), {}, 0});
    session.load(std::move(*gameFromPdn(std::move(read)).game));
    EXPECT_FALSE(session.clock().on());
    EXPECT_EQ(session.clock().running(), 0);
}

// With no clock comment to read, both sides get the full 7200 s, and White is charged nothing for
// the move already made. Black is to move, so Black's clock runs.
TEST(ClockedFiles, AControlWithoutClocksStartsFull) {
    const char* text = "[Event \"x\"]\n[TimeControl \"40/7200\"]\n\n1. c3-d4 *\n";
    PdnReadResult read = readPdn(text, "full.pdn");
    ASSERT_TRUE(read.game) << read.error.en;
    GameSession session;
    session.load(std::move(*gameFromPdn(std::move(read)).game));
    EXPECT_EQ(session.clock().times(), (ClockTimes{seconds(7200), seconds(7200)}));
    EXPECT_EQ(session.clock().running(), 2);
}

// The session the window shows, two persons playing; take-back goes one move at a time.
class ShownClockedSession : public ::testing::Test {
protected:
    // The time control is chosen before the new game because a choice does not touch the game
    // under way.
    void SetUp() override {
        session.setTimeSource(time.source());
        session.setLevel(0);
        session.chooseTimeControl(TimeControl{seconds(60), seconds(1), 0});
        session.newGame(pkHuman, pkHuman);
    }
    // The first move the computer would choose, played by the person to move.
    void playFor(milliseconds thinking) {
        time.now += thinking;
        ASSERT_TRUE(session.playPersonMove(session.chooseComputerMove()));
    }

    // The time, the view and the wait come before the session that is built on them, so they
    // outlive it.
    FakeTime time;
    NullView view;
    PlainWait wait;
    GameSession session{view, wait};
};

// White goes 60, 56, 48 and Black 60, 54, each losing the time used and gaining 1 s. Every
// take-back must bring back the pair that stood before the move, and replay the pair after it.
TEST_F(ShownClockedSession, TakeBackRestoresTheClocksOfThatMove) {
    playFor(seconds(5));
    playFor(seconds(7));
    const ClockTimes afterTwo = session.clock().times();
    playFor(seconds(9));
    EXPECT_EQ(session.clock().times(), (ClockTimes{seconds(48), seconds(54)}));
    // Black's thinking after the third move. It must vanish when that move is taken back, leaving
    // Black at 54 s.
    time.now += seconds(20);

    ASSERT_TRUE(session.takeBack());
    EXPECT_EQ(session.clock().times(), afterTwo);
    EXPECT_EQ(session.clock().running(), 1);
    ASSERT_TRUE(session.takeBack());
    ASSERT_TRUE(session.takeBack());
    EXPECT_EQ(session.clock().times(), (ClockTimes{seconds(60), seconds(60)})) << "the start";
    ASSERT_TRUE(session.replay());
    EXPECT_EQ(session.clock().times(), (ClockTimes{seconds(56), seconds(60)}));
    EXPECT_EQ(session.clock().running(), 2);
    time.now += seconds(3);
    EXPECT_EQ(session.clock().left(2), seconds(57));
}

// Holds are counted, so two of them need two releases before the clock runs again. The 5 s before
// the first hold are charged, the 100 s during it are not: 60 - 5 = 55.
TEST_F(ShownClockedSession, HeldClocksStand) {
    time.now += seconds(5);
    session.holdClock(true);
    session.holdClock(true);
    time.now += seconds(100);
    session.holdClock(false);
    EXPECT_EQ(session.clock().running(), 0) << "one hold is still on";
    session.holdClock(false);
    EXPECT_EQ(session.clock().running(), 1);
    EXPECT_EQ(session.clock().left(1), seconds(55));
}

TEST_F(ShownClockedSession, TheChoiceTakesEffectWithTheNextNewGame) {
    playFor(seconds(5));
    session.chooseTimeControl(std::nullopt);
    EXPECT_TRUE(session.clock().on()) << "the game under way keeps its clock";
    session.newGame(pkHuman, pkHuman);
    EXPECT_FALSE(session.clock().on());
    EXPECT_EQ(session.clock().running(), 0);
}

TEST_F(ShownClockedSession, TheFlagShowsTheVictoryOnTime) {
    struct VictoryView : NullView {
        // Stays -1 if the view is never told of a victory on time, which keeps that case apart
        // from picture 0.
        int onTime = -1;
        void showVictoryOnTime(int winnerPicture) override { onTime = winnerPicture; }
    } victory;
    // This test builds its own session, since the fixture's is tied to a view that records
    // nothing. Both read the same fake time, but only this one is checked.
    PlainWait plain;
    GameSession shown{victory, plain};
    shown.setTimeSource(time.source());
    shown.setLevel(0);
    shown.chooseTimeControl(TimeControl{seconds(60), {}, 0});
    shown.newGame(pkHuman, pkHuman);
    ASSERT_TRUE(shown.playPersonMove(shown.chooseComputerMove()));
    // White moved at once and keeps 60 s. Black's 60 s run out during these 61.
    time.now += seconds(61);
    ASSERT_TRUE(shown.checkFlag());
    EXPECT_EQ(victory.onTime, 0) << "White's man: Black's time is up";
    ASSERT_TRUE(shown.hasLastGame());
    // The flag has already started a new game, so the lost one is brought back. Its clocks must
    // stand as they did at its end, with Black at zero and neither running.
    ASSERT_TRUE(shown.reopenLastGame());
    EXPECT_EQ(shown.clock().times(), (ClockTimes{seconds(60), seconds(0)}));
    EXPECT_EQ(shown.clock().running(), 0);
    EXPECT_EQ(shown.resultText(), "Результат: 2-0 — победа белых");
}

} // namespace
} // namespace tolmira
