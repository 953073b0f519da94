// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/match_command.h"

#include "board/move_generator.h"
#include "engine/levels.h"
#include "rules/board_position.h"
#include "session/game_session.h"
#include "tools/cli_command.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <random>
#include <thread>

namespace tolmira {

namespace {

struct MatchOptions {
    int a = -1, b = -1;
    long games = -1;
    std::uint64_t seed = 1;
    long randomPlies = 6;
    long maxMoves = 300;
    long threads = 1;
    board::RuleSet rules = board::RuleSet::Tolmira;
};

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

// One game from `opening`, level[1] playing player 1 and level[2] player 2.
Outcome playGame(GameSession& session, const Opening& opening, const int level[3], int playerOfA,
                 long maxMoves) {
    session.newGame();
    session.setKinds(pkComputer, pkComputer);
    for (const board::Move& m : opening)
        session.playMove(movePath(m));
    for (long move = 0; move < maxMoves; ++move) {
        const int player = session.game().state().currentPlayer;
        session.setLevel(level[player]);
        if (!session.playComputerMove())
            return player == playerOfA ? Outcome::loss : Outcome::win;
        // The official rules declare their own draws, the third occurrence among them;
        // under the game's own rules a position back for the third time with the same
        // side to move ends the game.
        if (session.rules() == board::RuleSet::Russian) {
            if (session.drawReason())
                return Outcome::draw;
            continue;
        }
        const std::vector<std::uint64_t> earlier = session.repeatablePositions();
        if (std::count(earlier.begin(), earlier.end(), session.position()->hash) >= 2)
            return Outcome::draw;
    }
    return Outcome::draw;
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
          threads(sub, "--threads"), rules(sub, "--rules") {}
    ValueOption a, b, games, seed, randomPlies, maxMoves, threads, rules;
};

int runMatch(const MatchOptions& o, std::ostream& out) {
    // Each opening is played twice, A taking each colour once.
    const std::vector<Opening> openings =
        makeOpenings((o.games + 1) / 2, o.randomPlies, o.seed, o.rules);
    std::vector<Outcome> outcomes(std::size_t(o.games), Outcome::draw);
    std::atomic<long> nextGame{0};
    auto worker = [&] {
        GameSession session;
        session.setRules(o.rules);
        for (long g; (g = nextGame++) < o.games;) {
            const int playerOfA = g % 2 == 0 ? 1 : 2;
            int level[3] = {0, 0, 0};
            level[playerOfA] = o.a;
            level[opponentOf(playerOfA)] = o.b;
            outcomes[std::size_t(g)] =
                playGame(session, openings[std::size_t(g / 2)], level, playerOfA, o.maxMoves);
        }
    };
    std::vector<std::thread> pool;
    for (long t = 1; t < std::min(o.threads, o.games); ++t)
        pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool)
        t.join();

    const long wins = std::count(outcomes.begin(), outcomes.end(), Outcome::win);
    const long draws = std::count(outcomes.begin(), outcomes.end(), Outcome::draw);
    const long losses = std::count(outcomes.begin(), outcomes.end(), Outcome::loss);
    const MatchScore score = matchScore(wins, draws, losses);
    char percent[16];
    std::snprintf(percent, sizeof percent, "%.1f", score.score * 100);
    out << "a level " << o.a << ", b level " << o.b << ", games " << o.games << ", seed " << o.seed
        << (o.rules == board::RuleSet::Russian ? ", rules russian" : "") << "\n"
        << "wins " << wins << "\n"
        << "draws " << draws << "\n"
        << "losses " << losses << "\n"
        << "score " << percent << "% elo " << signedWhole(score.elo) << " (95%: ±"
        << std::lround(score.margin) << ")\n";
    return 0;
}

} // namespace

static_assert(engine::Searcher::memoryBound() == std::size_t{18} << 20,
              "match --help gives the memory of a search");

CliCommand matchCommand() {
    return {
        "match",
        "  tolmira-cli match --a L --b L --games N [--seed S] [--random-plies K]\n"
        "                    [--max-moves M] [--threads T] [--rules tolmira|russian]\n",
        "      Plays N games between computer levels A and B (0 Novice, the standard player;\n"
        "      1 Amateur, 2 Master, 3 Grandmaster). Each opening is K random moves (default\n"
        "      6) from the start, drawn with seed S (default 1), and is played twice, A\n"
        "      taking each colour once. A game is drawn when a position comes back for the\n"
        "      third time with the same side to move, or after M moves (default 300). T\n"
        "      games run at once (default 1), at most as many as the machine has cores: a\n"
        "      larger T is capped, with a line on stderr. Each game at once holds a search\n"
        "      of its own, of up to 18 MiB. Prints A's wins, draws and losses and, last,\n"
        "      \"score NN.N% elo +D (95%: ±M)\": A's share of the points, its rating\n"
        "      difference and the margin (a score of 0 or 100% counts half a game less).\n"
        "      --rules: the game's own rules (tolmira, the default) or the official rules of\n"
        "      Russian draughts (russian), where level 0 is a beginner looking one move\n"
        "      ahead and a game is also drawn as their draw rules say; the first line then\n"
        "      ends with \", rules russian\".\n",
        [](CLI::App& sub) -> CliRun {
            auto args = std::make_shared<MatchArgs>(sub);
            return [args](const CliCall& call) {
                for (const std::string& w : call.leftOver)
                    throw UsageError("unknown match argument " + w);
                for (const std::string& w : call.afterMark)
                    throw UsageError("unknown match argument " + w);
                MatchOptions o;
                const int top = engine::levelCount - 1;
                if (args->a.given())
                    o.a = args->a.number(0, top);
                if (args->b.given())
                    o.b = args->b.number(0, top);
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
                if (o.a < 0 || o.b < 0)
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
                return runMatch(o, call.out);
            };
        },
    };
}

} // namespace tolmira
