// SPDX-License-Identifier: GPL-3.0-or-later
#include "computer/standard_computer.h"
#include "rules/game.h"
#include "rules/game_file.h"
#include "rules/position_text.h"
#include "tools/cli_command.h"

#include <memory>
#include <optional>

namespace tolmira {

namespace {

// A new game, or with `fen` its position in place of the start; the rest stays as a new
// game has it.
int newGame(const std::string& outFile, const std::optional<std::string>& fen, std::ostream& err) {
    NullView view;
    StandardComputer computer;
    Game game(view, computer);
    game.newGame();
    SavedGame saved = game.savedGame();
    if (fen) {
        std::string why;
        const auto position = parsePositionText(*fen, why);
        if (!position) {
            err << "--fen: " << why << "\n";
            return 1;
        }
        saved.board = position->board;
        saved.currentPlayer = position->currentPlayer;
    }
    if (auto error = saveGame(outFile, saved)) {
        err << error->en << "\n";
        return 1;
    }
    return 0;
}

struct NewArgs {
    explicit NewArgs(CLI::App& sub) : fen(sub, "--fen") { addOperands(sub, "OUT.gam", files); }
    std::vector<std::string> files;
    ValueOption fen;
};

} // namespace

CliCommand newCommand() {
    return {
        "new",
        "  tolmira-cli new [--fen TEXT] OUT.gam\n",
        "      Writes the position of a new game to OUT.gam. With --fen, the board and the\n"
        "      side to move are those of TEXT, a position as fen prints it (squares in any\n"
        "      order), and the rest is as in a new game. A text that is no such position\n"
        "      writes nothing: one line on stderr names the part at fault, status 1.\n",
        [](CLI::App& sub) -> CliRun {
            auto args = std::make_shared<NewArgs>(sub);
            return [args](const CliCall& call) {
                const std::optional<std::string> fen =
                    args->fen.given() ? std::optional(args->fen.text()) : std::nullopt;
                return newGame(oneOperand(args->files, call, "new takes one output file"), fen,
                               call.err);
            };
        },
    };
}

} // namespace tolmira
