// SPDX-License-Identifier: GPL-3.0-or-later
// The game's record as the turn flow fills it, and take-back and replay against it.
#include "computer/standard_computer.h"
#include "record/record_keeper.h"
#include "recording_view.h"
#include "session/game_session.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace tolmira {
namespace {

// What the screen shows outside the board, folded from the view's calls.
std::string screenOf(const test::RecordingView& view) {
    std::map<std::string, std::string> last;
    for (const std::string& call : view.calls()) {
        const std::size_t space = call.find(' ');
        std::string key = call.substr(0, space);
        if (key == "setStatus" || key == "showKindPicture")
            key = call.substr(0, space + 2);
        if (key != "repaintCell" && key != "repaintBoard" && key != "animateMove" &&
            key != "waitMs")
            last[key] = call;
    }
    std::string out;
    for (const auto& [key, call] : last)
        out += call + "\n";
    return out;
}

// The state and the screen at a moment; a pointer row left over after the pointer left
// the board means nothing and is not compared.
std::string snapshot(const Game& game, const test::RecordingView& view) {
    GameState s = game.state();
    if (s.hoverCol == 0)
        s.hoverRow = 0;
    return test::stateText(s) + screenOf(view);
}

class TakeBack : public ::testing::Test {
protected:
    void click(int col, int row) {
        game.pointerMoved(col, row);
        game.pointerPressed(col, row);
    }
    // Load as the window does it, after the new game it starts with.
    void load(const SavedGame& saved) {
        game.newGame();
        game.loadSavedGame(saved);
    }
    void move(int fromCol, int fromRow, int toCol, int toRow) {
        click(fromCol, fromRow);
        click(toCol, toRow);
    }
    std::vector<std::string> moves() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < keeper.record().size(); ++i) {
            const RecordedMove m = keeper.record().move(i);
            const char* who = m.mover == Mover::Computer ? "c"
                              : m.mover == Mover::Person ? "p"
                                                         : "f";
            out.push_back(std::to_string(m.side) + who + " " +
                          board::moveText(m.written(), board::SquareNaming::Labels));
        }
        return out;
    }

    test::RecordingView view;
    StandardComputer computer;
    Game game{view, computer};
    RecordKeeper keeper{game};
};

TEST_F(TakeBack, RecordFollowsPersonAndComputer) {
    game.newGame();
    move(3, 2, 4, 3);
    EXPECT_EQ(moves(), (std::vector<std::string>{"1p F3-E4", "2c C4-D5"}));
    EXPECT_EQ(keeper.current(), 2u);
    EXPECT_FALSE(keeper.record().lastOpen());
}

// Each row: the kinds, some decisions (pairs of squares clicked by the side to move), then
// take-backs. At every decision the whole state and screen are noted; a take-back must
// bring back the one it returns to, and replay must bring the later ones back in turn.
struct DecisionCase {
    const char* name;
    int kind1, kind2;
    bool hint;
    std::vector<std::array<int, 4>> decisions;
    std::size_t movesPerDecision; // moves one take-back undoes
};

// Test logs name a case by its name, not by its bytes.
void PrintTo(const DecisionCase& c, std::ostream* out) {
    *out << c.name;
}

class TakeBackDecisions : public TakeBack, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(TakeBackDecisions, RestoresEachDecisionExactly) {
    const DecisionCase& c = GetParam();
    view.hintTicked = c.hint;
    game.newGame();
    test::stateOf(game).chosenKind = test::stateOf(game).activeKind = {0, c.kind1, c.kind2};
    std::vector<std::string> seen{snapshot(game, view)};
    for (const auto& d : c.decisions) {
        move(d[0], d[1], d[2], d[3]);
        seen.push_back(snapshot(game, view));
    }
    ASSERT_EQ(keeper.record().size(), c.decisions.size() * c.movesPerDecision);
    const std::vector<std::string> played = moves();

