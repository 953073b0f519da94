// SPDX-License-Identifier: GPL-3.0-or-later
// Files of many games: where each game is found, what the list shows of it, and a game
// read from the file, refused when the file is too large or changed.
#include "record/game_list_texts.h"
#include "record/pdn_collection.h"
#include "record/pdn_splitter.h"
#include "row_name.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tolmira {
namespace {

// What a test needs to tell one game from another, on one line.
std::string summary(const SplitGame& g) {
    std::string s = "line " + std::to_string(g.line) + " event=" + std::string(g.event()) +
                    " white=" + std::string(g.white()) + " plies=" + std::to_string(g.plies) +
                    " result=" + std::string(g.result());
    if (g.problem == SplitProblem::unclosedComment)
        s += " !comment";
    if (g.problem == SplitProblem::unclosedVariation)
        s += " !variation";
    if (g.windows1251)
        s += " 1251";
    return s;
}

struct Expected {
    std::string startsWith; // the first bytes of the game's range
    std::string summary;
};

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<Expected> games;
};

void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << c.name;
}

class PdnSplitting : public ::testing::TestWithParam<SplitCase> {};

TEST_P(PdnSplitting, FindsEachGame) {
    const SplitCase& c = GetParam();
    const std::vector<SplitGame> games = splitPdn(c.text);
    ASSERT_EQ(games.size(), c.games.size());
    for (std::size_t i = 0; i < games.size(); ++i) {
        const SplitGame& g = games[i];
        ASSERT_LE(g.offset + g.length, c.text.size());
        EXPECT_EQ(c.text.substr(g.offset, c.games[i].startsWith.size()), c.games[i].startsWith)
            << "game " << i + 1;
        EXPECT_EQ(summary(g), c.games[i].summary) << "game " << i + 1;
    }
}

