// SPDX-License-Identifier: GPL-3.0-or-later
// Play under the official rules: compulsory capture, landings chosen by click, taken pieces
// that leave only when the move ends, a man crowned on the way, the beginner level, Save
// in the middle of a capture, and the draws the rules declare.
#include "board/move_generator.h"
#include "board/notation.h"
#include "recording_view.h"
#include "rules/board_position.h"
#include "rules/texts.h"
#include "session/game_session.h"
#include "session/search_wait.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolmira {
namespace {

constexpr auto russian = board::RuleSet::Russian;

struct Click {
    int col, row;
};

Click at(const char* name) {
    const board::Square sq = *board::Square::fromName(name);
    return {sq.col(), sq.row()};
}

// A session under the official rules that a recording view shows; a person plays both
// sides unless told otherwise.
class OfficialPlay : public ::testing::Test {
protected:
    void SetUp() override { session.setRules(russian); }

    // The position, with its play started as Load starts it.
    void load(const char* text, int kind1 = pkHuman, int kind2 = pkHuman) {
        session.load(GameFromFile{test::savedPosition(text, kind1, kind2), std::nullopt});
    }
    void click(const char* square) {
        const Click c = at(square);
        session.pointerMoved(c.col, c.row);
        session.pointerPressed(c.col, c.row);
    }
    std::uint8_t pieceAt(const char* square) const {
        const Click c = at(square);
        return session.game().state().at(c.col, c.row);
    }
    std::string board() const { return test::boardText(session.game().state()); }

