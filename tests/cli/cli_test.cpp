// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_fixture.h"
#include "rules/game_file.h"
#include "rules/pieces.h"
#include "rules/position_text.h"
#include "test_support.h"
#include "tests/special_files.h"
#include "tools/cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <utility>
#include <vector>

namespace tolmira {
namespace {

class CliTest : public test::CliFixture {
protected:
    // A game file of a position text in the scratch folder; returns its path.
    std::string writePosition(const std::string& name, std::string_view text,
                              std::int32_t kind1 = pkHuman, std::int32_t kind2 = pkComputer) {
        return writeGame(name, test::savedPosition(text, kind1, kind2));
    }
};

TEST_F(CliTest, WrongUsageGivesUsageAndStatusTwo) {
    const std::string game = writePosition("g.gam", "W:Wa3:B");
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"analyze"},
        {"analyze", game, game},
        {"new"},
        {"play", game},
        {"play", game, "--moves"},
        {"play", game, "--moves", "x"},
        {"play", game, "--moves", "-1"},
        {"play", game, "--moves", "3", "--fast"},
        {"play", "--moves", "3"},
        {"play", game, "--moves", "3", "--out", game},
        {"selfplay"},
        {"selfplay", "--seed", "3"},
        {"selfplay", "--games"},
        {"selfplay", "--games", "-2"},
        {"selfplay", "--games", "2", "--max-moves", "0"},
        {"selfplay", "--games", "2", "--random-plies", "many"},
        {"selfplay", "--games", "2", "--quick"},
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& a : args)
            joined += a + " ";
        SCOPED_TRACE(joined);
        EXPECT_EQ(run(args), 2);
        EXPECT_NE(err_.str().find("Usage:"), std::string::npos);
        EXPECT_TRUE(out_.str().empty());
    }
    EXPECT_EQ(read(game).size(), gameFileSize) << "the input was written over";
}

TEST_F(CliTest, WrongUsageNamesWhatIsWrong) {
    const std::string game = writePosition("g.gam", "W:Wa3:B");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "no command given"},
        {{"--bogus"}, "unknown command --bogus"},
        {{"analyze"}, "analyze takes one game file"},
        {{"new", "a.gam", "b.gam"}, "new takes one output file"},
        {{"play", game, "--moves"}, "--moves needs a value"},
        {{"play", game, "--moves", ""}, "--moves needs a whole number of 0 or more"},
        {{"play", game, "--moves", "3x"}, "--moves needs a whole number of 0 or more"},
        {{"play", game, "--moves", "3", "--out"}, "--out needs a value"},
        {{"play", game, "--moves", "3", "-f"}, "unknown option -f"},
        {{"play", game, game, "--moves", "3"}, "play takes one game file"},
        {{"play", game, "--moves", "3", "--rules", "x"}, "--rules needs tolmira or russian"},
        {{"selfplay", "--games", "2", "--rules", "pool"}, "--rules needs tolmira or russian"},
        {{"play", "--moves", "3"}, "play needs a game file"},
        {{"play", game, "--out", path("o.gam")}, "play needs --moves N"},
        {{"play", game, "--moves", "1", "--out", path("./g.gam")},
         "--out may not name the input file"},
        {{"selfplay", "--games", "2", "extra"}, "unknown selfplay argument extra"},
        {{"selfplay", "--games", "2", "--seed", "-1"}, "--seed needs a whole number of 0 or more"},
        {{"selfplay", "--games", "2", "--max-moves", "0"},
         "--max-moves needs a whole number of 1 or more"},
        {{"selfplay", "--seed", "3"}, "selfplay needs --games N"},
        // Past a limit, the limit is named, however many digits the number has.
        {{"selfplay", "--games", "99999999999999999999"},
         "--games is too large: at most 9223372036854775807"},
        {{"selfplay", "--games", "2", "--seed", "18446744073709551616"},
         "--seed is too large: at most 18446744073709551615"},
        {{"play", game, "--moves", "-99999999999999999999"},
         "--moves needs a whole number of 0 or more"},
        {{"perft", game, "--depth", "21"}, "--depth is too large: at most 20"},
        {{"perft", game, "--depth", "2", "--rules", "Russian"}, "--rules needs tolmira or russian"},
        {{"perft", game, "--depth", "99999999999999999999"}, "--depth is too large: at most 20"},
        {{"match", "--a", "9", "--b", "0", "--games", "2"}, "--a is too large: at most 3"},
        {{"match", "--a", "1", "--b", "0", "--games", "99999999999999999999"},
         "--games is too large: at most 1000000"},
        {{"match", "--a", "1", "--b", "0", "--games", "2", "--seed", "99999999999999999999"},
         "--seed is too large: at most 18446744073709551615"},
        {{"match", "--a", "1", "--b", "0", "--games", "2", "--max-moves", "99999999999999999999x"},
         "--max-moves needs a whole number of 1 or more"},
        {{"fen"}, "fen takes one game file"},
        {{"fen", game, game}, "fen takes one game file"},
        {{"new", "--fen"}, "--fen needs a value"},
        {{"new", "--fen", "W:W:B"}, "new takes one output file"},
    };
    for (const auto& [args, why] : cases) {
        SCOPED_TRACE(why);
        EXPECT_EQ(run(args), 2);
        EXPECT_EQ(err_.str().substr(0, err_.str().find('\n')), "tolmira-cli: " + why);
    }
}

