// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/match_command.h"

#include "board/move_generator.h"
#include "engine/levels.h"
#include "hub/hub_limits.h"
#include "hub/hub_player.h"
#include "rules/board_position.h"
#include "session/game_files.h"
#include "session/game_session.h"
#include "tools/cli_command.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <variant>

namespace tolmira {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// One side of a match: a level of this program, or an outside engine.
struct MatchSide {
    int level = -1;
    std::vector<std::string> command; // the engine's program and arguments; none for a level
    std::string name;                 // the engine's own, once greeted
    bool hub() const { return !command.empty(); }
};

struct MatchOptions {
    MatchSide a, b;
    long games = -1;
    std::uint64_t seed = 1;
    long randomPlies = 6;
    long maxMoves = 300;
    long threads = 1;
    board::RuleSet rules = board::RuleSet::Tolmira;
    std::optional<double> moveTime; // seconds; levels then search by time
    // Each side's clock: minutes for the game, seconds added after each move.
    struct TimeControl {
        double minutes = 0, increment = 0;
        std::string text; // as given
    };
    std::optional<TimeControl> timeControl;
    std::string pdnFile;
};

// What an engine has to think when no move time is given.
constexpr double defaultHubMoveTime = 1.0;

// The random moves an opening plays from the start position.
using Opening = std::vector<board::Move>;

enum class Outcome { win, draw, loss }; // for A

std::vector<Opening> makeOpenings(long count, long plies, std::uint64_t seed,
                                  board::RuleSet rules) {
    std::mt19937_64 rng(seed);
    std::vector<Opening> openings;
    for (long i = 0; i < count; ++i) {
        board::Position p = board::Position::start();
        Opening o;
        for (long ply = 0; ply < plies; ++ply) {
            board::MoveList list;
            board::generateMoves(p, list, rules);
            if (list.size == 0)
                break;
            const board::Move& m = list[int(rng() % std::uint64_t(list.size))];
            p = board::makeMove(p, m, rules);
            o.push_back(m);
        }
        openings.push_back(std::move(o));
    }
    return openings;
}

// A side as it plays in one worker's games: an outside engine is started for the first
// game and again after each game it lost by a fault.
struct Player {
    const MatchSide& side;
    std::unique_ptr<hub::HubPlayer> engine;
    // A level's searcher, by the clock: its table goes on through the side's moves of one
    // game.
    std::unique_ptr<engine::Searcher> searcher;
    bool tableOfGame = false;
};

struct GameEnd {
    Outcome outcome = Outcome::draw;
    // The fault of the side that lost by one.
    std::optional<hub::HubFailure> failure;
    bool onTime = false; // lost by the side whose flag fell
    std::string ending;  // why the game ended, for the PDN; empty for a side with no move
    // The least each side (by player) had on its clock after a move, in seconds.
    std::array<double, 3> leastLeft{infinity, infinity, infinity};
};

// How the game ended in the words of its PDN comment.
std::string drawText(board::DrawReason reason) {
    switch (reason) {
    case board::DrawReason::Repetition:
        return "draw: the same position for the third time";
    case board::DrawReason::KingsOnly:
        return "draw: 15 moves of kings only";
    case board::DrawReason::LoneKingHolds:
        return "draw: the lone king held out for 15 moves";
    case board::DrawReason::ForceUnchanged:
        break;
    }
    return "draw: the force unchanged in a long ending";
}

// The move a level chooses by the clock: with `seconds` a move, or with what its `clock`
// holds, the top level searches as deep as the time allows and the weaker ones keep their
// own caps, as under the protocol.
std::optional<board::Move> timedLevelMove(GameSession& session, Player& player, double seconds,
                                          const std::optional<engine::ClockReading>& clock) {
    const board::Position p = *session.position();
    const int level = player.side.level;
    engine::SearchLimits limits;
    if (clock) {
        limits = engine::timedLimits(level, session.rules(), engine::planMove(*clock));
    } else {
        hub::HubLevel timed;
        timed.moveTime = seconds;
        const hub::SearchPlan plan = hub::planSearch(timed, level, session.rules());
        limits = plan.limits;
        limits.time = plan.budget.value_or(std::chrono::milliseconds(0));
    }
    engine::useGameKnowledge(limits, session.rules(), session.drawCounters());
    limits.sameTable = player.tableOfGame && engine::keepsTableThroughGame(session.rules());
    if (!player.searcher)
        player.searcher = std::make_unique<engine::Searcher>();
    const engine::SearchResult found =
        player.searcher->search(p, session.repeatablePositions(), limits, nullptr, session.rules());
    player.tableOfGame = true;
    return found.hasMove ? std::optional(found.move) : std::nullopt;
}

using MatchClock = std::chrono::steady_clock;

double secondsSince(MatchClock::time_point start) {
    return std::chrono::duration<double>(MatchClock::now() - start).count();
}

// One game from `opening`, players[1] playing player 1 and players[2] player 2.
GameEnd playGame(GameSession& session, const Opening& opening, std::array<Player*, 3> players,
                 int playerOfA, const MatchOptions& o) {
    session.newGame();
    for (const int player : {1, 2})
        players[std::size_t(player)]->tableOfGame = false;
    // Each side's clock in seconds, and the least it showed after a move.
    std::array<double, 3> clocks{};
    std::array<double, 3> least{};
    std::array<int, 3> movesMade{};
    if (o.timeControl)
        clocks[1] = clocks[2] = least[1] = least[2] = o.timeControl->minutes * 60;
    session.setKinds(pkComputer, pkComputer);
    for (const board::Move& m : opening)
        session.playMove(movePath(m));
    const auto lost = [&](int player) {
        return GameEnd{player == playerOfA ? Outcome::loss : Outcome::win, {}, false, {}};
    };
    const auto lostOnTime = [&](int player) {
        GameEnd end = lost(player);
        end.onTime = true;
        end.ending = std::string(player == 1 ? "White" : "Black") + " lost on time";
        return end;
    };
    const auto forfeit = [&](int player, hub::HubFailure failure) {
        GameEnd end = lost(player);
        end.ending = std::string(player == 1 ? "White" : "Black") + " lost: " + failure.text();
        end.failure = std::move(failure);
        players[std::size_t(player)]->engine.reset();
        return end;
    };
    for (const int player : {1, 2}) {
        Player& p = *players[std::size_t(player)];
        if (!p.side.hub())
            continue;
        if (!p.engine) {
            hub::HubPlayer::Started started = hub::HubPlayer::start(p.side.command, o.rules);
            if (!started.player)
                return forfeit(
                    player, started.failure.value_or(hub::HubFailure{hub::HubFault::Exited, {}}));
            p.engine = std::move(started.player);
        }
        p.engine->newGame();
    }
    const double moveTime = o.moveTime.value_or(defaultHubMoveTime);
    const bool timed = o.moveTime || o.timeControl;
    const auto ended = [&](GameEnd end) {
        end.leastLeft = least;
        return end;
    };
    for (long move = 0; move < o.maxMoves; ++move) {
        const int player = session.game().state().currentPlayer;
        Player& side = *players[std::size_t(player)];
        const auto asked = MatchClock::now();
        std::optional<engine::ClockReading> reading;
        if (o.timeControl) {
            reading.emplace();
            reading->left =
                std::chrono::milliseconds(std::int64_t(clocks[std::size_t(player)] * 1000));
            reading->increment =
                std::chrono::milliseconds(std::int64_t(o.timeControl->increment * 1000));
            reading->movesPlayed = movesMade[std::size_t(player)];
        }
        // Level 0 answers at once, whatever the clock.
        if (!side.side.hub() && (!timed || side.side.level == 0)) {
            session.setLevel(side.side.level);
            if (!session.playComputerMove())
                return ended(lost(player));
        } else {
            const board::Position now = *session.position();
            if (!board::hasMove(now, session.rules()))
                return ended(lost(player));
            std::optional<board::Move> chosen;
            if (side.side.hub()) {
                const GameRecord& record = session.record().record();
                std::vector<board::Move> played;
                for (std::size_t i = 0; i < record.completeMoves(); ++i)
                    played.push_back(record.played(i).move);
                auto answer =
                    o.timeControl
                        ? side.engine->moveOnClock(board::Position::start(), played, now,
                                                   clocks[std::size_t(player)],
                                                   o.timeControl->increment)
                        : side.engine->move(board::Position::start(), played, now, moveTime);
                if (auto* failure = std::get_if<hub::HubFailure>(&answer)) {
                    // On a clock an engine that does not answer has let its flag fall.
                    if (o.timeControl && failure->fault == hub::HubFault::NoAnswer) {
                        GameEnd end = lostOnTime(player);
                        side.engine.reset();
                        return ended(end);
                    }
                    return ended(forfeit(player, std::move(*failure)));
                }
                chosen = std::get<board::Move>(answer);
            } else {
                chosen = timedLevelMove(session, side, moveTime, reading);
            }
            if (!chosen)
                return ended(lost(player));
            if (o.timeControl && secondsSince(asked) > clocks[std::size_t(player)])
                return ended(lostOnTime(player));
            session.playMove(movePath(*chosen));
        }
        if (o.timeControl) {
            double& clock = clocks[std::size_t(player)];
            clock -= secondsSince(asked);
            if (clock < 0)
                return ended(lostOnTime(player));
            least[std::size_t(player)] = std::min(least[std::size_t(player)], clock);
            clock += o.timeControl->increment;
            ++movesMade[std::size_t(player)];
        }
        // The official rules declare their own draws, the third occurrence among them;
        // under the game's own rules a position back for the third time with the same
        // side to move ends the game.
        if (session.rules() == board::RuleSet::Russian) {
            if (const std::optional<board::DrawReason> draw = session.drawReason())
                return ended({Outcome::draw, {}, false, drawText(*draw)});
            continue;
        }
        const std::vector<std::uint64_t> earlier = session.repeatablePositions();
        if (std::count(earlier.begin(), earlier.end(), session.position()->hash) >= 2)
            return ended({Outcome::draw, {}, false, drawText(board::DrawReason::Repetition)});
    }
    return ended(
        {Outcome::draw, {}, false, "draw: " + std::to_string(o.maxMoves) + " moves played"});
}

std::string signedWhole(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%+.0f", std::round(x) == 0 ? 0.0 : x);
    return text;
}

} // namespace