// The same games whatever the pieces the text comes in, and each game's bytes alone are
// that game: the list and a game opened from it agree.
TEST_P(PdnSplitting, PiecesAndGamesAloneAgree) {
    const SplitCase& c = GetParam();
    const std::vector<SplitGame> whole = splitPdn(c.text);
    for (std::size_t piece : {1, 2, 3, 7}) {
        std::vector<SplitGame> pieces;
        PdnSplitter splitter([&](SplitGame&& g) { pieces.push_back(std::move(g)); });
        for (std::size_t at = 0; at < c.text.size(); at += piece)
            splitter.feed(std::string_view(c.text).substr(at, piece));
        splitter.finish();
        ASSERT_EQ(pieces.size(), whole.size()) << "in pieces of " << piece;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            EXPECT_EQ(summary(pieces[i]), summary(whole[i])) << "in pieces of " << piece;
            EXPECT_EQ(pieces[i].offset, whole[i].offset);
            EXPECT_EQ(pieces[i].length, whole[i].length);
        }
    }
    for (const SplitGame& g : whole) {
        const std::vector<SplitGame> alone = splitPdn(c.text.substr(g.offset, g.length));
        ASSERT_EQ(alone.size(), 1u) << summary(g);
        SplitGame shifted = alone[0];
        shifted.line += g.line - 1;
        EXPECT_EQ(summary(shifted), summary(g));
        EXPECT_EQ(alone[0].firstMoves(), g.firstMoves());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PdnSplitting,
    ::testing::Values(
        SplitCase{"several games",
                  "[Event \"A\"]\n[White \"Ivanov\"]\n\n1. c3-d4 f6-g5 2-0\n\n"
                  "[Event \"B\"]\n[Result \"1-1\"]\n1. a3-b4 b6-a5 *\n\n[Event \"C\"]\n1. e3-f4\n",
                  {{"[Event \"A\"]", "line 1 event=A white=Ivanov plies=2 result=2-0"},
                   {"[Event \"B\"]", "line 6 event=B white= plies=2 result=1-1"},
                   {"[Event \"C\"]", "line 10 event=C white= plies=1 result="}}},
        SplitCase{"tags only, the later of a name counting",
                  "[Event \"A\"]\n[White \"X\"]\n[Event \"B\"]\n",
                  {{"[Event \"A\"]", "line 1 event=B white=X plies=0 result="}}},
        // As the reader takes it: a tag cut off in its name is there, without a value.
        SplitCase{"the text ends in a tag's name",
                  "[Event \"A\"]\n[White \"X\"]\n[Event",
                  {{"[Event \"A\"]", "line 1 event= white=X plies=0 result="}}},
        SplitCase{"moves only, each game ended by its result",
                  "1. c3-d4 f6-g5 2-0\n1. a3-b4 *\n\n",
                  {{"1. c3-d4", "line 1 event= white= plies=2 result=2-0"},
                   {"1. a3-b4", "line 2 event= white= plies=1 result=*"}}},
        SplitCase{"the last game cut short",
                  "[Event \"A\"]\n1. c3-d4 f6-g5 2-0\n[Event \"B\"]\n1. c3-d4 f6-g",
                  {{"[Event \"A\"]", "line 1 event=A white= plies=2 result=2-0"},
                   {"[Event \"B\"]", "line 3 event=B white= plies=2 result="}}},
        SplitCase{"a comment left open ends at the next Event",
                  "[Event \"A\"]\n1. c3-d4 {a note\nthat goes on\n[Event \"B\"]\n1. a3-b4 *\n",
                  {{"[Event \"A\"]", "line 1 event=A white= plies=1 result= !comment"},
                   {"[Event \"B\"]", "line 4 event=B white= plies=1 result=*"}}},
        SplitCase{"a variation left open ends at the next tag line",
                  "[Event \"A\"]\n1. c3-d4 (1. a3-b4 {x}\n[White \"X\"]\n1. e3-f4 *\n",
                  {{"[Event \"A\"]", "line 1 event=A white= plies=1 result= !variation"},
                   {"[White \"X\"]", "line 3 event= white=X plies=1 result=*"}}},
        // What follows a tag on its line does not decide where the game before ends.
        SplitCase{"a variation left open ends at a line of two tags",
                  "[Event \"A\"]\n1. c3-d4 (1. a3-b4\n[White \"X\"] [Black \"Y\"]\n1. e3-f4 *\n",
                  {{"[Event \"A\"]", "line 1 event=A white= plies=1 result= !variation"},
                   {"[White \"X\"]", "line 3 event= white=X plies=1 result=*"}}},
        SplitCase{"brackets in a closed comment are no tags",
                  "[Event \"A\"]\n1. c3-d4 {see\n[1] and\n[Event} f6-g5 *\n[Event \"B\"]\n",
                  {{"[Event \"A\"]", "line 1 event=A white= plies=2 result=*"},
                   {"[Event \"B\"]", "line 5 event=B white= plies=0 result="}}},
        SplitCase{"binary bytes",
                  "[Event \"A\"]\n1. c3-d4\x01\x02 f6-g5 {\xFF\xFE\x80} *\n[Event \"B\"]\n",
                  {{"[Event \"A\"]", "line 1 event=A white= plies=2 result=* 1251"},
                   {"[Event \"B\"]", "line 3 event=B white= plies=0 result="}}},
        SplitCase{"line ends of two bytes",
                  "[Event \"A\"]\r\n[White \"X\"]\r\n\r\n1. c3-d4 *\r\n\r\n[Event \"B\"]\r\n",
                  {{"[Event \"A\"]", "line 1 event=A white=X plies=1 result=*"},
                   {"[Event \"B\"]", "line 6 event=B white= plies=0 result="}}},
        SplitCase{"a byte order mark",
                  "\xEF\xBB\xBF[Event \"A\"]\n1. c3-d4 *\n[Event \"B\"]\n",
                  {{"[Event \"A\"]", "line 1 event=A white= plies=1 result=*"},
                   {"[Event \"B\"]", "line 3 event=B white= plies=0 result="}}},
        SplitCase{"Windows-1251 tags, decided game by game",
                  "[Event \"A\"]\n[White \"\xC8\xE2\xE0\xED\xEE\xE2\"]\n1. c3-d4 *\n"
                  "[Event \"B\"]\n[White \"Пётр\"]\n*\n",
                  {{"[Event \"A\"]", "line 1 event=A white=Иванов plies=1 result=* 1251"},
                   {"[Event \"B\"]", "line 4 event=B white=Пётр plies=0 result=*"}}},
        SplitCase{"a comment after a result stays with its game, one before moves opens the next",
                  "[Event \"A\"]\n1. c3-d4 *\n{after A}\n[Event \"B\"]\n*\n{before C} 1. a3-b4 *\n",
                  {{"[Event \"A\"]", "line 1 event=A white= plies=1 result=*"},
                   {"[Event \"B\"]", "line 4 event=B white= plies=0 result=*"},
                   {"{before C}", "line 6 event= white= plies=1 result=*"}}},
        SplitCase{"escaped lines, line comments and a tag after moves on the same line",
                  "% [Event \"not\"]\n[Event \"A\"] 1. c3-d4 ; [Event \"no\"]\nf6-g5 [Event \"B\"]",
                  {{"[Event \"A\"]", "line 2 event=A white= plies=2 result="},
                   {"[Event \"B\"]", "line 3 event=B white= plies=0 result="}}},
        SplitCase{"a word after a result opens the next game from its first byte",
                  "[Event \"A\"]\n1. c3-d4 *\n\xC8x 1. a3-b4 * % 1. e3-f4\n",
                  {{"[Event \"A\"]", "line 1 event=A white= plies=1 result=*"},
                   {"\xC8x", "line 3 event= white= plies=2 result=* 1251"},
                   {"1. e3-f4", "line 3 event= white= plies=1 result="}}},
        SplitCase{"nothing but comments and space", "\n{a}\n  ; b\n", {}}),
    test::RowName{});

