// SPDX-License-Identifier: GPL-3.0-or-later
// explore: the moves a collection's games played from a position, from a position text or
// a game file, and the index it keeps in the user's cache folder.
#include "cli_fixture.h"
#include "explored_collection.h"
#include "record/fen_text.h"
#include "rules/board_position.h"
#include "rules/position_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tolmira {
namespace {

std::string fenOf(const board::Position& p) {
    return positionText(boardBytes(p), p.player());
}

class ExploreCommand : public test::CliFixture {
protected:
    void SetUp() override {
        CliFixture::SetUp();
        if (const char* v = std::getenv("XDG_CACHE_HOME"))
            savedCacheHome_ = v;
        ::setenv("XDG_CACHE_HOME", path("cache").c_str(), 1);
        std::string text;
        for (const std::string& game : test::exploredGames)
            text += game + "\n";
        writeText(collection(), text);
    }
    void TearDown() override {
        if (savedCacheHome_)
            ::setenv("XDG_CACHE_HOME", savedCacheHome_->c_str(), 1);
        else
            ::unsetenv("XDG_CACHE_HOME");
        CliFixture::TearDown();
    }

    std::string collection() const { return path("games.pdn"); }
    void writeText(const std::string& file, const std::string& text) const {
        write(file, test::Bytes(text.begin(), text.end()));
    }
    // The cache files explore left, by their full names.
    std::vector<std::string> cacheFiles() const {
        std::vector<std::string> out;
        std::error_code error;
        for (const auto& e : std::filesystem::directory_iterator(path("cache/tolmira"), error))
            out.push_back(e.path().string());
        return out;
    }