MatchScore matchScore(long wins, long draws, long losses) {
    const double n = double(wins + draws + losses);
    if (n <= 0)
        return {0.5, 0, 0};
    const double s = (wins + 0.5 * draws) / n;
    const double lowest = 0.5 / n, highest = 1 - 0.5 / n;
    double variance =
        (wins * (1 - s) * (1 - s) + draws * (0.5 - s) * (0.5 - s) + losses * s * s) / n;
    // Every game alike says nothing of the spread: take that of the nearest score that a
    // different game would have given.
    if (variance == 0) {
        const double near = std::clamp(s, lowest, highest);
        variance = near * (1 - near);
    }
    const double half = 1.96 * std::sqrt(variance / n);
    const auto elo = [&](double x) {
        x = std::clamp(x, lowest, highest);
        return -400 * std::log10(1 / x - 1);
    };
    return {s, elo(s), (elo(s + half) - elo(s - half)) / 2};
}

namespace {

struct MatchArgs {
    explicit MatchArgs(CLI::App& sub)
        : a(sub, "--a"), b(sub, "--b"), games(sub, "--games"), seed(sub, "--seed"),
          randomPlies(sub, "--random-plies"), maxMoves(sub, "--max-moves"),
          threads(sub, "--threads"), rules(sub, "--rules"), moveTime(sub, "--move-time"),
          tc(sub, "--tc"), pdn(sub, "--pdn") {}
    ValueOption a, b, games, seed, randomPlies, maxMoves, threads, rules, moveTime, tc, pdn;
};

constexpr std::string_view hubPrefix = "hub:";

MatchSide sideOption(const ValueOption& option, const std::string& name) {
    MatchSide side;
    const std::string& text = option.text();
    if (text.rfind(hubPrefix, 0) != 0) {
        side.level = option.number(0, engine::levelCount - 1);
        return side;
    }
    std::string why;
    const std::optional<std::vector<std::string>> words =
        hub::splitCommand(std::string_view(text).substr(hubPrefix.size()), why);
    if (!words)
        throw UsageError(name + " hub:COMMAND: " + why);
    side.command = *words;
    return side;
}

double secondsOption(const ValueOption& option, const std::string& name) {
    const std::string& text = option.text();
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A day a move is far beyond any match's.
    if (ec != std::errc() || end != text.data() + text.size() || !(value >= 0.001) ||
        !(value <= 86400))
        throw UsageError(name + " needs a number of seconds from 0.001 to 86400");
    return value;
}

// MIN+INC, or MIN alone: minutes a game (fractions too) and seconds added after each move.
MatchOptions::TimeControl timeControlOption(const ValueOption& option) {
    const std::string& text = option.text();
    const std::size_t plus = text.find('+');
    const auto number = [](std::string_view part, double low, double high, double& value) {
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        return ec == std::errc() && end == part.data() + part.size() && !part.empty() &&
               value >= low && value <= high;
    };
    MatchOptions::TimeControl tc;
    tc.text = text;
    const std::string_view minutes = std::string_view(text).substr(0, plus);
    const std::string_view increment =
        plus == std::string::npos ? std::string_view("0") : std::string_view(text).substr(plus + 1);
    // A day on the clock and an hour a move are far beyond any match's.
    if (!number(minutes, 0.001, 1440, tc.minutes) || !number(increment, 0, 3600, tc.increment))
        throw UsageError("--tc needs MIN+INC: minutes a game from 0.001 to 1440 and seconds "
                         "added a move from 0 to 3600, as 1+1 or 0.5+0.2");
    return tc;
}

std::string sideText(const MatchSide& side) {
    return side.hub() ? "hub " + side.name : "level " + std::to_string(side.level);
}

// The name of a side in a game's PDN.
std::string pdnName(const MatchSide& side) {
    return side.hub() ? side.name : "Tolmira " + std::to_string(side.level);
}

// Greets each outside engine once before the games, for its name and to refuse the match
// at once when it cannot play it; the error, or nothing.
std::optional<std::string> greetEngines(MatchOptions& o) {
    for (MatchSide* side : {&o.a, &o.b}) {
        if (!side->hub())
            continue;
        const char* label = side == &o.a ? "--a" : "--b";
        const hub::HubPlayer::Started started = hub::HubPlayer::start(side->command, o.rules);
        if (!started.player)
            return std::string("the engine of ") + label + " " +
                   (started.failure ? "failed its greeting: " + started.failure->text()
                                    : started.refusal) +
                   (o.rules == board::RuleSet::Tolmira &&
                            started.refusal.find("variant") != std::string::npos
                        ? "; the official rules are --rules russian"
                        : "");
        side->name = started.player->name();
    }
    return std::nullopt;
}

struct Faults {
    std::array<long, hub::hubFaultKinds> count{};
    std::vector<std::string> games; // "game N, B lost: ..." in the order of the games
};

int runMatch(MatchOptions& o, std::ostream& out, std::ostream& err) {
    if (const std::optional<std::string> refused = greetEngines(o)) {
        err << "tolmira-cli: " << *refused << "\n";
        return 1;
    }
    // Each opening is played twice, A taking each colour once.
    const std::vector<Opening> openings =
        makeOpenings((o.games + 1) / 2, o.randomPlies, o.seed, o.rules);
    std::vector<GameEnd> ends(std::size_t(o.games));
    std::vector<std::string> pdn(std::size_t(o.games));
    std::atomic<long> nextGame{0};
    auto worker = [&] {
        GameSession session;
        session.setRules(o.rules);
        Player a{o.a, nullptr, nullptr}, b{o.b, nullptr, nullptr};
        for (long g; (g = nextGame++) < o.games;) {
            const int playerOfA = g % 2 == 0 ? 1 : 2;
            std::array<Player*, 3> players{nullptr, &a, &a};
            players[std::size_t(opponentOf(playerOfA))] = &b;
            GameEnd& end = ends[std::size_t(g)];
            end = playGame(session, openings[std::size_t(g / 2)], players, playerOfA, o);
            if (o.pdnFile.empty())
                continue;
            PdnTags tags;
            tags.event = "Tolmira match";
            tags.date = pdnDate();
            tags.rules = o.rules;
            tags.white = pdnName(players[1]->side);
            tags.black = pdnName(players[2]->side);
            const bool whiteWon = (end.outcome == Outcome::win) == (playerOfA == 1);
            tags.result = end.outcome == Outcome::draw ? "1-1" : whiteWon ? "2-0" : "0-2";
            tags.ending = end.ending;
            pdn[std::size_t(g)] =
                writePdn(session.record().record(), session.record().current(), tags);
        }
    };
    std::vector<std::thread> pool;
    for (long t = 1; t < std::min(o.threads, o.games); ++t)
        pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool)
        t.join();

