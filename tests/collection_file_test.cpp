// SPDX-License-Identifier: GPL-3.0-or-later
// A game written into a PDN collection: added at its end or put in place of one of its
// games, every byte outside the game written kept, and a file that changed since it was
// read, or that is no collection, refused untouched.
#include "record/collection_file.h"
#include "record/pdn_collection.h"
#include "record/pdn_reader.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tolmira {
namespace {

// Checks first the functions that work on a collection's text, then those that change a file on
// disk. The text functions decide whether a text can take a game, where its last game starts and
// what the text becomes after a game is added or replaced. The file functions return an error, or
// nothing on success. They compare the file's state with the one noted when it was read, so a
// caller must take a fresh state, or use the place updated by a write, before writing again.
const std::string game = "[Event \"New\"]\n[Result \"*\"]\n\n1. c3-d4 *\n";
const std::string gameCrLf = "[Event \"New\"]\r\n[Result \"*\"]\r\n\r\n1. c3-d4 *\r\n";

TEST(CollectionText, AGameAddedIsPartedByOneBlankLine) {
    // Just enough line ends are added to reach one blank line: two after "*", one after "*\n",
    // none after "*\n\n". An empty file gets none, and blank lines already there stay.
    const struct {
        const char* name;
        std::string before, after;
    } cases[] = {
        {"empty file", "", game},
        {"ends with its line", "1. c3-d4 *\n", "1. c3-d4 *\n\n" + game},
        {"ends inside its line", "1. c3-d4 *", "1. c3-d4 *\n\n" + game},
        {"ends with a blank line", "1. c3-d4 *\n\n", "1. c3-d4 *\n\n" + game},
        {"more blank lines kept", "1. c3-d4 *\n\n\n", "1. c3-d4 *\n\n\n" + game},
        {"CR LF line ends", "[Event \"A\"]\r\n1. c3-d4 *\r\n",
         "[Event \"A\"]\r\n1. c3-d4 *\r\n\r\n" + gameCrLf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withGameAdded(c.before, game), c.after);
    }
    // A file in the Windows Cyrillic code page gets the game's letters in it too; a sign
    // the page lacks becomes "?".
    const std::string windows = "[White \"\xC8\xE2\xE0\xED\xEE\xE2\"]\n*\n";
    // The expected bytes are the Windows-1251 codes: A8 for the first letter of the name and 97
    // for the dash. The chess king has no code there and becomes the question mark.
    EXPECT_EQ(withGameAdded(windows, "[Black \"Ёлкин — ♔\"]\n*\n"),
              windows + "\n[Black \"\xA8\xEB\xEA\xE8\xED \x97 ?\"]\n*\n");
    // Non-Latin letters alone must not switch the encoding: a UTF-8 file gets the new game in
    // UTF-8.
    const std::string utf8 = "[White \"Иванов\"]\n*\n";
    EXPECT_EQ(withGameAdded(utf8, "[Black \"Ёлкин\"]\n*\n"), utf8 + "\n[Black \"Ёлкин\"]\n*\n");
}

TEST(CollectionText, AGameReplacedLeavesEveryOtherByte) {
    const std::string first = "[Event \"A\"]\n\n1. c3-d4 *\n";
    const std::string second = "[Event \"B\"]\n\n1. e3-f4 2-0\n";
    const std::string third = "[Event \"C\"]\n\n1. g3-h4 0-2";
    // One blank line after the first game, two after the second and no line end after the third,
    // so each way of joining appears once.
    const std::string text = first + "\n" + second + "\n\n" + third;
    const std::string newGame = "[Event \"New\"]\n\n1. a3-b4 *";
    // Written without its line end so that the last case can expect none; the call below adds one
    // in every case.
    const struct {
        const char* name;
        // The first game is 24 bytes long and a blank line follows, so the second starts at 25,
        // which is first.size() + 1. Its length may or may not take in its line end; the result is
        // the same, with the line end neither lost nor doubled.
        std::size_t offset, length;
        std::string after;
    } cases[] = {
        {"first, with its line end", 0, first.size(),
         newGame + "\n" + "\n" + second + "\n\n" + third},
        {"middle, with its line end", first.size() + 1, second.size(),
         first + "\n" + newGame + "\n" + "\n\n" + third},
        {"middle, without its line end", first.size() + 1, second.size() - 1,
         first + "\n" + newGame + "\n" + "\n\n" + third},
        {"last, the file without a line end", text.size() - third.size(), third.size(),
         first + "\n" + second + "\n\n" + newGame},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withGameReplaced(text, c.offset, c.length, newGame + "\n"), c.after);
    }
    // The game takes the file's CR LF line ends.
    EXPECT_EQ(withGameReplaced("1. c3-d4 *\r\n\r\n1. e3-f4 *\r\n", 14, 12, "[Event \"N\"]\n*\n"),
              "1. c3-d4 *\r\n\r\n[Event \"N\"]\r\n*\r\n");
}

