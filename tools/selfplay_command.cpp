// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cli_command.h"
#include "tools/selfplay.h"

#include <memory>

namespace tolmira {

namespace {

struct SelfplayArgs {
    explicit SelfplayArgs(CLI::App& sub)
        : games(sub, "--games"), seed(sub, "--seed"), maxMoves(sub, "--max-moves"),
          randomPlies(sub, "--random-plies"), rules(sub, "--rules") {}
    ValueOption games, seed, maxMoves, randomPlies, rules;
};

} // namespace

CliCommand selfplayCommand() {
    return {
        "selfplay",
        "  tolmira-cli selfplay --games N [--seed S] [--max-moves M] [--random-plies K]\n"
        "                       [--rules tolmira|russian]\n",
        "      Plays N games between two computer sides, each from the start position after\n"
        "      K random moves (default 6) drawn from a generator seeded with S (default 1;\n"
        "      the same seed plays the same games), each stopped after M moves (default\n"
        "      500) when nobody has won. After every move it checks the position: piece\n"
        "      codes, pieces only on playing squares, at most 12 a side, each score equal to\n"
        "      the pieces taken, no man left uncrowned on its far row, and the search having\n"
        "      left the board and the marks as it found them. Ends with a summary: games,\n"
        "      moves, wins of each side, games stopped at M moves, the longest game and the\n"
        "      moves played per second. --rules: the game's own rules (tolmira, the default)\n"
        "      or the official rules of Russian draughts (russian).\n",
        [](CLI::App& sub) -> CliRun {
            auto args = std::make_shared<SelfplayArgs>(sub);
            return [args](const CliCall& call) {
                for (const std::string& w : call.leftOver)
                    throw UsageError("unknown selfplay argument " + w);
                for (const std::string& w : call.afterMark)
                    throw UsageError("unknown selfplay argument " + w);
                SelfplayOptions options;
                if (args->games.given())
                    options.games = args->games.number(0L);
                if (args->seed.given())
                    options.seed = args->seed.number(std::uint64_t{0});
                if (args->maxMoves.given())
                    options.maxMoves = args->maxMoves.number(1L);
                if (args->randomPlies.given())
                    options.randomPlies = args->randomPlies.number(0L);
                options.rules = ruleSetOption(args->rules);
                if (!args->games.given())
                    throw UsageError("selfplay needs --games N");
                return runSelfplay(options, call.out, call.err);
            };
        },
    };
}

} // namespace tolmira