TEST_F(CliTest, AFileNameThatLooksLikeAnOptionIsStillAFile) {
    for (const auto& args : {std::vector<std::string>{"analyze", "-x.gam"},
                             std::vector<std::string>{"play", "--moves", "1", "--", "-x.gam"}}) {
        SCOPED_TRACE(args[0]);
        EXPECT_EQ(run(args), 1);
        EXPECT_EQ(err_.str().find("-x.gam"), 0u) << err_.str();
    }
}

TEST_F(CliTest, HelpAndVersionWhereverAsked) {
    for (const auto& args : {std::vector<std::string>{"-h"}, std::vector<std::string>{"help"},
                             std::vector<std::string>{"play", "--help"}}) {
        EXPECT_EQ(run(args), 0);
        EXPECT_EQ(out_.str().find("tolmira-cli - "), 0u) << args[0];
    }
    EXPECT_EQ(run({"--version"}), 0);
    EXPECT_EQ(out_.str(), std::string("tolmira-cli ") + TOLMIRA_VERSION + "\n");
}

TEST_F(CliTest, HelpDescribesEveryCommand) {
    EXPECT_EQ(run({"--help"}), 0);
    for (const char* word :
         {"analyze", "play", "--moves", "--out", "new", "winner", "selfplay", "--games", "--seed",
          "--max-moves", "--random-plies", "fen", "--fen", "W:Wa1,c1,Kh8:Bb8,d8"})
        EXPECT_NE(out_.str().find(word), std::string::npos) << word;
}

TEST_F(CliTest, UnreadableOrRefusedFileGivesOneLineNamingItAndStatusOne) {
    write(path("short.gam"), test::Bytes(132, 0));
    test::Bytes badKind(gameFileSize, 0);
    badKind[89] = 3; // side to move 3
    write(path("badplayer.gam"), badKind);
    for (const std::string name : {"missing.gam", "short.gam", "badplayer.gam"}) {
        for (const auto& command : {std::vector<std::string>{"analyze", path(name)},
                                    std::vector<std::string>{"fen", path(name)},
                                    std::vector<std::string>{"play", path(name), "--moves", "1"}}) {
            SCOPED_TRACE(name + " " + command[0]);
            EXPECT_EQ(run(command), 1);
            const std::string err = err_.str();
            EXPECT_NE(err.find(path(name)), std::string::npos) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
            EXPECT_TRUE(out_.str().empty());
        }
    }
}

