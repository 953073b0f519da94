// SPDX-License-Identifier: GPL-3.0-or-later
// eval and review: the engine's view of a position and of a whole game.
#include "cli_fixture.h"
#include "record/pdn_reader.h"
#include "rules/pieces.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace tolmira {
namespace {

// White a man up; 2. c3-d4 lets e5 take two men and crown, which review marks.
const char* const blunderGame = "[Event \"Test\"]\n[Rules \"Tolmira\"]\n[SetUp \"1\"]\n"
                                "[FEN \"W:Wa1,c1,c3,d2,g1,h2:Be5,a7,c7,g7,h8\"]\n\n"
                                "1. h2-g3 g7-f6 2. c3-d4 e5:c3:e1 3. g3-h4 *\n";

class StudyCommands : public test::CliFixture {
protected:
    std::string fileText(const std::string& file) const {
        std::ifstream f(file);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // What eval printed but its speed, which changes from run to run.
    std::string withoutSpeed() const {
        const std::string text = out_.str();
        return text.substr(0, text.find("nps "));
    }
};

TEST_F(StudyCommands, EvalPrintsScoreLineDepthNodesAndSpeed) {
    const std::string start = writeGame("start.gam", test::savedPosition(test::startPosition()));
    ASSERT_EQ(run({"eval", start, "--depth", "6"}), 0) << err_.str();
    static const std::regex shape(
        R"(score [+-]?\d+\.\d\nline( [a-h][1-8]([-:][a-h][1-8])+)+\ndepth 6\nnodes \d+\nnps \d+\n)");
    EXPECT_TRUE(std::regex_match(out_.str(), shape)) << out_.str();
    const std::string fromFile = withoutSpeed();

    // The same position given as text, and a node budget instead of a depth.
    ASSERT_EQ(run({"eval", "--fen", test::startPosition(), "--depth", "6"}), 0);
    EXPECT_EQ(withoutSpeed(), fromFile);
    ASSERT_EQ(run({"eval", start, "--nodes", "5000", "--rules", "russian"}), 0);
    EXPECT_TRUE(std::regex_match(out_.str(), std::regex(R"(score [^\n]+\nline [^\n]+\n)"
                                                        R"(depth \d+\nnodes \d+\nnps \d+\n)")))
        << out_.str();
}

TEST_F(StudyCommands, EvalShowsForcedEndsInPlies) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"W:Wg5:Bf6", "score +win in 1 ply\nline g5:e7\n"},
        {"W:Wa5,Kd8:Bh8", "score +win in 3 plies\nline "},
        {"B:Wc3:Bd4", "score -win in 1 ply\nline d4:b2\n"},
        {"W:Wa7:Bb8", "score -win in 0 plies\nline\ndepth 0\nnodes 0\n"},
    };
    for (const auto& [fen, start] : cases) {
        EXPECT_EQ(run({"eval", "--fen", fen, "--depth", "8"}), 0) << fen;
        EXPECT_EQ(out_.str().substr(0, start.size()), start) << fen;
    }
}

TEST_F(StudyCommands, EvalRefusesWrongUsage) {
    const std::string start = writeGame("start.gam", test::savedPosition(test::startPosition()));
    const std::string fen = test::startPosition();
    struct Case {
        std::vector<std::string> args;
        std::string why;
    };
    const std::vector<Case> cases = {
        {{"eval", "--depth", "3"}, "eval needs a game file or --fen TEXT"},
        {{"eval", start, "--fen", fen, "--depth", "3"},
         "eval takes a game file or --fen, not both"},
        {{"eval", start, start, "--depth", "3"}, "eval takes one game file"},
        {{"eval", start}, "eval needs either --depth N or --nodes N"},
        {{"eval", start, "--depth", "3", "--nodes", "100"},
         "eval needs either --depth N or --nodes N"},
        {{"eval", start, "--depth", "0"}, "--depth needs a whole number of 1 or more"},
        {{"eval", start, "--depth", "61"}, "--depth is too large: at most 60"},
        {{"eval", start, "--nodes", "-5"}, "--nodes needs a whole number of 1 or more"},
        {{"eval", start, "--nodes", "1000000000001"},
         "--nodes is too large: at most 1000000000000"},
        {{"eval", start, "--depth"}, "--depth needs a value"},
        {{"eval", "--fen", "--depth", "3"}, "--fen needs a value"},
        {{"eval", start, "--depth", "3", "--rules", "pool"}, "--rules needs tolmira or russian"},
        {{"eval", start, "--depth", "3", "--deep"}, "unknown option --deep"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), 2) << c.why;
        EXPECT_EQ(err_.str().substr(0, err_.str().find('\n')), "tolmira-cli: " + c.why);
        EXPECT_TRUE(out_.str().empty()) << c.why;
    }
}

TEST_F(StudyCommands, EvalRefusesWhatItCannotStudy) {
    SavedGame midCapture = test::savedPosition(test::startPosition());
    midCapture.inCapture = 1;
    midCapture.selectionState = 2;
    const std::string mid = writeGame("mid.gam", midCapture);
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"eval", path("missing.gam"), "--depth", "2"}, "missing.gam"},
        {{"eval", mid, "--depth", "2"}, "capture sequence"},
        {{"eval", "--fen", "W:Wz9:Bb8", "--depth", "2"}, "--fen: "},
    };
    for (const auto& [args, named] : cases) {
        EXPECT_EQ(run(args), 1) << named;
        EXPECT_NE(err_.str().find(named), std::string::npos) << err_.str();
        EXPECT_TRUE(out_.str().empty());
    }
}

