// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/notation.h"
#include "rules/board_position.h"
#include "rules/game_file.h"
#include "session/game_session.h"
#include "tools/cli_command.h"

#include <memory>
#include <optional>
#include <sys/stat.h>

namespace tolmira {

namespace {

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

int play(const std::string& file, long moves, board::RuleSet rules, const std::string& outFile,
         const std::string& pdnFile, std::ostream& out, std::ostream& err) {
    const LoadResult loaded = loadGame(file);
    if (!loaded.game) {
        err << loaded.error.en << "\n";
        return 1;
    }
    // Both sides are the computer's; the record, kept for --pdn alone, starts from the
    // file's position.
    SavedGame start = *loaded.game;
    start.kind1 = start.kind2 = pkComputer;
    GameSession session(pdnFile.empty() ? Recording::none : Recording::kept);
    session.setRules(rules);
    session.setUp(start);
    std::vector<PathStep> path;
    for (long i = 0; i < moves; ++i) {
        const int player = session.game().state().currentPlayer;
        if (!session.playComputerMove(&path)) {
            out << "winner " << opponentOf(player) << "\n";
            break;
        }
        out << player << " "
            << board::moveText({pathSquares(path)}, board::SquareNaming::Coordinates) << "\n";
    }
    if (!outFile.empty()) {
        SavedGame result = session.game().savedGame();
        result.kind1 = loaded.game->kind1;
        result.kind2 = loaded.game->kind2;
        if (auto error = saveGame(outFile, result)) {
            err << error->en << "\n";
            return 1;
        }
    }
    if (!pdnFile.empty()) {
        if (auto error = writePdnFile(pdnFile, session.pdnText())) {
            err << error->en << "\n";
            return 1;
        }
    }
    return 0;
}

struct PlayArgs {
    explicit PlayArgs(CLI::App& sub)
        : moves(sub, "--moves"), out(sub, "--out"), pdn(sub, "--pdn"), rules(sub, "--rules") {
        addOperands(sub, "FILE.gam", files);
    }
    std::vector<std::string> files;
    ValueOption moves, out, pdn, rules;
};

} // namespace

CliCommand playCommand() {
    return {
        "play",
        "  tolmira-cli play FILE.gam --moves N [--out OUT.gam] [--pdn GAME.pdn]\n"
        "                   [--rules tolmira|russian]\n",
        "      Plays up to N computer moves in turn from the position in FILE.gam, both sides\n"
        "      played by the computer, with no pause. Prints one line per move: the player's\n"
        "      number and the squares of the move as col,row (\"1 3,2 4,3\"). When the side to\n"
        "      move has no move, prints \"winner W\" and stops. --out writes the final\n"
        "      position as a game file (with the player kinds of FILE.gam); it may not name\n"
        "      the input file. --pdn also writes the moves played as a PDN game that starts\n"
        "      from the position in FILE.gam. --rules: the game's own rules (tolmira, the\n"
        "      default) or the official rules of Russian draughts (russian).\n",
        [](CLI::App& sub) -> CliRun {
            auto args = std::make_shared<PlayArgs>(sub);
            return [args](const CliCall& call) {
                const std::optional<std::string> operand =
                    optionalOperand(args->files, call, "play takes one game file");
                const long moves = args->moves.given() ? args->moves.number(0L) : -1;
                const std::string outFile = args->out.given() ? args->out.text() : "";
                const std::string pdnFile = args->pdn.given() ? args->pdn.text() : "";
                const board::RuleSet rules = ruleSetOption(args->rules);
                if (!operand)
                    throw UsageError("play needs a game file");
                if (moves < 0)
                    throw UsageError("play needs --moves N");
                const std::string& file = *operand;
                if (!outFile.empty() && (outFile == file || sameFile(outFile, file)))
                    throw UsageError("--out may not name the input file");
                if (!pdnFile.empty() && (pdnFile == file || sameFile(pdnFile, file)))
                    throw UsageError("--pdn may not name the input file");
                if (!pdnFile.empty() && (pdnFile == outFile || sameFile(pdnFile, outFile)))
                    throw UsageError("--pdn and --out name the same file");
                return play(file, moves, rules, outFile, pdnFile, call.out, call.err);
            };
        },
    };
}

} // namespace tolmira