// A FIFO or a device is refused at once, like any other file that holds no game.
TEST_F(CliTest, FifoOrDeviceIsRefusedAtOnce) {
    ASSERT_TRUE(test::makeFifo(path("pipe.gam")));
    ASSERT_TRUE(test::makeLink("/dev/ptmx", path("terminal.gam")));
    for (const std::string name : {"pipe.gam", "terminal.gam"}) {
        for (const auto& command : {std::vector<std::string>{"analyze", path(name)},
                                    std::vector<std::string>{"play", path(name), "--moves", "1"}}) {
            SCOPED_TRACE(name + " " + command[0]);
            test::FifoGuard guard(path(name));
            EXPECT_EQ(run(command), 1);
            EXPECT_FALSE(guard.finish()) << "the command waited until the FIFO was written to";
            EXPECT_EQ(err_.str().rfind(path(name) + ": not a regular file", 0), 0u) << err_.str();
            EXPECT_TRUE(out_.str().empty());
        }
    }
}

TEST_F(CliTest, NewWritesTheStartPosition) {
    ASSERT_EQ(run({"new", path("new.gam")}), 0);
    const auto bytes = read(path("new.gam"));
    ASSERT_EQ(bytes.size(), gameFileSize);
    const auto loaded = decodeGame(bytes.data(), bytes.size(), "new.gam");
    ASSERT_TRUE(loaded.game);
    EXPECT_EQ(loaded.game->currentPlayer, 1);
    EXPECT_EQ(loaded.game->kind1, pkHuman);
    EXPECT_EQ(loaded.game->kind2, pkComputer);
    EXPECT_EQ(bytes[0], pcMan1);
    EXPECT_EQ(bytes[70], pcMan2);
}

TEST_F(CliTest, AnalyzePrintsCandidatesTreesAndChoice) {
    // A man of player 1 with a double capture and nothing else to do.
    const std::string game = writePosition("cap.gam", "W:Wa3:Bb4,d6,h8");
    ASSERT_EQ(run({"analyze", game}), 0);
    EXPECT_EQ(out_.str(),
              "{\"player\": 1, \"candidates\": [{\"col\": 1, \"row\": 2, \"best_step\": -1000, "
              "\"best_capture\": 3, \"steps\": [], \"captures\": [{\"col\": 3, \"row\": 4, "
              "\"value\": -16, \"children\": [{\"col\": 5, \"row\": 6, \"value\": 3, "
              "\"children\": []}]}]}], \"chosen\": [[1, 2, 3, 4], [3, 4, 5, 6]]}\n");
}

TEST_F(CliTest, AnalyzeWithoutAnyMoveChoosesNothing) {
    const std::string game = writePosition("none.gam", "B:Wa1:B");
    ASSERT_EQ(run({"analyze", game}), 0);
    EXPECT_EQ(out_.str(), "{\"player\": 2, \"candidates\": [], \"chosen\": []}\n");
}

TEST_F(CliTest, PlayPrintsEachMoveAndStopsAtTheWinner) {
    const std::string game = writePosition("cap.gam", "W:Wa3:Bb4,d6,h8");
    ASSERT_EQ(run({"play", game, "--moves", "2"}), 0);
    EXPECT_EQ(out_.str(), "1 1,2 3,4 5,6\n2 8,7 7,6\n");

    const std::string lost = writePosition("lost.gam", "W:W:Bh8");
    ASSERT_EQ(run({"play", lost, "--moves", "5"}), 0);
    EXPECT_EQ(out_.str(), "winner 2\n");

    ASSERT_EQ(run({"play", game, "--moves", "0"}), 0);
    EXPECT_EQ(out_.str(), "");
}

// A king of the official rules lands beyond the man it takes and so reaches the second;
// under the game's own rules it lands right behind and cannot.
TEST_F(CliTest, PlayFollowsTheRulesChosen) {
    const std::string game = writePosition("king.gam", "W:WKa1:Bc3,f6");
    ASSERT_EQ(run({"play", game, "--moves", "1", "--rules", "russian"}), 0);
    EXPECT_EQ(out_.str(), "1 1,0 4,3 7,6\n");
    ASSERT_EQ(run({"play", game, "--moves", "1"}), 0);
    const std::string own = out_.str();
    EXPECT_NE(own, "1 1,0 4,3 7,6\n");
    ASSERT_EQ(run({"play", game, "--moves", "1", "--rules", "tolmira"}), 0);
    EXPECT_EQ(out_.str(), own);
}

