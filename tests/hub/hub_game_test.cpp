// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games through tolmira-cli hub, driven by a client written here that speaks as the
// usual clients do: it numbers the squares its own way, looks the engine's moves up by
// their squares, and takes every argument of a line for name=value.
#include "board/draw_rules.h"
#include "board/square.h"
#include "hub/hub_notation.h"
#include "hub_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <thread>

namespace tolmira::test {
namespace {

using board::RuleSet;
using Clock = std::chrono::steady_clock;

// The client's numbers for a square: rank by rank from a1 under the official rules, as it
// numbers them; from b8, as PDN does, under the game's own rules, the engine's default.
int clientNumber(board::Square s, RuleSet rules) {
    if (rules == RuleSet::Tolmira)
        return (7 - s.row()) * 4 + (s.col() - 1) / 2 + 1;
    return s.row() * 4 + (s.col() - 1) / 2 + 1;
}

std::string twoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// How the client keys a move: start, end, then the taken squares sorted, two digits each.
std::string clientKey(const board::Move& m, RuleSet rules) {
    std::vector<std::string> taken;
    for (int i = 0; i < board::squareCount; ++i)
        if (m.captured & board::bit(i))
            taken.push_back(twoDigits(clientNumber(board::Square::fromIndex(i), rules)));
    std::sort(taken.begin(), taken.end());
    std::string key = twoDigits(clientNumber(board::Square::fromIndex(m.from), rules)) +
                      twoDigits(clientNumber(board::Square::fromIndex(m.to), rules));
    for (const std::string& t : taken)
        key += t;
    return key;
}

// The client's text of a move: its key's numbers without leading zeros, joined by "x"
// for a capture and "-" otherwise.
std::string clientText(const board::Move& m, RuleSet rules) {
    const std::string key = clientKey(m, rules);
    std::string text;
    for (std::size_t i = 0; i < key.size(); i += 2)
        text +=
            (i ? (m.isCapture() ? "x" : "-") : "") + std::to_string(std::stoi(key.substr(i, 2)));
    return text;
}

// The move a `done move=` names, looked up as the client does: by the key of its squares.
std::optional<board::Move> clientLookUp(const board::Position& p, const std::string& text,
                                        RuleSet rules) {
    std::string key;
    std::stringstream parts(text);
    for (std::string part;
         std::getline(parts, part, text.find('x') != std::string::npos ? 'x' : '-');)
        key += twoDigits(std::stoi(part));
    for (const board::Move& m : hub::hubMoves(p, rules))
        if (clientKey(m, rules) == key)
            return m;
    return std::nullopt;
}

struct Engine {
    EngineProcess process{TOLMIRA_CLI_PATH, {"hub"}};

    // The greeting, as the client goes through it; the variants the engine declares.
    std::vector<std::string> greet() {
        process.send("hub");
        std::vector<std::string> variants;
        for (;;) {
            const std::optional<std::string> line = process.receive();
            if (!line || *line == "wait")
                break;
            const std::size_t blank = line->find(' ');
            const auto args = clientArgs(line->substr(blank + 1));
            EXPECT_TRUE(args) << *line;
            if (args && args->count("name") && args->at("name") == "variant" &&
                args->count("values")) {
                std::string values = args->at("values");
                values = values.substr(1, values.size() - 2);
                std::stringstream words(values);
                for (std::string w; words >> w;)
                    variants.push_back(w);
            }
        }
        return variants;
    }

    void start(RuleSet rules) {
        const std::vector<std::string> variants = greet();
        const std::string variant = rules == RuleSet::Russian ? "russian" : "tolmira";
        ASSERT_NE(std::find(variants.begin(), variants.end(), variant), variants.end());
        process.send("set-param name=variant value=" + variant);
        process.send("init");
        EXPECT_EQ(process.receive(), "ready");
    }