    long wins = 0, draws = 0, losses = 0;
    Faults faults[2];
    // Losses on time and the least time left, by side (a, b).
    long onTime[2] = {0, 0};
    double leastLeft[2] = {infinity, infinity};
    for (std::size_t g = 0; g < ends.size(); ++g) {
        const GameEnd& end = ends[g];
        wins += end.outcome == Outcome::win;
        draws += end.outcome == Outcome::draw;
        losses += end.outcome == Outcome::loss;
        const int playerOfA = g % 2 == 0 ? 1 : 2;
        for (int s = 0; s < 2; ++s)
            leastLeft[s] = std::min(leastLeft[s],
                                    end.leastLeft[std::size_t(s == 0 ? playerOfA : 3 - playerOfA)]);
        if (end.onTime)
            ++onTime[end.outcome == Outcome::loss ? 0 : 1];
        if (!end.failure)
            continue;
        const int faulty = end.outcome == Outcome::loss ? 0 : 1;
        ++faults[faulty].count[std::size_t(end.failure->fault)];
        faults[faulty].games.push_back("game " + std::to_string(g + 1) + ", " +
                                       (faulty == 0 ? "a" : "b") + " lost: " + end.failure->text());
    }
    const MatchScore score = matchScore(wins, draws, losses);
    char percent[16];
    std::snprintf(percent, sizeof percent, "%.1f", score.score * 100);
    char moveTime[64] = "";
    if (o.moveTime)
        std::snprintf(moveTime, sizeof moveTime, ", move time %g s", *o.moveTime);
    if (o.timeControl)
        std::snprintf(moveTime, sizeof moveTime, ", time control %s", o.timeControl->text.c_str());
    out << "a " << sideText(o.a) << ", b " << sideText(o.b) << ", games " << o.games << ", seed "
        << o.seed << (o.rules == board::RuleSet::Russian ? ", rules russian" : "") << moveTime
        << "\n"
        << "wins " << wins << "\n"
        << "draws " << draws << "\n"
        << "losses " << losses << "\n"
        << "score " << percent << "% elo " << signedWhole(score.elo) << " (95%: ±"
        << std::lround(score.margin) << ")\n";
    if (o.timeControl) {
        out << "losses on time: a " << onTime[0] << ", b " << onTime[1] << "\n";
        char least[96];
        std::snprintf(least, sizeof least, "least time left: a %.3f s, b %.3f s\n",
                      std::isfinite(leastLeft[0]) ? leastLeft[0] : 0.0,
                      std::isfinite(leastLeft[1]) ? leastLeft[1] : 0.0);
        out << least;
    }
    for (int s = 0; s < 2; ++s) {
        if (!(s == 0 ? o.a : o.b).hub())
            continue;
        out << "faults of " << (s == 0 ? "a" : "b");
        for (int k = 0; k < hub::hubFaultKinds; ++k)
            out << (k ? ", " : ": ") << hub::faultName(hub::HubFault(k)) << " "
                << faults[s].count[std::size_t(k)];
        out << "\n";
        for (const std::string& line : faults[s].games)
            out << line << "\n";
    }
    if (!o.pdnFile.empty()) {
        std::string text;
        for (const std::string& game : pdn)
            text += (text.empty() ? "" : "\n") + game;
        if (const std::optional<FileError> failed = writePdnFile(o.pdnFile, text)) {
            err << failed->en << "\n";
            return 1;
        }
    }
    return 0;
}

} // namespace