TEST_F(CliTest, PlayOutWritesTheFinalStateWithTheFileKinds) {
    const std::string game = writePosition("cap.gam", "W:Wa3:Bb4,d6,h8", pkHuman, pkHuman);
    const auto before = read(game);
    ASSERT_EQ(run({"play", game, "--moves", "1", "--out", path("out.gam")}), 0);
    EXPECT_EQ(read(game), before);
    const auto bytes = read(path("out.gam"));
    const auto loaded = decodeGame(bytes.data(), bytes.size(), "out.gam");
    ASSERT_TRUE(loaded.game);
    const SavedGame& g = *loaded.game;
    EXPECT_EQ(g.currentPlayer, 2);
    EXPECT_EQ(g.score1, 2);
    EXPECT_EQ(g.inCapture, 0);
    EXPECT_EQ(g.kind1, pkHuman);
    EXPECT_EQ(g.kind2, pkHuman);
    EXPECT_EQ(g.board[boardByte(5, 6)], pcMan1);
    EXPECT_EQ(g.board[boardByte(2, 3)], pcEmpty);
    EXPECT_EQ(g.board[boardByte(4, 5)], pcEmpty);
}

TEST_F(CliTest, ExecutableExitStatusesFollowTheContract) {
    const std::string cli = TOLMIRA_CLI_PATH;
    auto status = [&](const std::string& args) {
        const int rc = std::system((cli + " " + args + " >/dev/null 2>&1").c_str());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    };
    EXPECT_EQ(status("--help"), 0);
    EXPECT_EQ(status("bogus"), 2);
    EXPECT_EQ(status("analyze '" + path("missing.gam") + "'"), 1);
}

// The summary without its last line, the speed, which differs from run to run.
std::string withoutSpeed(const std::string& summary) {
    return summary.substr(0, summary.find("moves per second:"));
}

long summaryValue(const std::string& summary, const std::string& key) {
    const auto at = summary.find(key + ": ");
    return at == std::string::npos ? -1 : std::stol(summary.substr(at + key.size() + 2));
}

TEST_F(CliTest, SelfplayIsRepeatableAndItsSummaryAddsUp) {
    ASSERT_EQ(run({"selfplay", "--games", "12", "--seed", "42", "--max-moves", "150"}), 0)
        << err_.str();
    const std::string first = out_.str();
    ASSERT_EQ(run({"selfplay", "--games", "12", "--seed", "42", "--max-moves", "150"}), 0);
    EXPECT_EQ(withoutSpeed(out_.str()), withoutSpeed(first));
    EXPECT_TRUE(err_.str().empty());

    EXPECT_EQ(summaryValue(first, "games"), 12);
    EXPECT_EQ(summaryValue(first, "wins of player 1") + summaryValue(first, "wins of player 2") +
                  summaryValue(first, "stopped at 150 moves"),
              12);
    EXPECT_LE(summaryValue(first, "longest game"), 150);
    EXPECT_GT(summaryValue(first, "moves"), 12 * 6) << "every game starts with 6 random moves";

    ASSERT_EQ(run({"selfplay", "--games", "12", "--seed", "43", "--max-moves", "150"}), 0);
    EXPECT_NE(withoutSpeed(out_.str()), withoutSpeed(first)) << "the seed changes the games";
}

TEST_F(CliTest, SelfplayUnderTheOfficialRules) {
    const std::vector<std::string> args = {"selfplay", "--games", "6",           "--seed", "42",
                                           "--rules",  "russian", "--max-moves", "150"};
    ASSERT_EQ(run(args), 0) << err_.str();
    const std::string first = out_.str();
    EXPECT_EQ(summaryValue(first, "wins of player 1") + summaryValue(first, "wins of player 2") +
                  summaryValue(first, "stopped at 150 moves"),
              6);
    ASSERT_EQ(run(args), 0);
    EXPECT_EQ(withoutSpeed(out_.str()), withoutSpeed(first));
    ASSERT_EQ(run({"selfplay", "--games", "6", "--seed", "42", "--max-moves", "150"}), 0);
    EXPECT_NE(withoutSpeed(out_.str()), withoutSpeed(first));
}

