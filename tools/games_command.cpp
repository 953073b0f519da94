// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/pdn_collection.h"
#include "record/text_encoding.h"
#include "tools/cli_command.h"

#include <memory>

namespace tolmira {

namespace {

// A field on its one line between tabs: the tabs and line breaks in a tag become spaces.
std::string oneField(std::string text) {
    // The cast matters where char is signed: the bytes of UTF-8 text from 0x80 up would then be
    // negative, compare as less than 0x20 and be turned into spaces.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return text;
}

// Prints the games that pass the filter in file order. The result is 1 when the listing itself
// fails; a single game with a problem is marked on its line and leaves the result at 0.
int listGames(const std::string& file, const std::optional<std::string>& filter, std::ostream& out,
              std::ostream& err) {
    const CollectionListing listing = listCollection(file);
    if (listing.error) {
        err << listing.error->en << "\n";
        return 1;
    }
    // Folded once before the loop, as the same text is compared with each game.
    const std::string folded = filter ? foldedCase(*filter) : "";
    for (std::size_t i = 0; i < listing.games.size(); ++i) {
        const SplitGame& game = listing.games[i];
        // The number i + 1 is the game's place in the whole file, so filtering leaves gaps: if
        // just the third game matches, it is still listed as 3.
        if (filter && !matchesFilter(game, i + 1, folded))
            continue;
        const auto fields = listFields(game, i + 1);
        for (std::size_t f = 0; f < fields.size(); ++f)
            out << (f ? "\t" : "") << oneField(fields[f]);
        // Added at the end and just for games with a problem, so the fields before it keep their
        // places.
        if (const std::optional<FileError> problem = problemText(game.problem))
            out << "\tunreadable: " << problem->en;
        out << "\n";
    }
    return 0;
}

// Ties the operand list and --filter to the subcommand; the values are there once parsing is done.
struct GamesArgs {
    explicit GamesArgs(CLI::App& sub) : filter(sub, "--filter") {
        addOperands(sub, "FILE.pdn", files);
    }
    std::vector<std::string> files;
    ValueOption filter;
};

} // namespace

// Registers the options, then checks that there is one file and passes it to listGames with the
// filter.
CliCommand gamesCommand() {
    return {
        "games",
        "  tolmira-cli games FILE.pdn [--filter TEXT]\n",
        "      Lists the games of FILE.pdn, a file of up to 1 GB, without replaying them: a\n"
        "      line per game with, between tabs, its number from 1, the White, Black, Event,\n"
        "      Date, Round and Result tags, its number of moves (White's and Black's answer\n"
        "      are one) and its first moves. Tags in the Windows Cyrillic code page come out\n"
        "      in UTF-8. --filter keeps the games with TEXT in any of those, in any case. A\n"
        "      game that leaves a comment or a variation open ends at the next tag line and\n"
        "      has a tenth field, \"unreadable: \" and why.\n",
        [](CLI::App& sub) -> CliRun {
            auto args = std::make_shared<GamesArgs>(sub);
            return [args](const CliCall& call) {
                const std::optional<std::string> file =
                    optionalOperand(args->files, call, "games takes one PDN file");
                if (!file)
                    throw UsageError("games needs a PDN file");
                // Kept optional so that listGames can tell a missing filter from one that was
                // given.
                const std::optional<std::string> filter =
                    args->filter.given() ? std::optional(args->filter.text()) : std::nullopt;
                return listGames(*file, filter, call.out, call.err);
            };
        },
    };
}

} // namespace tolmira
