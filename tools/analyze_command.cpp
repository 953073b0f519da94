// SPDX-License-Identifier: GPL-3.0-or-later
#include "computer/computer_player.h"
#include "computer/standard_computer.h"
#include "rules/game.h"
#include "tools/analysis_json.h"
#include "tools/cli_command.h"

#include <memory>

namespace tolmira {

namespace {

int analyze(const std::string& file, std::ostream& out, std::ostream& err) {
    NullView view;
    StandardComputer computer;
    Game game(view, computer);
    if (!loadInto(game, file, err))
        return 1;
    ComputerPlayer player(game);
    player.collectCandidates();
    player.chooseBest();
    out << analysisJson(game.state().currentPlayer, player.turn()) << "\n";
    return 0;
}

} // namespace

CliCommand analyzeCommand() {
    return {
        "analyze",
        "  tolmira-cli analyze FILE.gam\n",
        "      Prints, as one line of JSON, what the computer player does for the side to\n"
        "      move in the saved game FILE.gam (its board, side to move and capture state):\n"
        "        {\"player\": P, \"candidates\": [CANDIDATE, ...], \"chosen\": [STEP, ...]}\n"
        "      CANDIDATE is {\"col\", \"row\", \"best_step\", \"best_capture\", \"steps\": "
        "[{\"col\",\n"
        "      \"row\", \"value\"}, ...], \"captures\": [NODE, ...]}, NODE is {\"col\", \"row\",\n"
        "      \"value\", \"children\": [NODE, ...]}, STEP is [fromCol, fromRow, toCol, toRow].\n"
        "      Candidates come in board order; -1000 means no move of that kind; \"chosen\"\n"
        "      is the move the computer would play, [] when it has none. Nothing is played.\n",
        [](CLI::App& sub) -> CliRun {
            auto files = std::make_shared<std::vector<std::string>>();
            addOperands(sub, "FILE.gam", *files);
            return [files](const CliCall& call) {
                return analyze(oneOperand(*files, call, "analyze takes one game file"), call.out,
                               call.err);
            };
        },
    };
}

} // namespace tolmira
