// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/game_file.h"
#include "rules/position_text.h"
#include "tools/cli_command.h"

#include <memory>

namespace tolmira {

namespace {

int printPosition(const std::string& file, std::ostream& out, std::ostream& err) {
    const LoadResult loaded = loadGame(file);
    if (!loaded.game) {
        err << loaded.error.en << "\n";
        return 1;
    }
    out << positionText(loaded.game->board, loaded.game->currentPlayer) << "\n";
    return 0;
}

} // namespace

CliCommand fenCommand() {
    return {
        "fen",
        "  tolmira-cli fen FILE.gam\n",
        "      Prints the position in FILE.gam as one line of text: the side to move (W for\n"
        "      player 1, the light side, B for player 2), then W's pieces and B's, kings\n"
        "      marked K, as in \"W:Wa1,c1,Kh8:Bb8,d8\". A square is its column as a letter\n"
        "      a..h and its row + 1 as a digit, so a new game's light men stand on a1, c1,\n"
        "      ... g3; squares come sorted by letter, then digit. The score, the player\n"
        "      kinds and a capture under way are not part of the text.\n",
        [](CLI::App& sub) -> CliRun {
            auto files = std::make_shared<std::vector<std::string>>();
            addOperands(sub, "FILE.gam", *files);
            return [files](const CliCall& call) {
                return printPosition(oneOperand(*files, call, "fen takes one game file"), call.out,
                                     call.err);
            };
        },
    };
}

} // namespace tolmira
