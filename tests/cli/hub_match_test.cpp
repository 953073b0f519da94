// SPDX-License-Identifier: GPL-3.0-or-later
// Matches against outside engines: tolmira-cli's own hub, and engines that misbehave.
#include "cli_fixture.h"
#include "hub/hub_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

// Plays short matches between a built-in level and an engine started from a "hub:" command line,
// and checks the exit status, the printed summary and the PDN kept. The opponent is either the
// program's own hub command or a helper engine told how to fail and after how many moves. Two
// later tests follow engine processes through a file holding the engine's process number, since an
// engine must not outlive its match. The last tests go below the command line, to the splitting of
// the engine command and to the player's greeting.
extern char** environ;

namespace tolmira {
namespace {

using Clock = std::chrono::steady_clock;

class HubMatch : public test::CliFixture {
protected:
    // A file that cannot be opened gives an empty string, so a PDN that was not written shows up
    // as a failed search in the caller.
    std::string text(const std::string& file) const {
        std::ifstream in(file);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // The search resumes one character after each hit, not after the whole match, so overlapping
    // hits count too: "aa" is found twice in "aaa".
    static int count(const std::string& text, const std::string& what) {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos;
             at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

// The single quotes keep a program path with blanks in one word when the command is split; the hub
// after them is the program's argument.
const std::string selfHub = std::string("hub:'") + TOLMIRA_CLI_PATH + "' hub";

// The engine gets the way to fail and the number of moves it plays properly first: faulty("exit",
// 2) ends in " exit 2". Callers may append one more word, the file for the process number.
std::string faulty(const std::string& how, int honest) {
    return std::string("hub:") + TOLMIRA_FAULTY_ENGINE_PATH + " " + how + " " +
           std::to_string(honest);
}

TEST_F(HubMatch, PlaysItselfThroughTheProtocolUnderEitherRules) {
    struct Case {
        const char* rules;
        const char* first; // the summary's first line
        // Null where the PDN is not checked for a rules tag, as for russian.
        const char* rulesTag;
    };
    // Rules russian are named in the summary's first line, while tolmira leaves that part out, so
    // the two expected lines differ in more than a name.
    for (const Case& c :
         {Case{"russian",
               "a level 3, b hub Tolmira, games 2, seed 1, rules russian, move time "
               "0.02 s\n",
               nullptr},
          Case{"tolmira", "a level 3, b hub Tolmira, games 2, seed 1, move time 0.02 s\n",
               "[Rules \"Tolmira\"]"}}) {
        SCOPED_TRACE(c.rules);
        const std::string pdn = path("games.pdn");
        // The cap on moves and the tiny move time keep both games short; games that reach the cap
        // end as draws, which the checks below allow for.
        ASSERT_EQ(run({"match", "--a", "3", "--b", selfHub, "--games", "2", "--move-time", "0.02",
                       "--max-moves", "24", "--rules", c.rules, "--pdn", pdn}),
                  0)
            << err_.str();
        const std::string out = out_.str();
        // With no line end in the output, npos + 1 wraps to 0 and the comparison fails on an empty
        // string instead of throwing.
        EXPECT_EQ(out.substr(0, out.find('\n') + 1), c.first);
        EXPECT_NE(out.find("\nfaults of b: illegal move 0, garbage 0, no answer in time 0, "
                           "engine exited 0\n"),
                  std::string::npos)
            << out;
        // A game lost by a fault gets its own line, such as "game 1, b lost: ...". The blank after
        // the word keeps "games 2" in the first line from matching.
        EXPECT_EQ(out.find("game "), std::string::npos) << out;

        // A takes each colour once; a game cut short is drawn, with a word why.
        const std::string games = text(pdn);
        EXPECT_EQ(count(games, "[Event "), 2) << games;
        EXPECT_NE(games.find("[White \"Tolmira 3\"]\n[Black \"Tolmira\"]"), std::string::npos);
        EXPECT_NE(games.find("[White \"Tolmira\"]\n[Black \"Tolmira 3\"]"), std::string::npos);
        // The three finished results must add up to the two games, so neither may be left with an
        // open "*".
        EXPECT_EQ(count(games, "[Result \"1-1\"]") + count(games, "[Result \"2-0\"]") +
                      count(games, "[Result \"0-2\"]"),
                  2);
        // Holds for any number of draws, none included: each side of the comparison is counted
        // from the same file.
        EXPECT_EQ(count(games, "{draw: "), count(games, "[Result \"1-1\"]")) << games;
        if (c.rulesTag) {
            EXPECT_EQ(count(games, c.rulesTag), 2);
        }
    }
}

// Each engine plays two honest moves and then fails: it loses every game, and both the
// summary and the PDN say why, however it failed, within its move time and the margin.
TEST_F(HubMatch, AnEngineThatMisbehavesLosesEachGameWithTheReason) {
    struct Case {
        const char* how;
        const char* side; // the engine plays this side
        // All four counters are compared, so a failure booked under the wrong kind is caught even
        // when the total is right.
        const char* faults;
        // Matched as the start of the reason, which lets the flood case check just the first
        // characters of a long line.
        const char* reason;
    };
    // Similar failures must be told apart: the move 1-2 counts as illegal, while 99-100 in a
    // well-formed answer counts as garbage. The chatter case must run out of time just as silence
    // does. The exit case puts the engine on side A, so the faults are checked for both sides.
    for (const Case& c : {
             Case{"illegal", "--b",
                  "illegal move 2, garbage 0, no answer in time 0, engine exited 0",
                  "illegal move \"1-2\""},
             Case{"garbage", "--b",
                  "illegal move 0, garbage 2, no answer in time 0, engine exited 0",
                  "garbage \"bananas are yellow\""},
             Case{"unread", "--b",
                  "illegal move 0, garbage 2, no answer in time 0, engine exited 0",
                  "garbage \"done move=99-100\""},
             Case{"silent", "--b",
                  "illegal move 0, garbage 0, no answer in time 2, engine exited 0",
                  "no answer in time"},
             Case{"chatter", "--b",
                  "illegal move 0, garbage 0, no answer in time 2, engine exited 0",
                  "no answer in time"},
             Case{"exit", "--a", "illegal move 0, garbage 0, no answer in time 0, engine exited 2",
                  "engine exited"},
             Case{"flood", "--b", "illegal move 0, garbage 2, no answer in time 0, engine exited 0",
                  "garbage \"xxxx"},
         }) {
        SCOPED_TRACE(c.how);
        const bool engineIsA = std::string(c.side) == "--a";
        const std::string pdn = path("games.pdn");
        const auto started = Clock::now();
        // The engine follows its own flag and level 1 takes the other one, so for side A the
        // arguments read --a ENGINE --b 1.
        ASSERT_EQ(
            run({"match", engineIsA ? "--a" : "--b", faulty(c.how, 2), engineIsA ? "--b" : "--a",
                 "1", "--games", "2", "--rules", "russian", "--move-time", "0.05", "--pdn", pdn}),
            0)
            << err_.str();
        // The limit spans the whole run, both games and the starting and ending of engines
        // included, so a wait that is not bounded by the move time shows up here.
        EXPECT_LT(Clock::now() - started, std::chrono::seconds(4));
        const std::string out = out_.str();
        const std::string label = engineIsA ? "a" : "b";
        // Wins and losses are counted from the point of view of A: an engine on side B that loses
        // twice gives "wins 2", and on side A "losses 2".
        EXPECT_NE(out.find(engineIsA ? "\nlosses 2\n" : "\nwins 2\n"), std::string::npos) << out;
        EXPECT_NE(out.find("\nfaults of " + label + ": " + c.faults + "\n"), std::string::npos)
            << out;
        for (const char* game : {"game 1, ", "game 2, "})
            EXPECT_NE(out.find(game + label + " lost: " + c.reason), std::string::npos) << out;

        const std::string games = text(pdn);
        // One game of the two, since the engine changes colour between them.
        EXPECT_EQ(count(games, "[Black \"Faulty " + std::string(c.how) + "\"]"), 1) << games;
        // A comment wraps as the moves do.
        std::string flat = games;
        // A line break may fall inside a reason, for instance between "no answer" and "in time",
        // and would hide it from the search below.
        std::replace(flat.begin(), flat.end(), '\n', ' ');
        EXPECT_EQ(count(flat, " lost: " + std::string(c.reason)), 2) << games;
        // The engine was White in one game and Black in the other, and lost both.
        EXPECT_NE(games.find("{White lost: "), std::string::npos) << games;
        EXPECT_NE(games.find("{Black lost: "), std::string::npos) << games;
        // Both games are lost by the same engine, once with each colour, so each side of the board
        // wins one.
        EXPECT_EQ(count(games, "[Result \"2-0\"]"), 1);
        EXPECT_EQ(count(games, "[Result \"0-2\"]"), 1);
    }
}

// On a clock each side plans its moves to keep its flag up; an engine that does not answer
// loses on time rather than by a fault.
TEST_F(HubMatch, OnAClockAFlagThatFallsLosesTheGame) {
    ASSERT_EQ(run({"match", "--a", "3", "--b", selfHub, "--games", "2", "--tc", "0.02+0.02",
                   "--max-moves", "30", "--rules", "russian"}),
              0)
        << err_.str();
    // Copied because the second match below is read through the same stream; the variable is then
    // assigned again.
    std::string out = out_.str();
    EXPECT_EQ(out.substr(0, out.find('\n') + 1),
              "a level 3, b hub Tolmira, games 2, seed 1, rules russian, time control "
              "0.02+0.02\n");
    // The search stops before the time left, which differs from run to run.
    EXPECT_NE(out.find("\nlosses on time: a 0, b 0\nleast time left: a "), std::string::npos)
        << out;

    // With no honest moves the engine fails to answer from the start, so its tiny clock runs out
    // in the single game.
    ASSERT_EQ(run({"match", "--a", "1", "--b", faulty("silent", 0), "--games", "1", "--tc",
                   "0.005+0", "--rules", "russian"}),
              0);
    out = out_.str();
    EXPECT_NE(out.find("\nlosses 0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\nlosses on time: a 0, b 1\n"), std::string::npos) << out;
    // The loss is booked on the clock and must not be counted a second time as a fault. The comma
    // ends the counter, so a value such as 01 or 0x cannot pass for it.
    EXPECT_NE(out.find("no answer in time 0,"), std::string::npos) << out;
}

TEST_F(HubMatch, AnEngineThatIgnoresQuitIsKilledAndReaped) {
    const std::string pidFile = path("engine.pid");
    // The process number goes to the file named by the engine's last argument. The match has to
    // end normally although the engine does not.
    ASSERT_EQ(run({"match", "--a", "1", "--b", faulty("silent", 0) + " " + pidFile, "--games", "1",
                   "--rules", "russian", "--move-time", "0.01"}),
              0);
    std::ifstream in(pidFile);
    pid_t pid = 0;
    // Must stop the test on failure: kill with process number 0 would address the test's own
    // process group.
    ASSERT_TRUE(in >> pid);
    // Neither running nor a zombie: no such process is left.
    EXPECT_EQ(kill(pid, 0), -1);
    // ESRCH is the errno for no such process; EPERM would mean that one exists but may not be
    // signalled.
    EXPECT_EQ(errno, ESRCH);
}

// Whether `pid` runs: a zombie left to a parent that does not reap it runs no more.
bool running(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    // The line starts with the number, the name in parentheses and the state letter. The state is
    // the third word as long as the name holds no blank.
    std::string number, name, state;
    // Once the process is gone the file cannot be opened, the reads fail and the answer is false.
    return stat >> number >> name >> state && state != "Z";
}

// Killing tolmira-cli kills the engine it waits for, which gets no signal of the terminal.
TEST_F(HubMatch, AnEngineEndsWithTheMatchThatIsKilled) {
    const std::string pidFile = path("engine.pid");
    // Kept in a variable because argv below holds a pointer into it until the program is started.
    const std::string engine = faulty("silent", 0) + " " + pidFile;
    // The closing null ends the argument list, as posix_spawn requires. A move time of 60 seconds
    // keeps the match waiting for its silent engine all through the test.
    std::vector<const char*> argv = {TOLMIRA_CLI_PATH, "match",   "--a",  "1",       "--b",
                                     engine.c_str(),   "--games", "1",    "--rules", "russian",
                                     "--move-time",    "60",      nullptr};
    pid_t cli = -1;
    // posix_spawn returns the error number itself, so 0 is success. The match runs as a process of
    // its own because the test has to kill it; the cast is needed for the parameter type.
    ASSERT_EQ(posix_spawn(&cli, TOLMIRA_CLI_PATH, nullptr, nullptr,
                          const_cast<char* const*>(argv.data()), environ),
              0);
    // The engine of the game, after the one of the greeting, writes its number last.
    pid_t pid = 0;
    // Up to 500 tries 10 ms apart, about 5 seconds, plus the longer pause below whenever a live
    // engine is found.
    for (int i = 0; i < 500 && !pid; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(pidFile);
        pid_t read = 0;
        if (in >> read && running(read)) {
            // The first engine seen may be the one started for the greeting. If the file still
            // holds the same number 300 ms later, the match has settled on this engine; otherwise
            // the search goes on.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            std::ifstream again(pidFile);
            pid_t now = 0;
            if (again >> now && now == read)
                pid = read;
        }
    }
    // SIGTERM is the case under test. If no engine was found, SIGKILL makes sure that the match
    // does not go on after the failed test, which is why this comes before the assertion.
    kill(cli, pid ? SIGTERM : SIGKILL);
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(cli, &status, 0), cli);
    // The match must die of the signal, not catch it and exit with a status of its own.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    bool gone = false;
    // The engine is a child of the match and not of the test, so waitpid cannot be used on it. It
    // gets 100 tries of 10 ms, about a second.
    for (int i = 0; i < 100 && !gone; ++i) {
        gone = !running(pid);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(gone);
    // Ends an engine that survived the check above, so that a failed test leaves none behind.
    kill(pid, SIGKILL);
}

TEST_F(HubMatch, RefusesAnEngineThatCannotPlayTheMatch) {
    struct Case {
        std::vector<std::string> args;
        // Status 1 is for an engine that cannot be used, status 2 for arguments that are wrong in
        // themselves.
        int status;
        // Null where just the status matters and the wording is left open.
        const char* error;
    };
    for (const Case& c : {
             // It names no variant, so it plays only the official rules.
             Case{{"--b", faulty("illegal", 0)},
                  1,
                  "tolmira-cli: the engine of --b declares no variant tolmira; the official "
                  "rules are --rules russian\n"},
             Case{{"--b", "hub:/nonexistent/engine", "--rules", "russian"},
                  1,
                  "tolmira-cli: the engine of --b cannot be started: No such file or directory\n"},
             Case{{"--b", "hub:'unclosed"},
                  2,
                  "tolmira-cli: --b hub:COMMAND: a single quote is "
                  "left open\n"},
             Case{{"--b", "hub:"}, 2, "tolmira-cli: --b hub:COMMAND: no command\n"},
             Case{{"--b", "1", "--move-time", "0"}, 2, nullptr},
             Case{{"--b", "1", "--move-time", "x"}, 2, nullptr},
             Case{{"--b", "1", "--tc", "1+x"}, 2, nullptr},
             Case{{"--b", "1", "--tc", "0+1"}, 2, nullptr},
             Case{{"--b", "1", "--tc", "1+1", "--move-time", "1"},
                  2,
                  "tolmira-cli: match takes --move-time or --tc, not both\n"},
         }) {
        SCOPED_TRACE(c.args[1]);
        std::vector<std::string> args = {"match", "--a", "1", "--games", "2"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(run(args), c.status);
        EXPECT_TRUE(out_.str().empty()) << out_.str();
        if (c.error) {
            // Further lines on the error stream are allowed; the first must match in full, line
            // end included.
            EXPECT_EQ(err_.str().substr(0, err_.str().find('\n') + 1), c.error);
        }
    }
}

// With levels only, a PDN of the games changes nothing of the match.
TEST_F(HubMatch, KeepingTheGamesLeavesALevelsMatchAsItWas) {
    const std::vector<std::string> args = {"match",   "--a", "1",           "--b", "0",
                                           "--games", "2",   "--max-moves", "30"};
    ASSERT_EQ(run(args), 0);
    // Taken before the second run, whose output is read through the same stream.
    const std::string plain = out_.str();
    std::vector<std::string> kept = args;
    kept.insert(kept.end(), {"--pdn", path("games.pdn")});
    ASSERT_EQ(run(kept), 0);
    EXPECT_EQ(out_.str(), plain);
    const std::string games = text(path("games.pdn"));
    EXPECT_EQ(count(games, "[White \"Tolmira 1\"]\n[Black \"Tolmira 0\"]"), 1) << games;
    EXPECT_EQ(count(games, "[White \"Tolmira 0\"]\n[Black \"Tolmira 1\"]"), 1) << games;
}

TEST(HubCommand, SplitsAsAShellWouldWithoutExpanding) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
    };
    // Blanks and tabs part words, and quotes or a backslash keep a blank inside one. In double
    // quotes a backslash escapes a quote but stays before an n. A dollar sign and a star pass
    // through unchanged, and '' yields an empty word instead of none.
    for (const Case& c : {
             Case{"engine", {"engine"}},
             Case{"  engine  --fast\t-x ", {"engine", "--fast", "-x"}},
             Case{"'/opt/my engine/run' \"a b\" c\\ d", {"/opt/my engine/run", "a b", "c d"}},
             Case{"e '$HOME' \"\\\"q\\\" \\n\" *", {"e", "$HOME", "\"q\" \\n", "*"}},
             Case{"e ''", {"e", ""}},
         }) {
        SCOPED_TRACE(c.text);
        std::string why;
        EXPECT_EQ(hub::splitCommand(c.text, why), c.words) << why;
    }
    // No word at all is refused just as an open quote is, and a refusal always has to explain
    // itself.
    for (const char* bad : {"", "   ", "e 'open", "e \"open"}) {
        std::string why;
        EXPECT_FALSE(hub::splitCommand(bad, why)) << bad;
        EXPECT_FALSE(why.empty());
    }
}

// The greeting has its own deadline: an engine that never greets is given up on then.
TEST(HubPlayer, GivesUpOnAnEngineThatNeverGreets) {
    hub::HubWaits waits;
    waits.greeting = std::chrono::milliseconds(200);
    const auto started = Clock::now();
    // The words are passed ready split, so this does not depend on the command splitter.
    const hub::HubPlayer::Started greeted =
        hub::HubPlayer::start({TOLMIRA_FAULTY_ENGINE_PATH, "mute"}, board::RuleSet::Russian, waits);
    // The greeting may take 200 ms; the rest of the second is room for starting and ending the
    // process.
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(1));
    EXPECT_FALSE(greeted.player);
    ASSERT_TRUE(greeted.failure);
    EXPECT_EQ(greeted.failure->text(), "no answer in time");
}

} // namespace
} // namespace tolmira