TEST_F(CliTest, SelfplayWithoutRandomMovesPlaysOneGameOverAndOver) {
    ASSERT_EQ(run({"selfplay", "--games", "3", "--random-plies", "0", "--max-moves", "80"}), 0);
    const long moves = summaryValue(out_.str(), "moves");
    const long longest = summaryValue(out_.str(), "longest game");
    EXPECT_EQ(moves, 3 * longest);
}

TEST_F(CliTest, FenPrintsTheBoardAndTheSideToMoveOfAFile) {
    ASSERT_EQ(run({"new", path("new.gam")}), 0);
    ASSERT_EQ(run({"fen", path("new.gam")}), 0);
    EXPECT_EQ(out_.str(), test::startPosition(1) + "\n");
    EXPECT_TRUE(err_.str().empty());

    // Kinds and score stay out of the text.
    for (const char* text : {"B:WKb8,c3:BKa1,b4", "W:W:Bh8", "B:Wa7,h2:B"}) {
        SCOPED_TRACE(text);
        ASSERT_EQ(run({"fen", writePosition("p.gam", text, pkComputer, pkHuman)}), 0);
        EXPECT_EQ(out_.str(), std::string(text) + "\n");
    }
}

TEST_F(CliTest, NewFenWritesThatPositionWithTheRestOfANewGame) {
    ASSERT_EQ(run({"new", path("start.gam")}), 0);
    SavedGame expected = *decodeGame(read(path("start.gam")).data(), gameFileSize, "").game;
    // clang-format off
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"W:Wa1,c1,Kh8:Bb8,d8", "W:Wa1,c1,Kh8:Bb8,d8"},
        {"B:Bh8,Ka1:Wc3,a3",    "B:Wa3,c3:BKa1,h8"},   // sides and squares in any order
        {"W:W:B",               "W:W:B"},
    };
    // clang-format on
    for (const auto& [given, printed] : cases) {
        SCOPED_TRACE(given);
        ASSERT_EQ(run({"new", "--fen", given, path("out.gam")}), 0) << err_.str();
        EXPECT_TRUE(out_.str().empty());
        const test::Bytes bytes = read(path("out.gam"));
        ASSERT_EQ(bytes.size(), gameFileSize);
        const TextPosition position = test::positionFrom(printed);
        expected.board = position.board;
        expected.currentPlayer = position.currentPlayer;
        EXPECT_EQ(bytes, test::bytesOf(expected));
        ASSERT_EQ(run({"fen", path("out.gam")}), 0);
        EXPECT_EQ(out_.str(), std::string(printed) + "\n");
    }
}

TEST_F(CliTest, NewFenRefusesATextWithOneLineAndWritesNothing) {
    // clang-format off
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"",              "--fen: position text \"\" is not three parts between colons (side to move, W pieces, B pieces)\n"},
        {"X:Wa1:Bh8",     "--fen: side to move \"X\" is not W or B\n"},
        {"W:Wa2:Bh8",     "--fen: \"a2\" is on a light square; pieces stand on dark squares only\n"},
        {"W:Wa1:Ba1",     "--fen: square \"a1\" is given twice\n"},
        {"W:Wa1, c1:Bh8", "--fen: \" c1\" is not a piece: a square a1..h8, with K before a king's\n"},
        {"W:Wb8:Bg1",     "--fen: \"g1\" is a man of B on the row where B men are crowned; a king there is written \"Kg1\"\n"},
        {"W:W" + std::string(131000, 'a') + ":B",
                          "--fen: \"" + std::string(60, 'a') + "…\" is not a piece: a square a1..h8, with K before a king's\n"},
    };
    // clang-format on
    for (const auto& [text, line] : cases) {
        SCOPED_TRACE(text.substr(0, 80));
        EXPECT_EQ(run({"new", "--fen", text, path("out.gam")}), 1);
        EXPECT_EQ(err_.str(), line);
        EXPECT_TRUE(out_.str().empty());
        EXPECT_TRUE(filesInDir().empty());
    }
}

} // namespace
} // namespace tolmira