    std::optional<std::string> savedCacheHome_;
};

const std::string unreadLine = ": 1 of 6 games cannot be read and are left out: 5\n";

TEST_F(ExploreCommand, PrintsTheMovesPlayedFromThePosition) {
    const board::Position transposed = test::positionAfter({"a3-b4", "f6-g5", "c3-d4"});
    board::Position otherSide = transposed;
    otherSide.side = 1 - otherSide.side;
    otherSide.rehash();
    struct Case {
        const char* name;
        std::string fen;
        std::string out;
    };
    const std::vector<Case> cases = {
        {"the start, in numbered squares", "W:W21-32:B1-12",
         "c3-d4\t3 games\t2-0 33%\t1-1 0%\t0-2 33%\t* 33%\tgames 1 3 4\n"
         "a3-b4\t1 game\t2-0 0%\t1-1 100%\t0-2 0%\t* 0%\tgames 2\n"
         "total\t4 games\t2-0 25%\t1-1 25%\t0-2 25%\t* 25%\n"},
        {"a capture", fenOf(test::positionAfter({"c3-d4", "f6-e5"})),
         "d4:f6\t1 game\t2-0 0%\t1-1 0%\t0-2 0%\t* 100%\tgames 4\n"
         "total\t1 game\t2-0 0%\t1-1 0%\t0-2 0%\t* 100%\n"},
        {"reached by two orders", fenOf(transposed),
         "g7-f6\t2 games\t2-0 50%\t1-1 0%\t0-2 50%\t* 0%\tgames 1 3\n"
         "b6-a5\t1 game\t2-0 0%\t1-1 100%\t0-2 0%\t* 0%\tgames 2\n"
         "total\t3 games\t2-0 33%\t1-1 33%\t0-2 33%\t* 0%\n"},
        {"the other side to move", fenOf(otherSide),
         "total\t0 games\t2-0 0%\t1-1 0%\t0-2 0%\t* 0%\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run({"explore", collection(), "--fen", c.fen}), 0) << c.name << err_.str();
        EXPECT_EQ(out_.str(), c.out) << c.name;
        EXPECT_EQ(err_.str(), collection() + unreadLine) << c.name;

        const std::string game = path("position.gam");
        ASSERT_EQ(run({"new", "--fen", *normalizedFen(c.fen), game}), 0) << c.name << err_.str();
        EXPECT_EQ(run({"explore", collection(), game}), 0) << c.name << err_.str();
        EXPECT_EQ(out_.str(), c.out) << c.name << ", from a game file";
    }
}

TEST_F(ExploreCommand, NamesTenGamesAndCountsTheRest) {
    std::string text;
    for (int g = 0; g < 12; ++g)
        text += "[Event \"Club\"]\n[Result \"1-1\"]\n1. c3-d4 1-1\n";
    writeText(collection(), text);
    ASSERT_EQ(run({"explore", collection(), "--fen", "W:W21-32:B1-12"}), 0) << err_.str();
    EXPECT_EQ(out_.str(), "c3-d4\t12 games\t2-0 0%\t1-1 100%\t0-2 0%\t* 0%\t"
                          "games 1 2 3 4 5 6 7 8 9 10 and 2 more\n"
                          "total\t12 games\t2-0 0%\t1-1 100%\t0-2 0%\t* 0%\n");
    EXPECT_EQ(err_.str(), "");
}

TEST_F(ExploreCommand, KeepsTheIndexUntilTheFileChanges) {
    const std::vector<std::string> start = {"explore", collection(), "--fen", "W:W21-32:B1-12"};
    ASSERT_EQ(run(start), 0) << err_.str();
    const std::string first = out_.str();
    const std::vector<std::string> caches = cacheFiles();
    ASSERT_EQ(caches.size(), 1u);
    const test::Bytes cache = read(caches[0]);

    ASSERT_EQ(run(start), 0);
    EXPECT_EQ(out_.str(), first) << "from the cache";
    EXPECT_EQ(read(caches[0]), cache);

    // The same size and time of change: only the bytes tell.
    const auto changed = std::filesystem::last_write_time(collection());
    test::Bytes bytes = read(collection());
    const std::string text(bytes.begin(), bytes.end());
    const std::string drawn = "[Result \"1-1\"]\n1. a3-b4";
    ASSERT_NE(text.find(drawn), std::string::npos);
    std::string edited = text;
    edited.replace(edited.find(drawn), drawn.size(), "[Result \"0-2\"]\n1. a3-b4");
    writeText(collection(), edited);
    std::filesystem::last_write_time(collection(), changed);
    ASSERT_EQ(run(start), 0);
    EXPECT_NE(out_.str().find("a3-b4\t1 game\t2-0 0%\t1-1 0%\t0-2 100%"), std::string::npos)
        << out_.str();
    EXPECT_NE(read(caches[0]), cache) << "the new index is kept";
    EXPECT_EQ(cacheFiles().size(), 1u);

    // Garbage in the cache's place is made a cache again.
    write(caches[0], {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'n', 'd', 'e', 'x'});
    writeText(collection(), text);
    ASSERT_EQ(run(start), 0);
    EXPECT_EQ(out_.str(), first);
    EXPECT_EQ(read(caches[0]).size(), cache.size());
}

TEST_F(ExploreCommand, WithoutACacheFolderStillAnswers) {
    write(path("cache"), {'x'}); // a file where the folder would go
    ASSERT_EQ(run({"explore", collection(), "--fen", "W:W21-32:B1-12"}), 0);
    EXPECT_NE(out_.str().find("total\t4 games"), std::string::npos);
    EXPECT_NE(err_.str().find("tolmira-cli: the index cannot be kept in " + path("cache")),
              std::string::npos)
        << err_.str();
}

TEST_F(ExploreCommand, RefusesWhatItCannotRead) {
    const std::string start = "W:W21-32:B1-12";
    std::filesystem::create_directories(path("folder.pdn"));
    // Sparse: it takes no room on the disk.
    writeText(path("big.pdn"), "");
    std::filesystem::resize_file(path("big.pdn"), std::uintmax_t(600) << 20);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err; // its first line
    };
    const std::vector<Case> cases = {
        {{"explore", path("none.pdn"), "--fen", start},
         1,
         path("none.pdn") + ": No such file or directory"},
        {{"explore", path("folder.pdn"), "--fen", start},
         1,
         path("folder.pdn") + ": not a regular file"},
        {{"explore", path("big.pdn"), "--fen", start},
         1,
         path("big.pdn") + ": larger than 512 MB, not read as a collection"},
        {{"explore", collection(), "--fen", "W:Wz9:B1"}, 1, "--fen: "},
        {{"explore", collection(), path("none.gam")}, 1, path("none.gam")},
        {{"explore"}, 2, "tolmira-cli: explore needs a PDN file"},
        {{"explore", collection()}, 2, "tolmira-cli: explore needs a game file or --fen TEXT"},
        {{"explore", collection(), "a.gam", "--fen", start},
         2,
         "tolmira-cli: explore takes a game file or --fen, not both"},
        {{"explore", collection(), "a.gam", "b.gam"},
         2,
         "tolmira-cli: explore takes one PDN file and one game file"},
        {{"explore", collection(), "--fen"}, 2, "tolmira-cli: --fen needs a value"},
        {{"explore", collection(), "--games", "1"}, 2, "tolmira-cli: unknown option --games"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), c.status) << c.err;
        EXPECT_EQ(err_.str().substr(0, c.err.size()), c.err);
        EXPECT_EQ(out_.str(), "") << c.err;
    }
    EXPECT_TRUE(cacheFiles().empty()) << "nothing indexed";
}

} // namespace
} // namespace tolmira
