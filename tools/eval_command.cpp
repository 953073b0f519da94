// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/analysis.h"
#include "rules/board_position.h"
#include "rules/game_file.h"
#include "rules/position_text.h"
#include "tools/cli_command.h"

#include <memory>
#include <optional>

namespace tolmira {

namespace {

// The deepest iteration the searcher runs.
constexpr int maxEvalDepth = engine::maxPly / 2;
// Far more than anyone waits for: about a week at full speed.
constexpr std::uint64_t maxEvalNodes = 1'000'000'000'000;

std::optional<board::Position> fileOrTextPosition(const std::optional<std::string>& file,
                                                  const std::optional<std::string>& fen,
                                                  std::ostream& err) {
    if (fen) {
        std::string why;
        const auto text = parsePositionText(*fen, why);
        if (!text) {
            err << "--fen: " << why << "\n";
            return std::nullopt;
        }
        const auto position = boardPosition(text->board, text->currentPlayer);
        if (!position)
            err << "--fen: the position cannot be read\n";
        return position;
    }
    const LoadResult loaded = loadGame(*file);
    if (!loaded.game) {
        err << loaded.error.en << "\n";
        return std::nullopt;
    }
    if (loaded.game->inCapture != 0) {
        err << *file << ": saved in the middle of a capture sequence; eval studies a position"
            << " at the start of a turn\n";
        return std::nullopt;
    }
    const auto position = boardPosition(loaded.game->board, loaded.game->currentPlayer);
    if (!position)
        err << *file << ": the position cannot be read\n";
    return position;
}

int evaluatePosition(const board::Position& position, board::RuleSet rules,
                     const engine::AnalysisBudget& budget, std::ostream& out) {
    engine::Searcher searcher;
    const engine::Analysis a = engine::analyzePosition(searcher, position, rules, budget);
    out << "score " << engine::scoreText(a.score);
    if (engine::isForcedEnd(a.score)) {
        const int plies = engine::pliesToEnd(a.score);
        out << " in " << plies << (plies == 1 ? " ply" : " plies");
    }
    out << "\nline";
    if (!a.line.empty())
        out << " " << engine::lineText(a.line);
    out << "\ndepth " << a.depth << "\nnodes " << a.nodes << "\nnps " << a.nodesPerSecond << "\n";
    return 0;
}

struct EvalArgs {
    explicit EvalArgs(CLI::App& sub)
        : fen(sub, "--fen"), rules(sub, "--rules"), depth(sub, "--depth"), nodes(sub, "--nodes") {
        addOperands(sub, "FILE.gam", files);
    }
    std::vector<std::string> files;
    ValueOption fen, rules, depth, nodes;
};

} // namespace

CliCommand evalCommand() {
    return {
        "eval",
        "  tolmira-cli eval FILE.gam|--fen TEXT (--depth N|--nodes N)\n"
        "                   [--rules tolmira|russian]\n",
        "      Searches the position in FILE.gam, or the one TEXT gives (as fen prints it),\n"
        "      as the computer levels do, to depth N (1..60) or for about N nodes (at most\n"
        "      10^12), and prints five lines: \"score S\", the value for W (player 1) in men\n"
        "      with one decimal, as +1.3 or -0.4, or \"+win in P plies\" / \"-win in P plies\"\n"
        "      for a win the search has forced for W / for B; \"line MOVES\", the best line\n"
        "      in algebraic squares (c3-d4 f6-e5 ...), empty when the side to move has no\n"
        "      move; \"depth D\", the depth of the last finished iteration; \"nodes N\"; and\n"
        "      \"nps R\", the nodes searched per second. --rules as for perft.\n",
        [](CLI::App& sub) -> CliRun {
            auto args = std::make_shared<EvalArgs>(sub);
            return [args](const CliCall& call) {
                const std::optional<std::string> file =
                    optionalOperand(args->files, call, "eval takes one game file");
                const std::optional<std::string> fen =
                    args->fen.given() ? std::optional(args->fen.text()) : std::nullopt;
                if (file && fen)
                    throw UsageError("eval takes a game file or --fen, not both");
                if (!file && !fen)
                    throw UsageError("eval needs a game file or --fen TEXT");
                if (args->depth.given() == args->nodes.given())
                    throw UsageError("eval needs either --depth N or --nodes N");
                engine::AnalysisBudget budget;
                if (args->depth.given())
                    budget.depth = args->depth.number(1, maxEvalDepth);
                else
                    budget.nodes = args->nodes.number<std::uint64_t>(1, maxEvalNodes);
                const board::RuleSet rules = ruleSetOption(args->rules);
                budget.throughSingleMove = engine::studiesSingleMoves(rules);
                const std::optional<board::Position> position =
                    fileOrTextPosition(file, fen, call.err);
                if (!position)
                    return 1;
                return evaluatePosition(*position, rules, budget, call.out);
            };
        },
    };
}

} // namespace tolmira
