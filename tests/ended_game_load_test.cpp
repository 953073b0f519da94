// SPDX-License-Identifier: GPL-3.0-or-later
// A PDN game that ended, loaded to be studied: it stands at its last move with its result,
// no result window and no new game, and Save keeps what its file said while it stands so.
#include "recording_view.h"
#include "scratch_folder.h"
#include "session/game_files.h"
#include "session/game_session.h"
#include "session/search_wait.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace tolmira {
namespace {

class EndedGameLoad : public test::ScratchFolderTest {
protected:
    void click(const char* name) {
        const board::Square sq = *board::Square::fromName(name);
        session.pointerMoved(sq.col(), sq.row());
        session.pointerPressed(sq.col(), sq.row());
    }
    std::string board() const { return test::boardText(session.game().state()); }
    void load(const char* name, const std::string& text) {
        std::ofstream(path(name)) << text;
        view.clear();
        ASSERT_FALSE(session.load(path(name)));
    }

    test::RecordingView view;
    PlainWait wait;
    GameSession session{view, wait};
};

// A tournament game of two people that Black won on the board: White has no move left.
const std::string wonOnTheBoard = "[Event \"Кубок\"]\n[Date \"2026.05.01\"]\n"
                                  "[White \"Иванов\"]\n[Black \"Петров\"]\n[Result \"0-2\"]\n"
                                  "[SetUp \"1\"]\n[FEN \"W:Wg3:Bb6,e5\"]\n\n1. g3-f4 e5:g3 0-2\n";
// The same players, White resigned after Black's reply left it the capture d4:f6 alone.
const std::string resigned = "[Event \"Кубок\"]\n[Date \"2026.05.01\"]\n"
                             "[White \"Иванов\"]\n[Black \"Петров\"]\n[Result \"0-2\"]\n"
                             "[GameType \"25\"]\n\n1. c3-d4 f6-e5 0-2\n";

TEST_F(EndedGameLoad, StandsAtItsLastMoveWithItsResult) {
    const struct {
        const char* what;
        std::string text;
        const char* result; // on the status bar
        bool marked;        // the person to move has the pieces marked, to play on
        bool continues;     // a computer side with a move left waits for Continue
    } cases[] = {
        {"no move left", wonOnTheBoard, "Результат: 0-2 — победа чёрных", false, false},
        {"no move left, no result written", "[FEN \"W:Wa3,c3:Bb4\"]\n1. a3:c5 *\n",
         "Результат: 2-0 — победа белых", false, false},
        {"resigned with moves left", resigned, "Результат: 0-2 — победа чёрных", true, false},
        {"a draw agreed", "1. c3-d4 f6-e5 1/2-1/2\n", "Результат: 1/2-1/2 — ничья", true, false},
        {"the computer resigned", "[White \"Компьютер\"]\n1. c3-d4 f6-e5 0-1\n",
         "Результат: 0-1 — победа чёрных", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        load("game.pdn", c.text);
        const GameFileRead read = readGameFile(path("game.pdn"));
        ASSERT_TRUE(read.game) << read.error.en;
        const auto expectAtTheEnd = [&] {
            EXPECT_EQ(view.count("showVictory"), 0u);
            EXPECT_EQ(view.count("showDraw"), 0u);
            EXPECT_EQ(session.record().record().size(), read.game->record->size());
            EXPECT_EQ(session.record().current(), read.game->record->size());
            EXPECT_EQ(session.game().savedGame().board, read.game->position.board)
                << "no new game and nothing played";
            EXPECT_EQ(session.resultText(), c.result);
            bool marked = false;
            for (const Mark& m : session.game().state().marks)
                marked = marked || m.used;
            EXPECT_EQ(marked, c.marked);
            EXPECT_EQ(session.game().playStopped(), c.continues);
        };
        expectAtTheEnd();
        // Stepped back and forth, it comes back to its end as it was loaded.
        ASSERT_TRUE(session.takeBack());
        EXPECT_EQ(session.resultText(), "");
        ASSERT_TRUE(session.replay());
        expectAtTheEnd();
    }
}

// The Hint box finds no move to show in a game that ended without one.
TEST_F(EndedGameLoad, HintBoxLeavesAGameWithoutAMoveAlone) {
    load("won.pdn", wonOnTheBoard);
    const std::string before = board();
    session.hintBoxClicked(true);
    session.hintBoxClicked(false);
    EXPECT_EQ(view.count("showVictory"), 0u);
    EXPECT_EQ(board(), before);
    EXPECT_FALSE(session.resultText().empty());
}

// A resigned game goes on when the person to move plays from its last position; its result
// is then the game's as it stands.
TEST_F(EndedGameLoad, PlayedOnItIsAGameInProgress) {
    load("resigned.pdn", resigned);
    ASSERT_FALSE(session.resultText().empty());
    EXPECT_NE(session.pdnText().find("[Result \"0-2\"]"), std::string::npos);
    click("d4");
    click("f6");
    EXPECT_EQ(session.record().record().size(), 3u);
    EXPECT_EQ(session.resultText(), "");
    const std::string text = session.pdnText();
    EXPECT_NE(text.find("[Result \"*\"]"), std::string::npos) << text;
    EXPECT_NE(text.find("[White \"Игрок 1\"]"), std::string::npos) << text;
    EXPECT_NE(text.find("[Event \"Tolmira\"]"), std::string::npos) << text;
    EXPECT_NE(text.find("[Date \"" + pdnDate() + "\"]"), std::string::npos) << text;
}

// Save keeps the players, Event, Date and result of a game loaded and left as it was, a
// take-back and replay included; a take-back alone leaves a game in progress.
TEST_F(EndedGameLoad, SaveKeepsTheFilesTagsWhileTheGameIsUnchanged) {
    load("resigned.pdn", resigned);
    const std::string kept = "[Event \"Кубок\"]\n[Date \"2026.05.01\"]\n[White \"Иванов\"]\n"
                             "[Black \"Петров\"]\n[Result \"0-2\"]\n[GameType \"25\"]\n\n"
                             "1. c3-d4 f6-e5 0-2\n";
    EXPECT_EQ(session.pdnText(), kept);
    ASSERT_TRUE(session.takeBack());
    EXPECT_EQ(session.resultText(), "");
    EXPECT_NE(session.pdnText().find("[Result \"*\"]"), std::string::npos);
    ASSERT_TRUE(session.replay());
    EXPECT_EQ(session.pdnText(), kept);
    EXPECT_EQ(view.count("showVictory"), 0u);

    // Another game loaded over it keeps nothing of this one.
    load("plain.pdn", "1. c3-d4 *\n");
    EXPECT_NE(session.pdnText().find("[White \"Игрок 1\"]"), std::string::npos);
}

// A game this program wrote reads back and is written again byte for byte.
TEST_F(EndedGameLoad, OwnFileIsWrittenAgainAsItWas) {
    for (const char* text : {"[FEN \"W:Wc3:Bd4\"]\n1. c3:e5 *\n", "1. c3-d4 f6-e5 *\n"}) {
        load("game.pdn", text);
        const std::string written = session.pdnText();
        load("again.pdn", written);
        EXPECT_EQ(session.pdnText(), written);
    }
}

// A game file knows no result: one whose side to move has no move ends at once, as before.
TEST_F(EndedGameLoad, GameFileWithoutAMoveEndsAsBefore) {
    ASSERT_FALSE(saveGame(path("over.gam"), test::savedPosition("B:We5:B", pkHuman, pkHuman)));
    view.clear();
    ASSERT_FALSE(session.load(path("over.gam")));
    EXPECT_EQ(view.count("showVictory 0"), 1u);
    EXPECT_EQ(board(), test::startPosition());
    EXPECT_EQ(session.resultText(), "");
}

} // namespace
} // namespace tolmira