    for (std::size_t i = seen.size() - 1; i-- > 0;) {
        ASSERT_TRUE(keeper.canTakeBack()) << "back to decision " << i;
        EXPECT_TRUE(keeper.takeBack());
        EXPECT_EQ(snapshot(game, view), seen[i]) << "back to decision " << i;
        EXPECT_EQ(keeper.current(), i * c.movesPerDecision);
    }
    EXPECT_FALSE(keeper.canTakeBack());
    for (std::size_t i = 1; i < seen.size(); ++i) {
        ASSERT_TRUE(keeper.replay()) << "forward to decision " << i;
        EXPECT_EQ(snapshot(game, view), seen[i]) << "forward to decision " << i;
    }
    EXPECT_FALSE(keeper.canReplay());
    EXPECT_EQ(moves(), played);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TakeBackDecisions,
    ::testing::Values(DecisionCase{"PersonAgainstComputer",
                                   pkHuman,
                                   pkComputer,
                                   false,
                                   {{3, 2, 4, 3}, {1, 2, 2, 3}, {5, 2, 6, 3}},
                                   2},
                      DecisionCase{"WithTheHintShown",
                                   pkHuman,
                                   pkComputer,
                                   true,
                                   {{3, 2, 4, 3}, {1, 2, 2, 3}, {5, 2, 6, 3}},
                                   2},
                      DecisionCase{"TwoPersons",
                                   pkHuman,
                                   pkHuman,
                                   false,
                                   {{3, 2, 4, 3}, {6, 5, 5, 4}, {4, 3, 6, 5}, {7, 6, 5, 4}},
                                   1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(TakeBack, CapturePromotionAndKingTakenComeBack) {
    // Player 1's man takes two pieces, a king among them, and is crowned on the far row.
    const SavedGame start = test::savedPosition("W:Wa1,b4:Bc5,Ke7,h8", pkHuman, pkHuman);
    load(start);
    const std::string before = snapshot(game, view);
    move(2, 3, 4, 5); // the second capture is the only way on and is made at once
    ASSERT_EQ(moves(), (std::vector<std::string>{"1p E2:C4:A6", "2f A8-B7"}));
    EXPECT_EQ(game.state().at(6, 7), pcKing1);
    EXPECT_EQ(game.state().score[1], 2);
    const std::string after = snapshot(game, view);

    ASSERT_TRUE(keeper.takeBack());
    EXPECT_EQ(snapshot(game, view), before);
    ASSERT_TRUE(keeper.replay());
    EXPECT_EQ(snapshot(game, view), after);
}

TEST_F(TakeBack, CaptureUnderWayIsUndoneAndNotReplayed) {
    const SavedGame start = test::savedPosition("W:Wb4:Bc5,e5,c7,h8", pkHuman, pkHuman);
    load(start);
    const std::string before = snapshot(game, view);
    move(2, 3, 4, 5); // two ways on from here: the person must choose
    ASSERT_TRUE(keeper.record().lastOpen());
    ASSERT_TRUE(keeper.takeBack());
    EXPECT_EQ(snapshot(game, view), before);
    EXPECT_TRUE(keeper.record().empty());
    EXPECT_FALSE(keeper.canReplay());
}

TEST_F(TakeBack, LoadedCaptureUnderWayIsThePartialFirstMove) {
    SavedGame start = test::savedPosition("B:Wc3,c5,f2:Bd6", pkHuman, pkHuman);
    // Player 2 took a piece landing on (4, 5) and may go on over (3, 4).
    start.inCapture = 1;
    start.selectionState = 2;
    start.selectedCol = 4;
    start.selectedRow = 5;
    load(start);
    const std::string before = snapshot(game, view);
    click(2, 3);
    click(4, 1);
    ASSERT_EQ(moves().size(), 1u);
    const RecordedMove first = keeper.record().move(0);
    EXPECT_TRUE(first.fromCapture);
    EXPECT_EQ(board::moveText(first.written(), board::SquareNaming::Labels), "C4:E2:G4");

    ASSERT_TRUE(keeper.takeBack());
    EXPECT_EQ(snapshot(game, view), before);
    ASSERT_TRUE(keeper.replay());
    EXPECT_EQ(game.state().score[2], 2);
    EXPECT_EQ(game.state().currentPlayer, 1);
}

TEST_F(TakeBack, NewMoveDiscardsWhatCouldBeReplayed) {
    game.newGame();
    move(3, 2, 4, 3);
    move(1, 2, 2, 3);
    ASSERT_TRUE(keeper.takeBack());
    EXPECT_EQ(keeper.record().size(), 4u);
    EXPECT_TRUE(keeper.canReplay());
    move(5, 2, 6, 3);
    EXPECT_FALSE(keeper.canReplay());
    ASSERT_EQ(keeper.record().size(), 4u);
    EXPECT_EQ(moves()[2], "1p F5-E6");
}

TEST_F(TakeBack, OnlyMoveOfThePersonIsNoDecision) {
    // Player 2's one man has a single move after player 1's reply: it is played at once,
    // so a take-back goes back past it to player 1's choice.
    const SavedGame start = test::savedPosition("W:Wa1,c1:Bh8", pkHuman, pkHuman);
    load(start);
    const std::string before = snapshot(game, view);
    move(1, 0, 2, 1);
    ASSERT_EQ(moves(), (std::vector<std::string>{"1p H1-G2", "2f A8-B7"}));
    ASSERT_TRUE(keeper.takeBack());
    EXPECT_EQ(snapshot(game, view), before);
}

TEST_F(TakeBack, RefusedWhileAMoveIsCarriedOut) {
    game.newGame();
    bool duringSlide = true, duringPause = true;
    view.duringNextAnimation = [&] {
        duringSlide = keeper.canTakeBack() || keeper.takeBack();
        view.duringNextWait = [&] { duringPause = keeper.canTakeBack() || keeper.takeBack(); };
    };
    move(3, 2, 4, 3);
    EXPECT_FALSE(duringSlide);
    EXPECT_FALSE(duringPause);
    EXPECT_EQ(keeper.record().size(), 2u);
    EXPECT_TRUE(keeper.canTakeBack());
}

TEST_F(TakeBack, TwoComputerSidesOnlyWhileStopped) {
    game.newGame();
    test::stateOf(game).chosenKind = {0, pkComputer, pkComputer};
    view.interruptAnswers = {true};
    // Esc during the fourth move's pause; play stops when that move is done.
    int waits = 0;
    std::function<void()> pressEscLater = [&] {
        if (++waits == 4)
            game.escapePressed();
        else
            view.duringNextWait = pressEscLater;
        EXPECT_FALSE(keeper.canTakeBack());
    };
    view.duringNextWait = pressEscLater;
    game.resetKinds();
    test::stateOf(game).chosenKind = test::stateOf(game).activeKind = {0, pkComputer, pkComputer};
    game.continuePlay();
    ASSERT_TRUE(game.playStopped());
    ASSERT_EQ(keeper.record().size(), 4u);

    view.clear();
    ASSERT_TRUE(keeper.takeBack());
    EXPECT_EQ(keeper.current(), 3u);
    EXPECT_EQ(game.state().board, keeper.positionAfter(3).board);
    EXPECT_EQ(game.state().currentPlayer, 2);
    EXPECT_EQ(view.count("waitMs"), 0u) << "nothing is played while stopped";
    EXPECT_EQ(view.count("setContinueVisible"), 0u);
    ASSERT_TRUE(keeper.replay());
    EXPECT_EQ(keeper.current(), 4u);
    EXPECT_EQ(game.state().board, keeper.positionAfter(4).board);
    EXPECT_FALSE(keeper.canReplay());
}

// Undo and replay of every move of long computer games, captures, crowning and kings
// taken included, give the positions the game went through.
// A king of the official rules lands further than right behind the piece it takes: the
// record keeps where that piece stood, and only then.
TEST(GameRecordPositions, KeepWhereALongCaptureTookItsPieces) {
    const auto square = [](const char* name) { return *board::Square::fromName(name); };
    const SavedGame start = test::savedPosition("W:WKa1:Bc3,f4,Kg5");
    GameRecord record;
    record.start(start);
    record.addStep(1, Mover::Person, square("a1"), square("e5"), pcMan2, false, square("c3"));
    record.addStep(1, Mover::Person, square("e5"), square("g3"), pcMan2, false, square("f4"));
    record.endMove();
    const RecordedMove move = record.move(0);
    ASSERT_EQ(move.landings.size(), 2u);
    EXPECT_EQ(move.landings[0].takenAt, square("c3"));
    EXPECT_FALSE(move.landings[1].takenAt) << "right before its landing, as the game takes";

    SavedGame after = start;
    GameRecord::apply(move, after);
    EXPECT_EQ(after.board, test::savedPosition("B:WKg3:BKg5").board);
    EXPECT_EQ(after.score1, start.score1 + 2);
    GameRecord::undo(move, after);
    EXPECT_EQ(after.board, start.board);
    EXPECT_EQ(after.score1, start.score1);
    EXPECT_EQ(after.currentPlayer, 1);
}

TEST(GameRecordPositions, UndoAndApplyFollowLongGames) {
    for (int seed : {0, 1, 2}) {
        GameSession session;
        session.newGame();
        session.setKinds(pkComputer, pkComputer);
        const Game& game = session.game();
        const RecordKeeper& keeper = session.record();
        // A few opening moves that differ by seed, so that the games differ.
        for (int i = 0; i < seed; ++i)
            session.playComputerMove();
        std::vector<SavedGame> seen{game.savedGame()};
        const std::size_t first = keeper.record().size();
        while (seen.size() < 300 && session.playComputerMove())
            seen.push_back(game.savedGame());
        ASSERT_GT(seen.size(), 40u) << "a real game, captures and crowning included";
        ASSERT_EQ(keeper.record().size(), first + seen.size() - 1);
        SavedGame p = seen.back();
        for (std::size_t k = seen.size() - 1; k-- > 0;) {
            GameRecord::undo(keeper.record().move(first + k), p);
            ASSERT_EQ(p.board, seen[k].board) << "seed " << seed << " move " << k;
            ASSERT_EQ(p.score1, seen[k].score1);
            ASSERT_EQ(p.score2, seen[k].score2);
            ASSERT_EQ(p.currentPlayer, seen[k].currentPlayer);
        }
        EXPECT_EQ(keeper.positionAfter(keeper.record().size()).board, seen.back().board);
    }
}

} // namespace
} // namespace tolmira
