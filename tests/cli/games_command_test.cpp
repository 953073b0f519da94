// SPDX-License-Identifier: GPL-3.0-or-later
// games lists a file of many games; replay and review take one of them by its number.
#include "cli_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace tolmira {
namespace {

// Three games: a Cyrillic name in each encoding, a comment left open, a tab in a tag.
const std::string club =
    "[Event \"Club\"]\n[White \"Иванов\"]\n[Black \"Petrov\"]\n"
    "[Date \"2024.05.01\"]\n[Round \"1\"]\n[Result \"2-0\"]\n\n"
    "1. c3-d4 f6-g5 2. g3-f4 g7-f6 3. b2-c3 h8-g7 4. a1-b2 2-0\n\n"
    "[Event \"Club\"]\n[White \"\xCF\xE5\xF2\xF0\xEE\xE2\"]\n[Black \"A\tB\"]\n\n"
    "1. a3-b4 {left open\n\n"
    "[Event \"Cup\"]\n[White \"Sidorov\"]\n[Result \"1-1\"]\n\n"
    "1. e3-f4 b6-a5 2. g3-h4 1-1\n";

class GamesCommand : public test::CliFixture {
protected:
    std::string writeText(const std::string& name, const std::string& text) {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }
};

TEST_F(GamesCommand, ListsAndFilters) {
    const std::string file = writeText("club.pdn", club);
    const std::string lines[] = {
        "1\tИванов\tPetrov\tClub\t2024.05.01\t1\t2-0\t4\t1.c3-d4 f6-g5 2.g3-f4 g7-f6 3.b2-c3 "
        "h8-g7\n",
        "2\tПетров\tA B\tClub\t\t\t\t1\t1.a3-b4\tunreadable: a comment is not closed\n",
        "3\tSidorov\t\tCup\t\t\t1-1\t2\t1.e3-f4 b6-a5 2.g3-h4\n",
    };
    const struct {
        std::vector<std::string> filter;
        std::string listed;
    } rows[] = {
        {{}, lines[0] + lines[1] + lines[2]},
        {{"--filter", "петров"}, lines[1]},
        {{"--filter", "CLUB"}, lines[0] + lines[1]},
        {{"--filter", "h4"}, lines[2]},
        {{"--filter", "Moscow"}, ""},
    };
    for (const auto& row : rows) {
        std::vector<std::string> args{"games", file};
        args.insert(args.end(), row.filter.begin(), row.filter.end());
        EXPECT_EQ(run(args), 0) << err_.str();
        EXPECT_EQ(out_.str(), row.listed) << (row.filter.empty() ? "" : row.filter[1]);
    }
}

TEST_F(GamesCommand, ReplayAndReviewTakeAGameByNumber) {
    const std::string file = writeText("club.pdn", club);
    const std::string alone = writeText("third.pdn", club.substr(club.find("[Event \"Cup\"]")));
    ASSERT_EQ(run({"replay", alone, "--out", path("alone.gam")}), 0) << err_.str();
    ASSERT_EQ(run({"replay", file, "--game", "3", "--out", path("third.gam")}), 0) << err_.str();
    EXPECT_EQ(read(path("third.gam")), read(path("alone.gam")));

    ASSERT_EQ(run({"review", alone, "--nodes", "2000"}), 0) << err_.str();
    const std::string reviewed = out_.str();
    ASSERT_EQ(run({"review", file, "--nodes", "2000", "--game", "3"}), 0) << err_.str();
    EXPECT_EQ(out_.str(), reviewed);

    EXPECT_EQ(run({"replay", file, "--game", "2"}), 1);
    EXPECT_EQ(err_.str().rfind(file + ": ", 0), 0u) << err_.str();
    EXPECT_TRUE(err_.str().ends_with("a comment is not closed\n")) << err_.str();
}

TEST_F(GamesCommand, RefusalsAndWrongUsage) {
    const std::string file = writeText("club.pdn", club);
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } rows[] = {
        {{"replay", file, "--game", "4"}, 1, file + ": no game 4: it holds 3 games\n"},
        {{"review", file, "--nodes", "10", "--game", "9"},
         1,
         file + ": no game 9: it holds 3 games\n"},
        {{"games", path("missing.pdn")}, 1, path("missing.pdn") + ": No such file or directory\n"},
        {{"games", writeText("empty.pdn", "{}\n")}, 1, path("empty.pdn") + ": no PDN game in it\n"},
        {{"replay", file, "--game", "0"},
         2,
         "tolmira-cli: --game needs a whole number of 1 or more\n"},
        {{"replay", file, "--game"}, 2, "tolmira-cli: --game needs a value\n"},
        {{"games"}, 2, "tolmira-cli: games needs a PDN file\n"},
        {{"games", file, file}, 2, "tolmira-cli: games takes one PDN file\n"},
        {{"games", file, "--filter"}, 2, "tolmira-cli: --filter needs a value\n"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(run(row.args), row.status) << row.err;
        EXPECT_EQ(err_.str().substr(0, err_.str().find('\n') + 1), row.err);
    }
}

} // namespace
} // namespace tolmira