// An offset is expected in bytes from the start of the file. Each of the three games takes 12
// bytes of tag, 11 of moves and 1 for the blank line, so the third starts at 48.
TEST(CollectionText, WhatTakesAGameAndWhereTheLastGameStarts) {
    const struct {
        const char* name;
        std::string text;
        bool accepts;
        // Checked for accepted texts alone, so its value means nothing in the refused cases.
        std::size_t lastGame;
    } cases[] = {
        {"empty", "", true, 0},
        {"one game", "[Event \"A\"]\n1. c3-d4 *\n", true, 0},
        {"three games",
         "[Event \"A\"]\n1. c3-d4 *\n\n[Event \"B\"]\n1. c3-d4 *\n\n[Event \"C\"]\n*", true, 48},
        {"games without tags stay one", "1. c3-d4 *\n1. e3-f4 *\n", true, 0},
        {"a bracket in a comment starts nothing", "[Event \"A\"]\n1. c3-d4 {\n[x]} *\n", true, 0},
        {"a bracket in a tag's value", "[Event \"A]\"]\n1. c3-d4 *\n\n[Event \"B\"]\n*", true, 25},
        {"an escaped line first", "% made by hand\n[Event \"A\"]\n*\n", true, 15},
        {"a byte order mark", "\xEF\xBB\xBF[Event \"A\"]\n*\n", true, 3},
        {"Windows Cyrillic letters", "[White \"\xC8\xE2\xE0\xED\xEE\xE2\"]\n*\n", true, 0},
        {"binary bytes", std::string("[Event \"A\"]\n\0\1*", 15), false, 0},
        {"plain words", "Dear diary\n", false, 0},
        {"a comment left open", "[Event \"A\"]\n1. c3-d4 {the end\n", false, 0},
        {"a variation left open", "[Event \"A\"]\n1. c3-d4 (1. e3-f4\n", false, 0},
        {"a tag left open", "[Event \"A\"]\n*\n\n[Event \"B", false, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(acceptsGames(c.text), c.accepts);
        // The last game is asked for just where the text is a collection; open comments,
        // variations and tags leave no certain place for another game.
        if (c.accepts) {
            EXPECT_EQ(lastGameOffset(c.text), c.lastGame);
        }
    }
}

// Files are written and read as raw bytes, so CR LF ends, zero bytes and letters of either
// encoding can be compared exactly.
class CollectionFile : public test::ScratchFolderTest {
protected:
    void put(const std::string& file, const std::string& text) const {
        write(file, test::Bytes(text.begin(), text.end()));
    }
    std::string text(const std::string& file) const {
        const test::Bytes bytes = read(file);
        return {bytes.begin(), bytes.end()};
    }
};

TEST_F(CollectionFile, AddsAndReplacesInTheFileItself) {
    const std::string name = path("club.pdn");
    const std::string old = "[Event \"A\"]\r\n\r\n1. c3-d4 *\r\n";
    put(name, old);
    // A returned error counts as true, so false means that the game was written.
    ASSERT_FALSE(appendGame(name, game));
    // Both the blank line and the added game take the CR LF ends of the file, although the game
    // was given with plain ones.
    EXPECT_EQ(text(name), old + "\r\n" + gameCrLf);
    const PdnReadResult first = loadPdn(name);
    ASSERT_TRUE(first.game) << first.error.en;
    EXPECT_EQ(first.game->event, "A");

    // Taken after the append, because that write changed the file and an earlier state would be
    // refused.
    const std::optional<FileState> stamp = fileState(name);
    ASSERT_TRUE(stamp);
    // The range covers the first game with its line end but not the blank line after it, which
    // therefore still parts the two games below.
    ASSERT_FALSE(replaceGame(name, *stamp, 0, old.size(), "[Event \"B\"]\n*\n"));
    EXPECT_EQ(text(name), "[Event \"B\"]\r\n*\r\n\r\n" + gameCrLf);
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"club.pdn"}) << "no temporary left";
}

