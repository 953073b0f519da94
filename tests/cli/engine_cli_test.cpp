// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_fixture.h"
#include "rules/pieces.h"
#include "test_support.h"
#include "tools/match_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace tolmira {
namespace {

// The engine's commands: perft and match.
class EngineCli : public test::CliFixture {};

SavedGame startGame() {
    return test::savedPosition(test::startPosition());
}

TEST_F(EngineCli, PerftPrintsEachDepth) {
    const std::string start = writeGame("start.gam", startGame());
    EXPECT_EQ(run({"perft", start, "--depth", "3"}), 0);
    EXPECT_EQ(out_.str(), "perft 1 7\nperft 2 49\nperft 3 379\n");

    SavedGame blocked; // a man of player 1 stuck behind one of player 2
    blocked.board[boardByte(1, 6)] = pcMan1;
    blocked.board[boardByte(2, 7)] = pcMan2;
    blocked.kind1 = blocked.kind2 = pkHuman;
    EXPECT_EQ(run({"perft", writeGame("blocked.gam", blocked), "--depth", "2"}), 0);
    EXPECT_EQ(out_.str(), "perft 1 0\nperft 2 0\n");
}

// The counts published for Russian draughts from the start position.
TEST_F(EngineCli, PerftUnderTheOfficialRulesGivesThePublishedCounts) {
    const std::string start = writeGame("start.gam", startGame());
    EXPECT_EQ(run({"perft", start, "--depth", "8", "--rules", "russian"}), 0);
    EXPECT_EQ(out_.str(), "perft 1 7\nperft 2 49\nperft 3 302\nperft 4 1469\nperft 5 7482\n"
                          "perft 6 37986\nperft 7 190146\nperft 8 929905\n");
    EXPECT_EQ(run({"perft", start, "--depth", "3", "--rules", "tolmira"}), 0);
    EXPECT_EQ(out_.str(), "perft 1 7\nperft 2 49\nperft 3 379\n");
}

TEST_F(EngineCli, PerftRefusesBadInput) {
    const std::string start = writeGame("start.gam", startGame());
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"perft"},
             {"perft", start},
             {"perft", start, "--depth"},
             {"perft", start, "--depth", "0"},
             {"perft", start, "--depth", "99"},
             {"perft", start, "--depth", "2x"},
             {"perft", start, start, "--depth", "2"},
             {"perft", start, "--depth", "2", "--fast"},
             {"perft", start, "--depth", "2", "--rules"},
             {"perft", start, "--depth", "2", "--rules", "international"},
         }) {
        SCOPED_TRACE(args.size());
        EXPECT_EQ(run(args), 2);
        EXPECT_NE(err_.str().find("Usage:"), std::string::npos);
        EXPECT_TRUE(out_.str().empty());
    }
    EXPECT_EQ(run({"perft", path("missing.gam"), "--depth", "1"}), 1);
    EXPECT_NE(err_.str().find("missing.gam"), std::string::npos);

    SavedGame midCapture = startGame();
    midCapture.inCapture = 1;
    midCapture.selectionState = 2;
    EXPECT_EQ(run({"perft", writeGame("mid.gam", midCapture), "--depth", "1"}), 1);
    EXPECT_NE(err_.str().find("capture sequence"), std::string::npos);
    EXPECT_TRUE(out_.str().empty());
}

TEST_F(EngineCli, MatchPrintsTheTallyAndRepeatsWithItsSeed) {
    const std::vector<std::string> args = {"match", "--a",    "1", "--b",         "0", "--games",
                                           "4",     "--seed", "5", "--max-moves", "40"};
    ASSERT_EQ(run(args), 0);
    const std::string first = out_.str();
    long wins = -1, draws = -1, losses = -1;
    ASSERT_EQ(
        std::sscanf(first.c_str(),
                    "a level 1, b level 0, games 4, seed 5\nwins %ld\ndraws %ld\nlosses %ld\n",
                    &wins, &draws, &losses),
        3)
        << first;
    EXPECT_EQ(wins + draws + losses, 4);
    const std::string last = first.substr(first.rfind("score "));
    EXPECT_NE(last.find("% elo "), std::string::npos) << last;
    EXPECT_NE(last.find(" (95%: ±"), std::string::npos) << last;

    std::vector<std::string> threaded = args;
    threaded.insert(threaded.end(), {"--threads", "2"});
    ASSERT_EQ(run(threaded), 0);
    EXPECT_EQ(out_.str(), first) << "games at once play the same games";

    // More threads than cores are capped, and said to be.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    threaded = args;
    threaded.insert(threaded.end(), {"--threads", std::to_string(cores + 1)});
    ASSERT_EQ(run(threaded), 0);
    EXPECT_EQ(out_.str(), first);
    EXPECT_EQ(err_.str(), "tolmira-cli: --threads " + std::to_string(cores + 1) + " is capped at " +
                              std::to_string(cores) + ", the number of cores of this machine\n");
}