    test::RecordingView view;
    PlainWait wait;
    GameSession session{view, wait};
};

// A side with one move has it played by itself, so the positions below leave the side
// to move at least two.
TEST_F(OfficialPlay, APlainMoveIsRefusedWhileACaptureIsDue) {
    load("W:Wc3,e3,g3:Bd4,a7,h8");
    ASSERT_EQ(session.rules(), russian);
    const std::string before = board();
    click("g3");
    EXPECT_EQ(view.callsStartingWith("setStatus 3").back(),
              std::string("setStatus 3 ") + texts::captureDue);
    click("h4");
    EXPECT_EQ(board(), before) << "the man on g3 may not step";
    EXPECT_FALSE(session.playPersonMove({{7, 2, 8, 3}}));
    click("c3");
    click("e5");
    EXPECT_EQ(pieceAt("d4"), pcEmpty);
    EXPECT_EQ(pieceAt("e5"), pcMan1);
    EXPECT_EQ(view.callsStartingWith("setStatus 3").back(), "setStatus 3 Ходит Игрок 2");
}

TEST_F(OfficialPlay, TakenPiecesStayUntilTheMoveEnds) {
    load("W:Wa1,c3:Bd4,d6,f6,a7,b8");
    click("c3");
    click("e5");
    // Two ways on: the person chooses, and d4 is still on the board, shown as taken.
    const GameState& s = session.game().state();
    EXPECT_EQ(s.selectionState, selCapturing);
    EXPECT_EQ(pieceAt("d4"), pcMan2);
    EXPECT_EQ(s.takenPieces, board::Square::fromName("d4")->bit());
    EXPECT_EQ(s.score[1], 0);
    click("h4"); // no landing: nothing happens
    EXPECT_EQ(s.selectionState, selCapturing);
    click("g7");
    EXPECT_EQ(pieceAt("d4"), pcEmpty);
    EXPECT_EQ(pieceAt("f6"), pcEmpty);
    EXPECT_EQ(pieceAt("d6"), pcMan2);
    EXPECT_EQ(s.takenPieces, 0u);
    EXPECT_EQ(s.score[1], 2);
}

TEST_F(OfficialPlay, AKingLandsWhereTheClickSaysBeyondThePiece) {
    load("W:Wa5,Ka1:Ba7,c3,h8");
    click("a1");
    click("f6");
    EXPECT_EQ(board(), "B:Wa5,Kf6:Ba7,h8");
    ASSERT_EQ(session.record().record().size(), 1u);
    EXPECT_EQ(session.record().record().move(0).landings.front().takenAt,
              board::Square::fromName("c3"));
    // Take-back puts the piece taken from afar back where it stood.
    EXPECT_TRUE(session.takeBack());
    EXPECT_EQ(board(), "W:WKa1,a5:Ba7,c3,h8");
}

TEST_F(OfficialPlay, AnOnlyMoveIsPlayedWholeByItself) {
    // The king must land on e5, the one square it goes on capturing from; then Black's
    // only move follows.
    load("W:WKa1:Bc3,g3,h8");
    EXPECT_EQ(board(), "W:WKh2:Bg7");
    const RecordedMove move = session.record().record().move(0);
    EXPECT_EQ(move.mover, Mover::PersonForced);
    EXPECT_EQ(move.landings.size(), 2u);
}

TEST_F(OfficialPlay, AManCrownedOnTheWayCapturesOnAsAKing) {
    load("W:Wb6,a3:Bc7,g5,a7");
    const RecordedMove move = session.record().record().move(0);
    EXPECT_TRUE(move.crowned);
    ASSERT_EQ(move.landings.size(), 2u) << "crowned on d8, then a king's capture from afar";
    EXPECT_EQ(move.landings.back().square, board::Square::fromName("h4"));
    EXPECT_EQ(pieceAt("h4"), pcKing1);
}

TEST_F(OfficialPlay, SaveInTheMiddleOfACaptureKeepsThePositionBeforeIt) {
    load("W:Wc3:Bd4,d6,f6,a7,h8");
    const SavedGame before = session.game().savedGame();
    click("c3");
    click("e5");
    const SavedGame during = session.game().savedGame();
    EXPECT_EQ(during.board, before.board);
    EXPECT_EQ(during.currentPlayer, 1);
    EXPECT_EQ(during.inCapture, 0);
    EXPECT_EQ(during.selectionState, selNone);
}

TEST_F(OfficialPlay, TheBeginnerCapturesWhenItMust) {
    session.setLevel(0);
    load("W:Wc3,g3:Bd4,a7,h8", pkComputer, pkHuman);
    ASSERT_FALSE(session.record().record().empty());
    EXPECT_EQ(session.record().record().move(0).captures(), 1);
}

TEST_F(OfficialPlay, ThirdRepetitionEndsTheGameInADraw) {
    load("W:WKc1:BKf8");
    const std::vector<std::pair<const char*, const char*>> shuffle{
        {"c1", "d2"}, {"f8", "e7"}, {"d2", "c1"}, {"e7", "f8"}};
    for (int round = 0; round < 2; ++round)
        for (const auto& [from, to] : shuffle) {
            click(from);
            click(to);
        }
    const std::vector<std::string> draws = view.callsStartingWith("showDraw");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws.front(), std::string("showDraw ") + texts::drawRepetition);
    EXPECT_EQ(board(), test::startPosition()) << "a new game follows";
    EXPECT_EQ(session.record().record().size(), 0u);
}

TEST(OfficialSession, DrawReasonFollowsTheRecord) {
    GameSession session;
    session.setRules(russian);
    session.setUp(test::savedPosition("W:WKc1:BKf8", pkComputer, pkComputer));
    const auto play = [&](const char* from, const char* to) {
        const board::Square a = *board::Square::fromName(from), b = *board::Square::fromName(to);
        session.playMove({{a.col(), a.row(), b.col(), b.row()}});
    };
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(session.drawReason());
        play("c1", "d2");
        play("f8", "e7");
        play("d2", "c1");
        play("e7", "f8");
    }
    EXPECT_EQ(session.drawReason(), board::DrawReason::Repetition);
    // Under the game's own rules the same moves draw nothing.
    GameSession ownRules;
    ownRules.setUp(test::savedPosition("W:WKc1:BKf8", pkComputer, pkComputer));
    EXPECT_FALSE(ownRules.drawReason());
}

} // namespace
} // namespace tolmira
