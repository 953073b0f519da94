// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/pdn_collection.h"
#include "record/pdn_reader.h"
#include "record/pdn_writer.h"
#include "session/game_files.h"
#include "session/game_review.h"
#include "session/review_job.h"
#include "tools/cli_command.h"

#include <memory>
#include <optional>

namespace tolmira {

namespace {

// As for eval: far more than anyone waits for.
constexpr std::uint64_t maxReviewNodes = 1'000'000'000'000;

// The game as it was read, its tags and comments kept, with a NAG after each marked move
// and the evaluation after every move.
std::string annotatedPdn(const PdnGame& game, const GameReview& review) {
    MoveNotes notes = reviewNotes(review);
    for (const auto& [index, comment] : game.comments)
        notes[index].kept = comment;
    PdnTags tags;
    if (!game.event.empty())
        tags.event = game.event;
    // An unknown date is better than today's.
    tags.date = game.date;
    tags.site = game.site;
    tags.round = game.round;
    tags.white = game.white;
    tags.black = game.black;
    tags.result = game.result;
    tags.comment = game.comment;
    tags.kind1 = game.final.kind1;
    tags.kind2 = game.final.kind2;
    tags.rules = game.rules;
    return writePdn(game.record, game.record.size(), tags, notes);
}

int review(const std::string& file, std::optional<std::size_t> number, std::uint64_t nodes,
           const std::string& outFile, std::optional<board::RuleSet> rules, std::ostream& out,
           std::ostream& err) {
    const PdnReadResult read = loadPdnGame(file, number, rules);
    if (!read.game) {
        err << read.error.en << "\n";
        return 1;
    }
    ReviewSettings settings;
    settings.rules = read.game->rules;
    settings.nodes = nodes;
    ReviewJob job(read.game->record, settings);
    const GameReview& done = job.wait();
    for (const ReviewedMove& m : done.moves) {
        out << m.number << " " << (m.player == 1 ? "W" : "B") << " "
            << board::moveText(read.game->record.move(m.index).written(),
                               board::SquareNaming::Algebraic)
            << " " << engine::scoreText(m.before) << " " << engine::scoreText(m.after);
        if (m.mark != MoveMark::none)
            out << " " << markText(m.mark);
        out << "\n";
    }
    if (!outFile.empty()) {
        if (auto error = writePdnFile(outFile, annotatedPdn(*read.game, done))) {
            err << error->en << "\n";
            return 1;
        }
    }
    return 0;
}

struct ReviewArgs {
    explicit ReviewArgs(CLI::App& sub)
        : nodes(sub, "--nodes"), out(sub, "--out"), rules(sub, "--rules"), game(sub, "--game") {
        addOperands(sub, "GAME.pdn", files);
    }
    std::vector<std::string> files;
    ValueOption nodes, out, rules, game;
};

} // namespace

CliCommand reviewCommand() {
    return {
        "review",
        "  tolmira-cli review GAME.pdn --nodes N [--out ANNOTATED.pdn]\n"
        "                     [--rules tolmira|russian]\n"
        "                     [--game N]\n",
        "      Reads the first game of GAME.pdn as replay does, searches every position of\n"
        "      it for about N nodes (at most 10^12) on every CPU the program may run on,\n"
        "      and prints one line per move: its number, its side (W or B), the move, the\n"
        "      evaluation before and after it (as eval prints a score, without the plies),\n"
        "      and \"?\" when the side that moved lost 0.9 men or more by it or \"??\" from\n"
        "      2.5 men (also for a forced win thrown away or a forced loss walked into).\n"
        "      --out writes the game as PDN with $2 after a \"?\" move, $4 after a \"??\"\n"
        "      one and the evaluation after each move as a comment, {+1.3}. --game reviews\n"
        "      game N of a file of many games, as replay does.\n",
        [](CLI::App& sub) -> CliRun {
            auto args = std::make_shared<ReviewArgs>(sub);
            return [args](const CliCall& call) {
                const std::optional<std::string> file =
                    optionalOperand(args->files, call, "review takes one PDN file");
                if (!file)
                    throw UsageError("review needs a PDN file");
                if (!args->nodes.given())
                    throw UsageError("review needs --nodes N");
                const auto nodes = args->nodes.number<std::uint64_t>(1, maxReviewNodes);
                const std::string outFile = args->out.given() ? args->out.text() : "";
                const std::optional<board::RuleSet> rules =
                    args->rules.given() ? std::optional(ruleSetOption(args->rules)) : std::nullopt;
                return review(*file, gameOption(args->game), nodes, outFile, rules, call.out,
                              call.err);
            };
        },
    };
}

} // namespace tolmira
