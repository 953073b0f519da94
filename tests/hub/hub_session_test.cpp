// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/hub_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace tolmira::hub {
namespace {

// What a session sent, kept as it comes from either of its threads.
class SentLines {
public:
    void add(const std::string& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    }
    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// `*` stands for any run of characters.
bool matches(std::string_view pattern, std::string_view text) {
    if (pattern.empty())
        return text.empty();
    if (pattern[0] == '*') {
        for (std::size_t skip = 0; skip <= text.size(); ++skip)
            if (matches(pattern.substr(1), text.substr(skip)))
                return true;
        return false;
    }
    return !text.empty() && pattern[0] == text[0] && matches(pattern.substr(1), text.substr(1));
}

// The expected lines against those sent: "info..." stands for any number of info lines.
std::string mismatch(const std::vector<std::string>& expected,
                     const std::vector<std::string>& sent) {
    std::size_t s = 0;
    for (const std::string& e : expected) {
        if (e == "info...") {
            while (s < sent.size() && sent[s].rfind("info ", 0) == 0)
                ++s;
            continue;
        }
        if (s == sent.size())
            return "missing: " + e;
        if (!matches(e, sent[s]))
            return "expected " + e + ", sent " + sent[s];
        ++s;
    }
    return s == sent.size() ? "" : "sent more: " + sent[s];
}

// One exchange: the lines fed in, and the lines expected back in order. Among the lines
// fed, "#wait" waits for the search to answer, "#settle" gives a search time to finish,
// "#end" is the end of the input.
struct Exchange {
    const char* name;
    std::vector<std::string> in;
    std::vector<std::string> out;
};

void play(const Exchange& exchange) {
    SCOPED_TRACE(exchange.name);
    SentLines sent;
    {
        HubSession session("9.9", [&sent](const std::string& line) { sent.add(line); });
        for (const std::string& line : exchange.in) {
            if (line == "#wait") {
                session.waitForSearch();
            } else if (line == "#settle") {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            } else if (line == "#end") {
                session.finish();
            } else if (!session.handle(line)) {
                break;
            }
        }
    }
    const std::vector<std::string> lines = sent.lines();
    std::string all;
    for (const std::string& l : lines)
        all += "\n  " + l;
    EXPECT_EQ(mismatch(exchange.out, lines), "") << "sent:" << all;
}

const std::string start = "pos pos=Wbbbbbbbbbbbbeeeeeeeewwwwwwwwwwww";

TEST(HubSession, AnswersTheProtocolsCommands) {
    const std::vector<Exchange> exchanges{
        {"the greeting",
         {"hub", "init", "ping"},
         {"id name=Tolmira version=9.9",
          "param name=variant value=russian type=enum values=\"russian tolmira\"",
          "param name=level value=3 type=int min=0 max=3",
          "param name=threads value=1 type=int min=1 max=1",
          "param name=notation value=ranks type=enum values=\"ranks pdn algebraic\"", "wait",
          "ready", "pong"}},
        {"a search to a depth",
         {start, "level depth=2", "go think", "#wait"},
         {"info depth=1 score=* nodes=* time=* nps=* pv=*",
          "info depth=2 score=* nodes=* time=* nps=* pv=*", "done move=*-* ponder=*-*"}},
        {"the forced capture the clients write as from, to, taken",
         {"pos moves=\"10-14 23-19\"", "level depth=1", "go think", "#wait"},
         {"info...", "done move=14x23x19*"}},
        {"squares by name",
         {"set-param name=notation value=algebraic", "pos start moves=\"c3-d4 f6-e5\"",
          "level depth=1", "go", "#wait"},
         {"info...", "done move=d4xf6xe5*"}},
        {"the game's own rules, numbered from b8",
         {"set-param name=variant value=tolmira", "hub", "pos moves=\"22-18 11-15\"",
          "level depth=2", "go think", "#wait"},
         {"id name=Tolmira version=9.9",
          "param name=variant value=tolmira type=enum values=\"russian tolmira\"",
          "param name=level value=3 type=int min=0 max=3",
          "param name=threads value=1 type=int min=1 max=1",
          "param name=notation value=pdn type=enum values=\"ranks pdn algebraic\"", "wait",
          "info...", "done move=* ponder=*"}},
        {"a notation chosen stays when the variant changes",
         {"set-param name=notation value=ranks", "set-param name=variant value=tolmira",
          "pos moves=\"10-14\"", "level depth=1", "go think", "#wait"},
         {"info...", "done move=*"}},
        {"the beginner answers at once, without a line of thought",
         {"set-param name=level value=0", start, "go think", "#wait"},
         {"done move=*-*"}},
        {"a ponder search answers after ponder-hit",
         {start, "level depth=3", "go ponder", "#settle", "ping", "ponder-hit", "#wait"},
         {"info...", "pong", "done move=* ponder=*"}},
        {"a ponder search stopped answers",
         {start, "go ponder", "#settle", "stop", "#wait"},
         {"info...", "done move=*"}},
        {"infinite runs until stopped",
         {start, "level infinite", "go think", "#settle", "ping", "stop", "#wait"},
         {"info...", "pong", "info...", "done move=*"}},
        {"analysis runs until stopped",
         {start, "level depth=2", "go analyze", "#settle", "stop", "#wait"},
         {"info...", "done move=*"}},
        {"the end of the input stops a search, which answers",
         {start, "level infinite", "go think", "#end"},
         {"info...", "done move=*"}},
        {"quit ends the session without an answer",
         {start, "level infinite", "go think", "quit", "ping"},
         {"info..."}},
        {"no move left", {"pos pos=Wb" + std::string(31, 'e'), "go think", "#wait"}, {"done"}},
        {"new-game brings the start back after a refused pos",
         {"pos pos=X", "new-game", "level depth=1", "go think", "#wait"},
         {"error message=\"pos: position X is not W or B and 32 squares\"", "info...",
          "done move=*"}},
        {"stop with nothing to stop is no error", {"stop", "ping"}, {"pong"}},
        {"blank lines are passed over", {"", "   ", "ping"}, {"pong"}},
    };
    for (const Exchange& e : exchanges)
        play(e);
}

TEST(HubSession, AnswersEachBadLineWithOneErrorAndGoesOn) {
    const std::vector<Exchange> exchanges{
        {"an unknown command", {"fly", "ping"}, {"error message=\"unknown command fly\"", "pong"}},
        {"a line that is none",
         {"=x", "pos moves=\"9-13"},
         {"error message=\"a line starts with =\"",
          "error message=\"the value of moves has no closing quote\""}},
        {"a malformed pos",
         {"pos pos=Wbbb", "pos pos=" + std::string(33, 'w'),
          "pos pos=Wbbbbbbbbbbbbeeeeeeeewwwwwwwwwwwx", "pos pos=Wwbbbbbbbbbbbeeeeeeeewwwwwwwwwwwb"},
         {"error message=\"pos: position Wbbb is not W or B and 32 squares\"",
          "error message=\"pos: position " + std::string(33, 'w') + " does not start with W or B\"",
          "error message=\"pos: position Wbbbbbbbbbbbbeeeeeeeewwwwwwwwwwwx has x for square 32, "
          "not one of w b W B e\"",
          "error message=\"pos: position Wwbbbbbbbbbbbeeeeeeeewwwwwwwwwwwb: a man of W stands on "
          "the row where it is crowned\""}},
        {"moves that are illegal or unreadable",
         {"pos moves=\"9-13 9-13\"", "pos moves=\"9-14\"", "pos moves=\"9:13\"",
          "pos moves=\"10-14 23-19 14-18\""},
         {"error message=\"pos: illegal move 9-13 in moves\"",
          "error message=\"pos: illegal move 9-14 in moves\"",
          "error message=\"pos: unreadable move 9:13 in moves\"",
          "error message=\"pos: illegal move 14-18 in moves\""}},
        {"a go after a refused pos plays nothing",
         {"pos moves=\"9-14\"", "go think", "ping"},
         {"error message=\"pos: illegal move 9-14 in moves\"",
          "error message=\"go without a position: the last pos was refused\"", "pong"}},
        {"unknown parameters and values",
         {"set-param name=colour value=red", "set-param name=variant value=english",
          "set-param name=level value=4", "set-param name=level value=-1",
          "set-param name=threads value=2", "set-param name=notation value=roman",
          "set-param name=level", "hub"},
         {"error message=\"unknown parameter colour\"",
          "error message=\"parameter variant has no value english\"",
          "error message=\"parameter level has no value 4\"",
          "error message=\"parameter level has no value -1\"",
          "error message=\"parameter threads has no value 2\"",
          "error message=\"parameter notation has no value roman\"",
          "error message=\"set-param needs name= and value=\"", "id *",
          "param name=variant value=russian *", "param name=level value=3 *", "param *",
          "param name=notation value=ranks *", "wait"}},
        {"levels out of range",
         {"level depth=0", "level move-time=soon", "level time=x inc=1"},
         {"error message=\"level depth=0 is no number in range\"",
          "error message=\"level move-time=soon is no number in range\"",
          "error message=\"level time=x is no number in range\""}},
        {"go in a way there is none of",
         {"go sideways"},
         {"error message=\"go sideways: not think, ponder or analyze\""}},
        {"a second go while searching",
         {start, "level infinite", "go think", "go think", "stop", "#wait"},
         {"info...", "error message=\"go while a search runs\"", "info...", "done move=*"}},
        {"ponder-hit with nothing pondered",
         {"ponder-hit", start, "level depth=1", "go think", "#wait", "ponder-hit"},
         {"error message=\"ponder-hit while not pondering\"", "info...", "done move=*",
          "error message=\"ponder-hit while not pondering\""}},
        {"outside text in a message is cut and keeps no double quote",
         {"fly\"" + std::string(100, 'a')},
         {"error message=\"unknown command fly'" + std::string(56, 'a') + "…\""}},
    };
    for (const Exchange& e : exchanges)
        play(e);
}

} // namespace
} // namespace tolmira::hub