TEST(PdnSplitting, FirstMovesAreNumberedFromTheSideToMove) {
    const struct {
        std::string text;
        std::string firstMoves;
        std::uint32_t moves;
    } rows[] = {
        {"1. c3-d4 f6-g5 2. g3-f4! g7-f6 3. b2-c3 h8-g7 4. a1-b2 b6-a5",
         "1.c3-d4 f6-g5 2.g3-f4 g7-f6 3.b2-c3 h8-g7", 4},
        {"[FEN \"B:W21-32:B1-12\"]\n1... f6-g5 2. g3-f4 $1 g7-f6 3. b2-c3",
         "1...f6-g5 2.g3-f4 g7-f6 3.b2-c3", 3},
        {"1.c3-d4 1...f6-g5 2.g3-f4", "1.c3-d4 f6-g5 2.g3-f4", 2},
    };
    for (const auto& row : rows) {
        const std::vector<SplitGame> games = splitPdn(row.text);
        ASSERT_EQ(games.size(), 1u) << row.text;
        EXPECT_EQ(games[0].firstMoves(), row.firstMoves) << row.text;
        EXPECT_EQ(games[0].moves(), row.moves) << row.text;
    }
}

TEST(PdnSplitting, FilterIgnoresCaseInEveryField) {
    SplitGame game;
    game.setFields({"Иванов", "", "Cup of Minsk", "", "", "", "", "1.c3-d4"});
    game.plies = 81;
    for (const char* hit : {"ИВАН", "minsk", "41", "C3-D4", "7"})
        EXPECT_TRUE(matchesFilter(game, 17, foldedCase(hit))) << hit;
    for (const char* miss : {"Петров", "moscow", "18"})
        EXPECT_FALSE(matchesFilter(game, 17, foldedCase(miss))) << miss;
}

class CollectionOnDisk : public test::ScratchFolderTest {
protected:
    std::string writeText(const std::string& name, const std::string& text) {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }
    // Small games, many to a piece of the file, so that it is read in several.
    static std::string manyGames(int count) {
        std::string text;
        for (int i = 1; i <= count; ++i)
            text += "[Event \"Game " + std::to_string(i) +
                    "\"]\n[Result \"2-0\"]\n\n1. c3-d4 f6-g5 2. g3-f4 g7-f6 3. b2-c3 2-0\n\n";
        return text;
    }
};

