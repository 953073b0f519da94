#include "rules/game.h"
#include "rules/game_file.h"
#include "tools/cli_command.h"

#include <memory>

namespace tolmira {

namespace {

int newGame(const std::string& outFile, std::ostream& err) {
    NullView view;
    Game game(view);
    game.NewGame();
    if (auto error = SaveGame(outFile, game.savedGame())) {
        err << error->en << "\n";
        return 1;
    }
    return 0;
}

} // namespace

CliCommand newCommand() {
    return {
        "new",
        "  tolmira-cli new OUT.gam\n",
        "      Writes the position of a new game to OUT.gam.\n",
        [](CLI::App& sub) -> CliRun {
            auto files = std::make_shared<std::vector<std::string>>();
            sub.add_option("OUT.gam", *files);
            return [files](const CliCall& call) {
                return newGame(oneOperand(*files, call, "new takes one output file"), call.err);
            };
        },
    };
}

} // namespace tolmira