TEST_F(EngineCli, MatchUnderEitherRules) {
    const std::vector<std::string> args = {"match", "--a",    "1", "--b",         "0", "--games",
                                           "4",     "--seed", "5", "--max-moves", "60"};
    ASSERT_EQ(run(args), 0);
    const std::string own = out_.str();
    std::vector<std::string> named = args;
    named.insert(named.end(), {"--rules", "tolmira"});
    ASSERT_EQ(run(named), 0);
    EXPECT_EQ(out_.str(), own) << "the game's own rules are the default";

    std::vector<std::string> official = args;
    official.insert(official.end(), {"--rules", "russian"});
    ASSERT_EQ(run(official), 0);
    const std::string first = out_.str();
    long wins = -1, draws = -1, losses = -1;
    ASSERT_EQ(std::sscanf(first.c_str(),
                          "a level 1, b level 0, games 4, seed 5, rules russian\nwins %ld\ndraws "
                          "%ld\nlosses %ld\n",
                          &wins, &draws, &losses),
              3)
        << first;
    EXPECT_EQ(wins + draws + losses, 4);
    ASSERT_EQ(run(official), 0);
    EXPECT_EQ(out_.str(), first);
}

TEST_F(EngineCli, MatchRefusesBadArguments) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"match"},
             {"match", "--a", "1", "--games", "2"},
             {"match", "--a", "4", "--b", "0", "--games", "2"},
             {"match", "--a", "1", "--b", "-1", "--games", "2"},
             {"match", "--a", "1", "--b", "0"},
             {"match", "--a", "1", "--b", "0", "--games", "0"},
             {"match", "--a", "1", "--b", "0", "--games", "2", "--threads", "0"},
             {"match", "--a", "1", "--b", "0", "--games", "2", "--max-moves", "0"},
             {"match", "--a", "1", "--b", "0", "--games", "2", "--random-plies", "x"},
             {"match", "--a", "1", "--b", "0", "--games", "2", "--fast", "1"},
             {"match", "--a", "1", "--b", "0", "--games"},
             {"match", "--a", "1", "--b", "0", "--games", "2", "--rules", "official"},
         }) {
        SCOPED_TRACE(args.size());
        EXPECT_EQ(run(args), 2);
        EXPECT_NE(err_.str().find("Usage:"), std::string::npos);
        EXPECT_TRUE(out_.str().empty());
    }
}

TEST(MatchScore, RatingFollowsTheScore) {
    struct Case {
        long wins, draws, losses;
        double score, elo;
    };
    for (const Case& c : {Case{5, 0, 5, 0.5, 0}, Case{3, 0, 1, 0.75, 190.8}, Case{0, 4, 0, 0.5, 0},
                          Case{1, 0, 3, 0.25, -190.8}}) {
        const MatchScore m = matchScore(c.wins, c.draws, c.losses);
        EXPECT_NEAR(m.score, c.score, 1e-9);
        EXPECT_NEAR(m.elo, c.elo, 0.1);
    }
    // All won: finite, and the margin still says how little ten games show.
    const MatchScore all = matchScore(10, 0, 0);
    EXPECT_TRUE(std::isfinite(all.elo));
    EXPECT_GT(all.elo, 300);
    EXPECT_GT(all.margin, 50);
    EXPECT_GT(matchScore(10, 0, 10).margin, matchScore(100, 0, 100).margin);
}

} // namespace
} // namespace tolmira