TEST_F(CollectionOnDisk, GameReadFromTheFileCountsItsLines) {
    const std::string file =
        writeText("club.pdn", "[Event \"A\"]\n1. c3-d4 *\n\n[Event \"B\"]\n[White \"Компьютер\"]\n"
                              "1. c3-d4 f6-g5\n2. d4-c3 *\n");
    const CollectionListing listing = listCollection(file);
    ASSERT_FALSE(listing.error) << listing.error->en;
    ASSERT_EQ(listing.games.size(), 2u);
    const PdnReadResult first = readCollectionGame(file, listing, 0);
    ASSERT_TRUE(first.game) << first.error.en;
    EXPECT_EQ(first.game->event, "A");
    EXPECT_EQ(first.game->record.size(), 1u);
    const PdnReadResult second = readCollectionGame(file, listing, 1);
    ASSERT_FALSE(second.game);
    EXPECT_EQ(second.error.en, file + ": line 7: move 2. d4-c3 is not allowed by the rules");
}

TEST_F(CollectionOnDisk, Windows1251GameReadsInUtf8) {
    const std::string file = writeText(
        "old.pdn", "[White \"\xCA\xEE\xEC\xEF\xFC\xFE\xF2\xE5\xF0\"]\n"
                   "[Black \"\xD1\xE8\xE4\xEE\xF0\xEE\xE2\"]\n1. c3-d4 {\xF5\xEE\xE4} *\n");
    const CollectionListing listing = listCollection(file);
    ASSERT_EQ(listing.games.size(), 1u);
    EXPECT_EQ(listing.games[0].black(), "Сидоров");
    const PdnReadResult read = readCollectionGame(file, listing, 0);
    ASSERT_TRUE(read.game) << read.error.en;
    EXPECT_EQ(read.game->white, "Компьютер");
    EXPECT_EQ(read.game->final.kind1, pkComputer) << "the player tag is read once converted";
    EXPECT_EQ(read.game->comments.at(0), "ход");
    std::string handed;
    EXPECT_FALSE(forEachGameText(file, listing, [&](std::size_t, std::string_view text) {
        handed = text;
        return true;
    }));
    EXPECT_NE(handed.find("[White \"Компьютер\"]"), std::string::npos) << handed;
}

TEST_F(CollectionOnDisk, TooLargeIsRefusedAtOnce) {
    const std::string file = path("huge.pdn");
    std::ofstream(file) << "[Event \"A\"]\n";
    // A sparse file: its size is there, its bytes are not.
    std::filesystem::resize_file(file, std::uintmax_t(2) << 30);
    bool progressed = false;
    ListingOptions options;
    options.progress = [&](const auto&, std::size_t, std::uint64_t, std::uint64_t) {
        progressed = true;
    };
    const CollectionListing listing = listCollection(file, options);
    ASSERT_TRUE(listing.error);
    EXPECT_EQ(listing.error->en, file + ": larger than 1 GB, not read as a PDN collection");
    EXPECT_EQ(listing.error->ru, texts::fill(texts::gameListTooLarge, {"huge.pdn"}));
    EXPECT_TRUE(listing.games.empty());
    EXPECT_FALSE(progressed);
    const PdnReadResult first = loadPdnGame(file, std::nullopt);
    EXPECT_EQ(first.error.en, listing.error->en);
}

