// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/pdn_collection.h"
#include "rules/game_file.h"
#include "session/game_session.h"
#include "tools/cli_command.h"

#include <memory>
#include <utility>

namespace tolmira {

namespace {

int replay(const std::string& file, std::optional<std::size_t> number, const std::string& outFile,
           std::optional<board::RuleSet> rules, std::ostream& err) {
    PdnReadResult read = loadPdnGame(file, number, rules);
    if (!read.game) {
        err << read.error.en << "\n";
        return 1;
    }
    // The game at its last position, with its moves, as play would go on from it.
    GameSession session;
    session.setUp(GameFromFile{read.game->final, std::move(read.game->record), read.game->rules});
    if (!outFile.empty()) {
        if (auto error = saveGame(outFile, session.game().savedGame())) {
            err << error->en << "\n";
            return 1;
        }
    }
    return 0;
}

struct ReplayArgs {
    explicit ReplayArgs(CLI::App& sub)
        : out(sub, "--out"), rules(sub, "--rules"), game(sub, "--game") {
        addOperands(sub, "GAME.pdn", files);
    }
    std::vector<std::string> files;
    ValueOption out, rules, game;
};

} // namespace

CliCommand replayCommand() {
    return {
        "replay",
        "  tolmira-cli replay GAME.pdn [--out OUT.gam] [--rules tolmira|russian]\n"
        "                     [--game N]\n",
        "      Replays the first game of GAME.pdn through the rules, move by move: those its\n"
        "      Rules tag names, or else the official rules of Russian draughts, and the\n"
        "      game's own rules when only those allow the whole game. --rules replays it\n"
        "      under the rules it names whatever the tags say. --out\n"
        "      writes its last position as a game file, with the player kinds its White and\n"
        "      Black tags name (\"Компьютер\" is the computer, anything else a person). A move\n"
        "      the rules do not allow, or one that cannot be read, ends it with one line that\n"
        "      names the move, and exit status 1. --game replays game N (from 1, as games\n"
        "      numbers them) of a file of many games instead of the first.\n",
        [](CLI::App& sub) -> CliRun {
            auto args = std::make_shared<ReplayArgs>(sub);
            return [args](const CliCall& call) {
                const std::optional<std::string> file =
                    optionalOperand(args->files, call, "replay takes one PDN file");
                if (!file)
                    throw UsageError("replay needs a PDN file");
                const std::string outFile = args->out.given() ? args->out.text() : "";
                const std::optional<board::RuleSet> rules =
                    args->rules.given() ? std::optional(ruleSetOption(args->rules)) : std::nullopt;
                return replay(*file, gameOption(args->game), outFile, rules, call.err);
            };
        },
    };
}

} // namespace tolmira