    // Sends a search and reads to its `done`: the move and the ponder move it names.
    std::pair<std::string, std::string> think(const std::string& pos, const std::string& level) {
        process.send(pos);
        process.send(level);
        process.send("go think");
        for (;;) {
            const std::optional<std::string> line = process.receive();
            if (!line) {
                ADD_FAILURE() << "no done after " << pos << " / " << level;
                return {};
            }
            const std::size_t blank = line->find(' ');
            const std::string command = line->substr(0, blank);
            const std::string rest = blank == std::string::npos ? "" : line->substr(blank + 1);
            if (command == "info") {
                const auto args = clientArgs(rest);
                EXPECT_TRUE(args && args->count("depth") && args->count("score")) << *line;
                if (args && args->count("score")) {
                    EXPECT_NO_THROW((void)std::stod(args->at("score"))) << *line;
                }
                continue;
            }
            EXPECT_EQ(command, "done") << *line;
            std::vector<std::string> words;
            std::stringstream split(rest);
            for (std::string w; split >> w;)
                words.push_back(w);
            if (words.empty() || words[0].rfind("move=", 0) != 0) {
                ADD_FAILURE() << "a done with no move: " << *line;
                return {};
            }
            return {words[0].substr(5),
                    words.size() > 1 ? words[1].substr(words[1].find('=') + 1) : ""};
        }
    }
};

std::string positionLine(const std::vector<std::string>& moves) {
    std::string line = "pos pos=" + hub::hubPositionText(board::Position::start());
    if (moves.empty())
        return line;
    std::string joined;
    for (const std::string& m : moves)
        joined += (joined.empty() ? "" : " ") + m;
    return line + " moves=\"" + joined + "\"";
}

// Plays a game from the start, each side by the engine under its own level line, until
// a side has no move, the official draw rules end it or `maxPlies` moves are played; the
// moves played.
int playGame(Engine& engine, RuleSet rules, const std::string& whiteLevel,
             const std::string& blackLevel, int maxPlies) {
    std::vector<board::Position> game{board::Position::start()};
    std::vector<std::string> moves;
    while (int(moves.size()) < maxPlies) {
        const board::Position& p = game.back();
        if (hub::hubMoves(p, rules).empty() || board::officialDraw(game))
            break;
        const auto [move, ponder] =
            engine.think(positionLine(moves), p.side == 0 ? whiteLevel : blackLevel);
        const std::optional<board::Move> m = clientLookUp(p, move, rules);
        if (!m) {
            ADD_FAILURE() << "the engine played " << move << ", no move of "
                          << hub::hubPositionText(p);
            break;
        }
        EXPECT_EQ(clientText(*m, rules), move) << "written as the client writes it";
        const board::Position next = board::makeMove(p, *m, rules);
        if (!ponder.empty()) {
            EXPECT_TRUE(clientLookUp(next, ponder, rules)) << "ponder " << ponder;
        }
        moves.push_back(clientText(*m, rules));
        game.push_back(next);
    }
    return int(moves.size());
}

TEST(HubGame, PlaysWholeGamesUnderBothRuleSetsForTheUsualClient) {
    for (const RuleSet rules : {RuleSet::Russian, RuleSet::Tolmira}) {
        SCOPED_TRACE(rules == RuleSet::Russian ? "russian" : "tolmira");
        Engine engine;
        engine.start(rules);
        const int plies = playGame(engine, rules, "level nodes=3000", "level depth=3", 400);
        EXPECT_GT(plies, 20);
        EXPECT_LT(plies, 400) << "the game ends by a win or a draw";
        engine.process.send("quit");
        EXPECT_EQ(engine.process.finish(), 0);
    }
}

TEST(HubTiming, AMoveKeepsToItsMoveTime) {
    Engine engine;
    engine.start(RuleSet::Russian);
    for (const double seconds : {0.3, 0.1}) {
        const auto started = Clock::now();
        engine.think(positionLine({}), "level move-time=" + std::to_string(seconds));
        const double took = std::chrono::duration<double>(Clock::now() - started).count();
        EXPECT_LE(took, seconds * 1.05 + 0.05);
        EXPECT_GE(took, seconds * 0.8) << "the time is there to be used";
    }
}

TEST(HubTiming, StopIsAnsweredAtOnce) {
    Engine engine;
    engine.start(RuleSet::Russian);
    engine.process.send(positionLine({}));
    engine.process.send("level infinite");
    engine.process.send("go think");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The lines of thought sent so far are out of the way before the clock starts.
    while (engine.process.receive(std::chrono::milliseconds(1)))
        ;
    const auto asked = Clock::now();
    engine.process.send("stop");
    std::optional<std::string> line;
    while ((line = engine.process.receive()) && line->rfind("done", 0) != 0)
        ;
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->rfind("done move=", 0), 0u);
    EXPECT_LE(took.count(), 50);
}

// Pondering runs on no clock: the move's time starts at the ponder-hit.
TEST(HubTiming, APonderedMoveStartsItsClockAtPonderHit) {
    Engine engine;
    engine.start(RuleSet::Russian);
    engine.process.send(positionLine({}));
    engine.process.send("level move-time=0.2");
    engine.process.send("go ponder");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    while (const std::optional<std::string> line =
               engine.process.receive(std::chrono::milliseconds(1)))
        ASSERT_EQ(line->rfind("info ", 0), 0u) << "answered while pondering: " << *line;
    const auto hit = Clock::now();
    engine.process.send("ponder-hit");
    std::optional<std::string> line;
    while ((line = engine.process.receive()) && line->rfind("done", 0) != 0)
        ;
    const double took = std::chrono::duration<double>(Clock::now() - hit).count();
    ASSERT_TRUE(line);
    EXPECT_GE(took, 0.15);
    EXPECT_LE(took, 0.2 * 1.05 + 0.05);
}

// A hundred moves of each side, each side on its own clock as the client keeps it (the
// time it sends is the clock less the increment); a game that ends starts again.
TEST(HubTiming, AClockWithAnIncrementLastsAHundredMoves) {
    Engine engine;
    engine.start(RuleSet::Russian);
    const double inc = 0.01;
    double clocks[2] = {0.6, 0.6};
    std::vector<board::Position> game{board::Position::start()};
    std::vector<std::string> moves;
    for (int ply = 0; ply < 200; ++ply) {
        if (hub::hubMoves(game.back(), RuleSet::Russian).empty() || board::officialDraw(game)) {
            game.assign(1, board::Position::start());
            moves.clear();
        }
        const board::Position& p = game.back();
        double& clock = clocks[p.side];
        char level[64];
        std::snprintf(level, sizeof level, "level time=%.3f inc=%.3f", clock - inc, inc);
        const auto started = Clock::now();
        const auto [move, ponder] = engine.think(positionLine(moves), level);
        clock -= std::chrono::duration<double>(Clock::now() - started).count();
        ASSERT_GT(clock, 0) << "lost on time at ply " << ply;
        clock += inc;
        const std::optional<board::Move> m = clientLookUp(p, move, RuleSet::Russian);
        ASSERT_TRUE(m) << move;
        moves.push_back(move);
        game.push_back(board::makeMove(p, *m, RuleSet::Russian));
    }
}

} // namespace
} // namespace tolmira::test