TEST_F(CollectionOnDisk, GameOverOneMegabyteIsRefusedAndTheOthersRead) {
    std::string text =
        manyGames(2) + "[Event \"long\"]\n{" + std::string(pdnMaxSize, 'x') + "}\n*\n";
    const std::string file = writeText("long.pdn", text + manyGames(1));
    const CollectionListing listing = listCollection(file);
    ASSERT_EQ(listing.games.size(), 4u);
    EXPECT_EQ(readCollectionGame(file, listing, 2).error.en,
              file + ": game 3 is larger than 1 MB, not read");
    EXPECT_TRUE(readCollectionGame(file, listing, 3).game);
    std::vector<std::size_t> handed;
    const std::optional<FileError> stopped =
        forEachGameText(file, listing, [&](std::size_t index, std::string_view game) {
            EXPECT_EQ(game.substr(0, 14), "[Event \"Game " + std::to_string(index + 1));
            handed.push_back(index);
            return true;
        });
    EXPECT_EQ(handed, (std::vector<std::size_t>{0, 1}));
    ASSERT_TRUE(stopped);
    EXPECT_EQ(stopped->en, file + ": game 3 is larger than 1 MB, not read");
    // Once over a megabyte the file reads as a collection, from its first game.
    const PdnReadResult first = loadPdnGame(file, std::nullopt);
    ASSERT_TRUE(first.game) << first.error.en;
    EXPECT_EQ(first.game->event, "Game 1");
}

TEST_F(CollectionOnDisk, NumberedGameAndOneOutOfRange) {
    const std::string file = writeText("three.pdn", manyGames(3));
    const PdnReadResult third = loadPdnGame(file, 3);
    ASSERT_TRUE(third.game) << third.error.en;
    EXPECT_EQ(third.game->event, "Game 3");
    const PdnReadResult fourth = loadPdnGame(file, 4);
    ASSERT_FALSE(fourth.game);
    EXPECT_EQ(fourth.error.en, file + ": no game 4: it holds 3 games");
    EXPECT_EQ(fourth.error.ru, texts::fill(texts::gameListNoSuchGame, {"three.pdn", "4", "3"}));
    EXPECT_EQ(loadPdnGame(writeText("empty.pdn", "\n"), 1).error.en,
              path("empty.pdn") + ": no PDN game in it");
}

TEST_F(CollectionOnDisk, ChangedSinceListedIsRefused) {
    const std::string file = writeText("club.pdn", manyGames(3));
    const CollectionListing listing = listCollection(file);
    ASSERT_EQ(listing.games.size(), 3u);
    std::ofstream(file, std::ios::app) << manyGames(1);
    const PdnReadResult read = readCollectionGame(file, listing, 0);
    ASSERT_FALSE(read.game);
    EXPECT_EQ(read.error.en, file + ": changed since its games were found");
}

TEST_F(CollectionOnDisk, ChangedWhileReadIsRefused) {
    const std::string file = writeText("club.pdn", manyGames(8000));
    ListingOptions options;
    bool written = false;
    options.progress = [&](const auto&, std::size_t, std::uint64_t, std::uint64_t) {
        if (!written)
            std::ofstream(file, std::ios::app) << manyGames(1);
        written = true;
    };
    const CollectionListing listing = listCollection(file, options);
    ASSERT_TRUE(written);
    ASSERT_TRUE(listing.error);
    EXPECT_EQ(listing.error->en, file + ": changed while it was read");
}

TEST_F(CollectionOnDisk, FirstGamesComeEarlyAndReadingStopsWhenCancelled) {
    const std::string file = writeText("club.pdn", manyGames(8000));
    std::vector<std::size_t> seen;
    std::atomic<bool> cancel = false;
    ListingOptions options;
    options.cancel = &cancel;
    options.progress = [&](const std::vector<SplitGame>& games, std::size_t firstNew,
                           std::uint64_t done, std::uint64_t total) {
        EXPECT_EQ(firstNew, seen.empty() ? 0 : seen.back());
        EXPECT_LT(done, total) << "the first games come before the file is read";
        seen.push_back(games.size());
        if (seen.size() == 2)
            cancel = true;
    };
    const CollectionListing listing = listCollection(file, options);
    EXPECT_TRUE(listing.cancelled);
    EXPECT_FALSE(listing.error);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[0], 0u);
    EXPECT_EQ(listing.games.size(), seen[1]);
    EXPECT_LT(listing.games.size(), 8000u);

    const CollectionListing whole = listCollection(file);
    ASSERT_EQ(whole.games.size(), 8000u);
    EXPECT_EQ(whole.games.back().event(), "Game 8000");
}

} // namespace
} // namespace tolmira
