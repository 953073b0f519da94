// SPDX-License-Identifier: GPL-3.0-or-later
// The player's archive: every game played in a session goes into it once, when it ends
// or is left with moves played; each is added on the archive's own thread without losing
// a game already there, and an archive that cannot take one is kept aside.
#include "record/pdn_reader.h"
#include "recording_view.h"
#include "scratch_folder.h"
#include "session/game_archive.h"
#include "session/game_session.h"
#include "session/search_wait.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace tolmira {
namespace {

// Public: the cases of a table play through it.
class PlayedGames : public ::testing::Test {
public:
    // Collects the PDN text the session hands out for a finished or abandoned game. The tests then
    // check both how many games were told and in which order.
    void SetUp() override {
        session.gamePlayed = [this](std::string pdn) { told.push_back(std::move(pdn)); };
    }
    // The pointer is moved onto the square before it is pressed there. The name must be a real
    // square, since the result of fromName is dereferenced unchecked.
    void click(const char* name) {
        const board::Square sq = *board::Square::fromName(name);
        session.pointerMoved(sq.col(), sq.row());
        session.pointerPressed(sq.col(), sq.row());
    }
    // A move takes two presses, the man first and its target second. A capture is given by its
    // landing square: c3 to e5 takes the man on d4.
    void move(const char* from, const char* to) {
        click(from);
        click(to);
    }
    // Sets the rules on each call, so the official rules chosen by the draw case do not carry over
    // into the next row. Both sides are persons, so no computer reply gets in between the moves of
    // a case.
    void start(const char* position, board::RuleSet rules = board::RuleSet::Tolmira) {
        session.setRules(rules);
        session.load(GameFromFile{test::savedPosition(position, pkHuman, pkHuman), std::nullopt});
    }