TEST_F(CollectionFile, RefusesAFileChangedOrNoCollectionAndLeavesIt) {
    const std::string name = path("club.pdn");
    put(name, "[Event \"A\"]\n*\n");
    const FileState stamp = *fileState(name);
    put(name, "[Event \"A2\"]\n*\n");
    const FileState changed = *fileState(name);
    // The refusals below prove something only if the two states really differ.
    ASSERT_NE(stamp, changed);

    // Offset 0 and length 14 fitted the text first written; the old state alone must be enough to
    // refuse the write.
    const auto error = replaceGame(name, stamp, 0, 14, game);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ru,
              "Файл «club.pdn» изменился после того, как был прочитан; партия в него не записана.");
    // Appending takes a state too, and then refuses a changed file just as replacing does.
    EXPECT_TRUE(appendGame(name, game, stamp));
    EXPECT_EQ(text(name), "[Event \"A2\"]\n*\n");

    // The state is current this time, but 10 + 100 lies past the end of a 15-byte file, so the
    // range is checked separately.
    const auto outside = replaceGame(name, changed, 10, 100, game);
    ASSERT_TRUE(outside);
    EXPECT_NE(outside->en.find("no game where it was"), std::string::npos);

    const struct {
        const char* name;
        // The picture's length is given explicitly because its bytes include zeros, which would
        // otherwise end the string early.
        std::string bytes;
        std::string ru;
    } refused[] = {
        {"picture.pdn", std::string("\x89PNG\r\n\x1a\n\0\0", 10),
         "Файл «picture.pdn» — не сборник партий PDN; партия в него не записана."},
        {"open.pdn", "[Event \"A\"]\n1. c3-d4 {unfinished",
         "Файл «open.pdn» — не сборник партий PDN; партия в него не записана."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        put(path(r.name), r.bytes);
        const auto notPdn = appendGame(path(r.name), game);
        ASSERT_TRUE(notPdn);
        EXPECT_EQ(notPdn->ru, r.ru);
        EXPECT_EQ(text(path(r.name)), r.bytes);
    }
    // Adding a game needs an existing file; it does not create one under a mistyped name.
    const auto missing = appendGame(path("none.pdn"), game);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->ru, "Файл «none.pdn» не открывается: файл или папка не найдены.");
    EXPECT_FALSE(std::filesystem::exists(path("none.pdn")));
}

// A game the list found is written over where it stands: the games around it keep every
// byte, the blank lines after it included; the list finds the new game in its place, and
// the place left by the write takes the next one. A file changed since it was listed is
// left as it is.
TEST_F(CollectionFile, ReplacesAListedGameInItsPlace) {
    const std::string name = path("club.pdn");
    const std::string first = "[Event \"A\"]\n1. c3-d4 *\n\n";
    const std::string third = "[Event \"C\"]\n1. g3-h4 *\n";
    put(name, first + "[Event \"B\"]\n[White \"Old\"]\n1. e3-f4 *\n\n\n" + third);
    CollectionListing listing = listCollection(name);
    ASSERT_EQ(listing.games.size(), 3u);
    // Not const, because a successful replacement updates it to fit the game just written.
    GamePlace place = placeOf(listing, 1);

    const std::string replaced = "[Event \"B\"]\n[White \"New\"]\n1. e3-f4 f6-g5 *\n";
    ASSERT_FALSE(replaceGame(name, place, replaced));
    EXPECT_EQ(text(name), first + replaced + "\n\n" + third);
    listing = listCollection(name);
    ASSERT_EQ(listing.games.size(), 3u);
    EXPECT_EQ(listing.games[1].white(), "New");
    // The new game has a move by each side, and the pair counts as one move.
    EXPECT_EQ(listing.games[1].moves(), 1u);
    // Used again without a new listing: the first write changed both the file's state and the
    // game's length, so this works only if the place took over both.
    ASSERT_FALSE(replaceGame(name, place, "[White \"Newer\"]\n*\n"));
    EXPECT_EQ(text(name), first + "[White \"Newer\"]\n*\n\n\n" + third);

    // The listing is made afresh, since the earlier writes moved the last game within the file.
    GamePlace last = placeOf(listCollection(name), 2);
    ASSERT_FALSE(replaceGame(name, last, "[Event \"D\"]\n*\n"));
    EXPECT_EQ(text(name), first + "[White \"Newer\"]\n*\n\n\n[Event \"D\"]\n*\n");

    GamePlace stale = placeOf(listCollection(name), 0);
    // The middle game is dropped behind the back of the place just taken. The first game still
    // stands at offset 0, so only the file's state can reveal the change.
    const std::string meanwhile = first + third;
    put(name, meanwhile);
    const auto error = replaceGame(name, stale, "[Event \"E\"]\n*\n");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ru,
              "Файл «club.pdn» изменился после того, как был прочитан; партия в него не записана.");
    EXPECT_EQ(text(name), meanwhile);
    EXPECT_EQ(stale.offset, 0u) << "a place refused stays as it was";
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"club.pdn"}) << "no temporary left";
}

TEST_F(CollectionFile, RefusesAFileOverTheLimitUnread) {
    const std::string name = path("huge.pdn");
    { std::ofstream f(name, std::ios::binary); }
    // Sets the size to one byte over the limit without writing the contents, so the test needs no
    // text of that length.
    std::filesystem::resize_file(name, collectionMaxSize + 1);
    const auto error = appendGame(name, game);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ru, "Файл «huge.pdn» больше 512 МБ; партия в него не записывается.");
    EXPECT_EQ(std::filesystem::file_size(name), collectionMaxSize + 1);
}

} // namespace
} // namespace tolmira