TEST_F(StudyCommands, ReviewMarksTheBlunderAndWritesItAnnotated) {
    const std::string game = path("game.pdn");
    std::ofstream(game) << blunderGame;
    const std::string annotated = path("annotated.pdn");
    ASSERT_EQ(run({"review", game, "--nodes", "20000", "--out", annotated}), 0) << err_.str();
    std::istringstream lines(out_.str());
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);)
        got.push_back(line);
    const std::vector<std::string> starts = {"1 W h2-g3 ", "1 B g7-f6 ", "2 W c3-d4 ",
                                             "2 B e5:c3:e1 ", "3 W g3-h4 "};
    ASSERT_EQ(got.size(), starts.size()) << out_.str();
    static const std::regex value(R"((0\.0|[+-]\d+\.\d|[+-]win))");
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(got[i]);
        EXPECT_EQ(got[i].substr(0, starts[i].size()), starts[i]);
        const std::string rest = got[i].substr(std::min(got[i].size(), starts[i].size()));
        const std::string mark = i == 2 ? R"( \?\?)" : "";
        EXPECT_TRUE(std::regex_match(rest, std::regex(R"(\S+ \S+)" + mark)));
        std::istringstream words(rest);
        std::string before, after;
        words >> before >> after;
        EXPECT_TRUE(std::regex_match(before, value) && std::regex_match(after, value));
    }

    const std::string text = fileText(annotated);
    EXPECT_NE(text.find("2. c3-d4 $4 {-"), std::string::npos) << text;
    EXPECT_NE(text.find("[FEN \"W:Wa1,c1,c3,d2,g1,h2:Ba7,c7,e5,g7,h8\"]"), std::string::npos);
    const PdnReadResult original = loadPdn(game);
    const PdnReadResult back = loadPdn(annotated);
    ASSERT_TRUE(original.game && back.game) << back.error.en;
    EXPECT_EQ(back.game->final.board, original.game->final.board);
    EXPECT_EQ(back.game->record.size(), original.game->record.size());
    EXPECT_EQ(back.game->rules, board::RuleSet::Tolmira);
}

// The annotated file is the game read, its tags and comments kept, with the review's notes
// added: a resigned game keeps its result though moves are left.
TEST_F(StudyCommands, ReviewKeepsTheGamesTagsAndComments) {
    const std::string game = path("tourney.pdn");
    std::ofstream(game) << "[Event \"Кубок\"]\n[Site \"Казань\"]\n[Date \"1987.05.02\"]\n"
                           "[Round \"3\"]\n[White \"Иванов\"]\n[Black \"Петров\"]\n"
                           "[Result \"0-2\"]\n\n{Opening: city}\n1. c3-d4 {the usual\n  start} "
                           "f6-e5 2. d4:f6 ; a line's note\ng7:e5 0-2\n";
    const std::string annotated = path("annotated.pdn");
    ASSERT_EQ(run({"review", game, "--nodes", "2000", "--out", annotated}), 0) << err_.str();
    const std::string text = fileText(annotated);
    // The moves as one line, wherever the writer breaks them.
    std::string moves = text.substr(text.find("\n\n") + 2);
    std::replace(moves.begin(), moves.end(), '\n', ' ');
    EXPECT_NE(
        text.find("[Event \"Кубок\"]\n[Site \"Казань\"]\n[Date \"1987.05.02\"]\n[Round \"3\"]\n"
                  "[White \"Иванов\"]\n[Black \"Петров\"]\n[Result \"0-2\"]\n"),
        std::string::npos)
        << text;
    for (const char* kept :
         {"{Opening: city} 1. c3-d4 {the usual start} {", "2. d4xf6 {a line's note} {"})
        EXPECT_NE(moves.find(kept), std::string::npos) << kept << "\n" << text;
    EXPECT_TRUE(text.ends_with(" 0-2\n")) << text;
}

TEST_F(StudyCommands, ReviewRefusesWrongUsageAndWritesAllOrNothing) {
    const std::string game = path("game.pdn");
    std::ofstream(game) << blunderGame;
    struct Case {
        std::vector<std::string> args;
        std::string why;
    };
    const std::vector<Case> cases = {
        {{"review", "--nodes", "100"}, "review needs a PDN file"},
        {{"review", game, game, "--nodes", "100"}, "review takes one PDN file"},
        {{"review", game}, "review needs --nodes N"},
        {{"review", game, "--nodes", "0"}, "--nodes needs a whole number of 1 or more"},
        {{"review", game, "--nodes", "100", "--out"}, "--out needs a value"},
        {{"review", game, "--nodes", "100", "--rules", "pool"}, "--rules needs tolmira or russian"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), 2) << c.why;
        EXPECT_EQ(err_.str().substr(0, err_.str().find('\n')), "tolmira-cli: " + c.why);
        EXPECT_TRUE(out_.str().empty()) << c.why;
    }

    EXPECT_EQ(run({"review", path("missing.pdn"), "--nodes", "100"}), 1);
    EXPECT_NE(err_.str().find("missing.pdn"), std::string::npos);
    // A file in a folder that is not there cannot be written; nothing is left behind.
    const std::string nowhere = path("no/such/folder/annotated.pdn");
    EXPECT_EQ(run({"review", game, "--nodes", "100", "--out", nowhere}), 1);
    EXPECT_NE(err_.str().find(nowhere), std::string::npos) << err_.str();
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

} // namespace
} // namespace tolmira