    // The view and the wait stand before the session because it is built from references to them.
    // Members are constructed in this order and destroyed in reverse.
    test::RecordingView view;
    PlainWait wait;
    GameSession session{view, wait};
    std::vector<std::string> told;
};

// Two persons play; every position leaves the side to move two moves or more, so that
// nothing is played by itself.
TEST_F(PlayedGames, EachGameIsToldOnceWhenItEndsOrIsLeftWithMovesPlayed) {
    // Each case gets the fixture as a parameter, because the table's lambdas capture nothing. An
    // empty result list means that no game may be told.
    const struct {
        const char* name;
        std::function<void(PlayedGames&)> play;
        std::vector<std::string> results; // one a game told
    } cases[] = {
        {"won: no move left", [](PlayedGames& t) { t.move("c3", "e5"); }, {"2-0"}},
        {"a draw",
         [](PlayedGames& t) {
             // The kings step out and back in four moves. The loaded position counts once, and two
             // rounds bring it back twice, so the eighth move makes the third occurrence and the
             // draw. The game replaced by this load had no moves and is not told.
             t.start("W:WKc1:BKf8", board::RuleSet::Russian);
             for (int i = 0; i < 2; ++i)
                 for (const auto& [from, to] :
                      {std::pair{"c1", "d2"}, {"f8", "e7"}, {"d2", "c1"}, {"e7", "f8"}})
                     t.move(from, to);
         },
         {"1-1"}},
        {"left by a new game",
         [](PlayedGames& t) {
             // Under the game's own rules White may leave the man on d4 uncaptured. The quiet move
             // keeps the game undecided, so leaving it gives the result "*".
             t.move("e3", "f4");
             t.session.newGame();
         },
         {"*"}},
        {"left by a load",
         [](PlayedGames& t) {
             t.move("e3", "f4");
             t.start("W:Wc3,e3:Bd4");
         },
         {"*"}},
        {"left by the close",
         [](PlayedGames& t) {
             t.move("e3", "f4");
             t.session.close();
         },
         {"*"}},
        {"a new game without a move", [](PlayedGames& t) { t.session.newGame(); }, {}},
        {"every move taken back",
         [](PlayedGames& t) {
             // With its only move taken back the game counts as unplayed, just like one in which
             // nobody moved.
             t.move("e3", "f4");
             t.session.takeBack();
             t.session.newGame();
         },
         {}},
        {"ended, then the new game after it left unplayed",
         [](PlayedGames& t) {
             // The capture leaves Black without a man, and the game is told at that moment. The
             // new game and the close that follow must not tell it again.
             t.move("c3", "e5");
             t.session.newGame();
             t.session.close();
         },
         {"2-0"}},
        {"brought back after its end and played on",
         [](PlayedGames& t) {
             // The finished game is told as 2-0, reopened, and its winning capture undone. A
             // different move makes it a game worth telling again, now as "*", so one session game
             // gives two entries.
             t.move("c3", "e5");
             t.session.reopenLastGame();
             t.session.takeBack();
             t.move("e3", "f4");
             t.session.newGame();
         },
         {"2-0", "*"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start("W:Wc3,e3:Bd4");
        // Cleared after the load, so that only what the case itself causes is counted.
        told.clear();
        c.play(*this);
        ASSERT_EQ(told.size(), c.results.size());
        for (std::size_t i = 0; i < told.size(); ++i) {
            EXPECT_NE(told[i].find("[Result \"" + c.results[i] + "\"]"), std::string::npos)
                << told[i];
            // The tag must carry the current date as pdnDate writes it, and the whole text must be
            // readable by the program's own reader.
            EXPECT_NE(told[i].find("[Date \"" + pdnDate() + "\"]"), std::string::npos);
            EXPECT_TRUE(readPdn(told[i], "told.pdn").game) << told[i];
        }
        // Leaves whatever game the case ended with and drops what that tells, so the next row
        // starts from an unplayed game.
        session.newGame();
        told.clear();
    }
}

// The archive names a computer side its own way; Save keeps its names.
TEST_F(PlayedGames, PlayersAreNamedAsTheArchiveAsks) {
    // Two separate callbacks name the players: this one serves the text that Save writes, the next
    // one the text told to the archive.
    session.playerName = [](int player, int kind) { return playerTag(player, kind); };
    session.playedPlayerName = [](int player, int kind) {
        return kind == pkComputer ? "Компьютер (Мастер)" : "Игрок " + std::to_string(player);
    };
    session.load(
        GameFromFile{test::savedPosition("W:Wc3,e3:Bd4", pkHuman, pkComputer), std::nullopt});
    move("e3", "f4");
    // Taken before the new game, which replaces the record that pdnText writes.
    const std::string saved = session.pdnText();
    session.newGame();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("[White \"Игрок 1\"]\n[Black \"Компьютер (Мастер)\"]"),
              std::string::npos)
        << told[0];
    EXPECT_NE(saved.find("[Black \"Компьютер\"]"), std::string::npos) << saved;
    // The archive's longer name must still be recognised as a computer side when the file is read
    // back; otherwise the game would continue with a person playing Black.
    const PdnReadResult read = readPdn(told[0], "my-games.pdn");
    ASSERT_TRUE(read.game);
    EXPECT_EQ(read.game->final.kind2, pkComputer) << "continued, the computer plays on";
}

class ArchiveFile : public test::ScratchFolderTest {
protected:
    // Returns the file's raw bytes as a string, so comparisons also catch changed line ends and
    // zero bytes.
    std::string text(const std::string& file) const {
        const test::Bytes bytes = read(file);
        return {bytes.begin(), bytes.end()};
    }
    // Each game ends with one newline. The archive puts one more between two games, which gives
    // the blank line that the expected texts spell out as an added "\n".
    const std::string first = "[Event \"1\"]\n\n1. c3-d4 *\n";
    const std::string second = "[Event \"2\"]\n\n1. e3-f4 *\n";
};

TEST_F(ArchiveFile, StartsInItsFolderAndAddsEachGameAtTheEnd) {
    const std::string name = path("data/tolmira/my-games.pdn");
    // The returned value is true when there is an error, so a false result means that the game was
    // written.
    ASSERT_FALSE(addToArchive(name, first));
    ASSERT_FALSE(addToArchive(name, second));
    EXPECT_EQ(text(name), first + "\n" + second);
}

TEST_F(ArchiveFile, ADamagedArchiveIsKeptAsideAndANewOneStarts) {
    // The binary row gives its length, 15, because a plain C string would end at the first zero
    // byte: 12 characters with the newline, then three zeros. In the other row a game added at the
    // end would fall inside the open comment.
    const struct {
        const char* name;
        std::string bytes;
    } damaged[] = {
        {"binary bytes", std::string("[Event \"1\"]\n\0\0\0", 15)},
        {"a comment left open", "[Event \"1\"]\n1. c3-d4 {cut off"},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.name);
        // Starts each row with an empty folder, since the count below expects just the new archive
        // and the one kept aside.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        const std::string name = path("my-games.pdn");
        write(name, test::Bytes(d.bytes.begin(), d.bytes.end()));
        ASSERT_FALSE(addToArchive(name, second));
        EXPECT_EQ(text(name), second);
        const std::vector<std::string> files = filesInDir();
        ASSERT_EQ(files.size(), 2u);
        EXPECT_EQ(files[0], "my-games.pdn");
        ASSERT_TRUE(files[1].starts_with("my-games.pdn.damaged-")) << files[1];
        // The time in the name differs from run to run, so only its length is compared with the
        // pattern.
        EXPECT_EQ(files[1].size(), std::string("my-games.pdn.damaged-YYYYMMDD-HHMMSS").size());
        EXPECT_EQ(text(path(files[1])), d.bytes) << "kept byte for byte";
    }
}

TEST_F(ArchiveFile, AnArchiveThatCannotBeReadIsNotWrittenOver) {
    const std::string name = path("my-games.pdn");
    // A folder under the archive's name makes reading fail. The call must report an error and
    // leave the folder in place, not move it aside like a damaged file.
    std::filesystem::create_directory(name);
    EXPECT_TRUE(addToArchive(name, first));
    EXPECT_TRUE(std::filesystem::is_directory(name));
}

// Adding returns at once; the games are written on the archive's thread, in their order,
// and those still queued are written before the archive goes.
TEST_F(ArchiveFile, GamesAreWrittenOffTheCallersThreadInOrder) {
    const std::string name = path("my-games.pdn");
    // Filled on the archive's thread and read here only after the archive is destroyed, so it
    // needs no lock.
    std::vector<std::thread::id> writers;
    // Atomic because this thread clears it while the archive's thread spins on it.
    std::atomic<bool> hold{true};
    {
        GameArchive archive(name);
        // Runs after a write and keeps the archive's thread busy until hold is cleared. If add
        // waited for its write, the first add would never return and the test would hang.
        archive.written = [&](const std::optional<FileError>& error) {
            EXPECT_FALSE(error);
            writers.push_back(std::this_thread::get_id());
            while (hold)
                std::this_thread::yield();
        };
        archive.add(first);
        archive.add(second);
        // The first write waits for this thread: the adds did not.
        hold = false;
    }
    // The closing brace above destroyed the archive, which had to finish its queue first. Both
    // games are therefore in the file by now.
    EXPECT_EQ(text(name), first + "\n" + second);
    ASSERT_EQ(writers.size(), 2u);
    EXPECT_NE(writers[0], std::this_thread::get_id());
}

} // namespace
} // namespace tolmira
