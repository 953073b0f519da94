// SPDX-License-Identifier: GPL-3.0-or-later
// play --pdn and replay: the moves the computer played come back through PDN to the same
// position, and a refused move is named on one line.
#include "cli_fixture.h"
#include "rules/game_file.h"
#include "rules/pieces.h"
#include "tools/cli.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tolmira {
namespace {

class PdnCommands : public test::CliFixture {
protected:
    std::string text(const std::string& file) const {
        std::ifstream f(file);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }
};

TEST_F(PdnCommands, PlayedMovesReplayToTheSamePosition) {
    const std::string start = path("start.gam");
    ASSERT_EQ(run({"new", start}), 0);
    ASSERT_EQ(run({"play", start, "--moves", "60", "--out", path("plain.gam")}), 0);
    const std::string moves = out_.str();
    ASSERT_EQ(run({"play", start, "--moves", "60", "--out", path("played.gam"), "--pdn",
                   path("game.pdn")}),
              0);
    EXPECT_EQ(out_.str(), moves) << "--pdn changes nothing that play prints";
    EXPECT_EQ(read(path("played.gam")), read(path("plain.gam")));
    const std::string pdn = text(path("game.pdn"));
    EXPECT_NE(pdn.find("[White \"Компьютер\"]"), std::string::npos);
    EXPECT_NE(pdn.find("[GameType \"25\"]"), std::string::npos);
    EXPECT_EQ(pdn.find("[FEN"), std::string::npos) << "a new game needs no set-up";

    ASSERT_EQ(run({"replay", path("game.pdn"), "--out", path("replayed.gam")}), 0) << err_.str();
    EXPECT_EQ(out_.str(), "");
    const LoadResult played = loadGame(path("played.gam"));
    const LoadResult replayed = loadGame(path("replayed.gam"));
    ASSERT_TRUE(played.game && replayed.game);
    EXPECT_EQ(replayed.game->board, played.game->board);
    EXPECT_EQ(replayed.game->currentPlayer, played.game->currentPlayer);
    EXPECT_EQ(replayed.game->score1, played.game->score1);
    EXPECT_EQ(replayed.game->score2, played.game->score2);
    EXPECT_EQ(replayed.game->kind1, pkComputer);
}

TEST_F(PdnCommands, IllegalMoveIsNamedOnOneLine) {
    const std::string game = path("bad.pdn");
    std::ofstream(game) << "1. c3-d4 f6-e5 2. d4-c3 *\n";
    EXPECT_EQ(run({"replay", game, "--out", path("out.gam")}), 1);
    EXPECT_EQ(err_.str(), game + ": line 1: move 2. d4-c3 is not allowed by the rules\n");
    EXPECT_FALSE(std::filesystem::exists(path("out.gam")));
}

TEST_F(PdnCommands, WrongUsage) {
    const std::string start = path("start.gam");
    ASSERT_EQ(run({"new", start}), 0);
    struct Case {
        std::vector<std::string> args;
        std::string why;
    };
    const std::vector<Case> cases = {
        {{"replay"}, "replay needs a PDN file"},
        {{"replay", "a.pdn", "b.pdn"}, "replay takes one PDN file"},
        {{"play", start, "--moves", "1", "--pdn", start}, "--pdn may not name the input file"},
        {{"play", start, "--moves", "1", "--pdn", path("x"), "--out", path("x")},
         "--pdn and --out name the same file"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), 2) << c.why;
        EXPECT_EQ(err_.str().substr(0, err_.str().find('\n')), "tolmira-cli: " + c.why);
    }
}

} // namespace
} // namespace tolmira