static_assert(engine::Searcher::memoryBound() == std::size_t{18} << 20,
              "match --help gives the memory of a search");

CliCommand matchCommand() {
    return {
        "match",
        "  tolmira-cli match --a L --b L --games N [--seed S] [--random-plies K]\n"
        "                    [--max-moves M] [--threads T] [--rules tolmira|russian]\n"
        "                    [--move-time SECONDS | --tc MIN+INC] [--pdn FILE]\n",
        "      Plays N games between computer levels A and B (0 Novice, the standard player;\n"
        "      1 Amateur, 2 Master, 3 Grandmaster). Each opening is K random moves (default\n"
        "      6) from the start, drawn with seed S (default 1), and is played twice, A\n"
        "      taking each colour once. A game is drawn when a position comes back for the\n"
        "      third time with the same side to move, or after M moves (default 300). T\n"
        "      games run at once (default 1), at most as many as the machine has cores: a\n"
        "      larger T is capped, with a line on stderr. Each game at once holds a search\n"
        "      of its own, of up to 18 MiB (under the official rules one for each side, as\n"
        "      each keeps its table through the game). Prints A's wins, draws and losses\n"
        "      and, last, \"score NN.N% elo +D (95%: ±M)\": A's share of the points, its\n"
        "      rating difference and the margin (a score of 0 or 100% counts half a game\n"
        "      less).\n"
        "      --rules: the game's own rules (tolmira, the default) or the official rules of\n"
        "      Russian draughts (russian), where level 0 is a beginner looking one move\n"
        "      ahead and a game is also drawn as their draw rules say; the first line then\n"
        "      ends with \", rules russian\".\n"
        "      --a and --b also take hub:COMMAND, an outside engine of the Hub protocol:\n"
        "      COMMAND is split into words as a shell would, without expanding them, and run\n"
        "      with its errors thrown away. It must play the match's rules: one that names\n"
        "      no variants plays only the official rules, and the game's own need a variant\n"
        "      tolmira; a match it cannot play is refused. An engine that plays an illegal\n"
        "      move, answers garbage, gives no answer in its move time and half as much again\n"
        "      and a second, or exits loses that game and is started again for the next; the\n"
        "      summary then counts each side's faults by kind and lists the games they lost.\n"
        "      --move-time: the seconds an engine has for each move (default 1); levels 1 to 3\n"
        "      then search by the clock too, and the first line ends with \", move time S s\".\n"
        "      --tc: each side plays on a clock of MIN minutes (fractions too) with INC seconds\n"
        "      added after each of its moves, as 1+1 or 0.5+0.2; levels 1 to 3 plan each\n"
        "      move's time from their clock, an engine is told its clock (level time= inc=),\n"
        "      and a side whose clock runs out loses the game. The first line ends with\n"
        "      \", time control MIN+INC\", and two lines follow the score: \"losses on time: a\n"
        "      N, b M\" and \"least time left: a S s, b T s\", the least either side's clock\n"
        "      showed after a move.\n"
        "      --pdn: every game written to FILE as PDN, the sides named, a game lost by a\n"
        "      fault or drawn with a comment saying why.\n",
        [](CLI::App& sub) -> CliRun {
            auto args = std::make_shared<MatchArgs>(sub);
            return [args](const CliCall& call) {
                for (const std::string& w : call.leftOver)
                    throw UsageError("unknown match argument " + w);
                for (const std::string& w : call.afterMark)
                    throw UsageError("unknown match argument " + w);
                MatchOptions o;
                if (args->a.given())
                    o.a = sideOption(args->a, "--a");
                if (args->b.given())
                    o.b = sideOption(args->b, "--b");
                if (args->games.given())
                    o.games = args->games.number(1L, 1000000L);
                if (args->seed.given())
                    o.seed = args->seed.number(std::uint64_t{0});
                if (args->randomPlies.given())
                    o.randomPlies = args->randomPlies.number(0L, 100L);
                if (args->maxMoves.given())
                    o.maxMoves = args->maxMoves.number(1L, 100000L);
                if (args->threads.given())
                    o.threads = args->threads.number(1L);
                o.rules = ruleSetOption(args->rules);
                if (args->moveTime.given())
                    o.moveTime = secondsOption(args->moveTime, "--move-time");
                if (args->tc.given())
                    o.timeControl = timeControlOption(args->tc);
                if (o.moveTime && o.timeControl)
                    throw UsageError("match takes --move-time or --tc, not both");
                if (args->pdn.given())
                    o.pdnFile = args->pdn.text();
                if ((o.a.level < 0 && !o.a.hub()) || (o.b.level < 0 && !o.b.hub()))
                    throw UsageError("match needs --a L and --b L");
                if (o.games < 0)
                    throw UsageError("match needs --games N");
                // More games at once than cores only adds searchers, each with its memory,
                // to wait their turn.
                const long cores = std::max(1L, long(std::thread::hardware_concurrency()));
                if (o.threads > cores) {
                    call.err << "tolmira-cli: --threads " << o.threads << " is capped at " << cores
                             << ", the number of cores of this machine\n";
                    o.threads = cores;
                }
                return runMatch(o, call.out, call.err);
            };
        },
    };
}

} // namespace tolmira
