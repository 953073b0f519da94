// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/notation.h"
#include "record/fen_text.h"
#include "record/pdn_splitter.h"
#include "record/position_cache.h"
#include "rules/board_position.h"
#include "rules/file_access.h"
#include "rules/game_file.h"
#include "tools/cli_command.h"

#include <cstring>
#include <memory>
#include <optional>

namespace tolmira {

namespace {

// The largest collection explore reads: its index takes about twice its size in memory.
constexpr std::size_t exploreMaxSize = std::size_t(512) << 20;
// The games a move's line names before it only counts the rest.
constexpr std::size_t gamesNamed = 10;

// The games of a collection, numbered as the list of its games numbers them.
std::vector<std::string_view> splitGames(std::string_view text) {
    // The views point into `text` and copy nothing, so the caller has to keep those bytes for as
    // long as it uses the games. The whole text is fed in one piece, which lets the splitter's
    // offsets serve as positions in it.
    std::vector<std::string_view> games;
    PdnSplitter splitter([&](SplitGame&& game) {
        games.push_back(text.substr(std::size_t(game.offset), std::size_t(game.length)));
    });
    splitter.feed(text);
    // The last game has no following one to mark its end, so the splitter has to be told that the
    // text is over.
    splitter.finish();
    return games;
}

// Takes the position from the text when `fen` is set and otherwise from `gameFile`, which must
// then be set; exploreCommand sees to that. A failure has been explained on `err` by the time
// nothing is returned.
std::optional<board::Position> explorePosition(const std::optional<std::string>& gameFile,
                                               const std::optional<std::string>& fen,
                                               std::ostream& err) {
    if (fen) {
        PositionTextError why;
        const auto text = readFenText(*fen, why);
        if (!text) {
            err << "--fen: " << why.en << "\n";
            return std::nullopt;
        }
        const auto position = boardPosition(text->board, text->currentPlayer);
        if (!position)
            err << "--fen: the position cannot be read\n";
        return position;
    }
    const LoadResult loaded = loadGame(*gameFile);
    if (!loaded.game) {
        err << loaded.error.en << "\n";
        return std::nullopt;
    }
    // The index is asked with a board and a side to move, which cannot express a capture that is
    // half played.
    if (loaded.game->inCapture != 0) {
        err << *gameFile << ": saved in the middle of a capture sequence; explore looks up a"
            << " position at the start of a turn\n";
        return std::nullopt;
    }
    const auto position = boardPosition(loaded.game->board, loaded.game->currentPlayer);
    if (!position)
        err << *gameFile << ": the position cannot be read\n";
    return position;
}

// The collection's bytes, read whole; nothing, with the reason on `err`, when they cannot
// be read or changed while they were.
std::optional<std::string> collectionBytes(const std::string& file, CollectionKey& key,
                                           std::ostream& err) {
    // The file is not locked while it is read. One stamp is taken before and one after, and a
    // difference between them shows that the bytes may mix two states of the file.
    const std::optional<CollectionKey> before = collectionStamp(file);
    // A missing stamp is not reported here: the read below goes ahead and can name the cause, such
    // as a file that cannot be opened.
    if (before && before->size > exploreMaxSize) {
        err << file << ": larger than 512 MB, not read as a collection\n";
        return std::nullopt;
    }
    // Read to the size it had: a file that grows meanwhile is refused as larger.
    FileRead read = readRegularFile(file, before ? before->size : 0, true);
    switch (read.outcome) {
    case FileRead::Outcome::Read:
        break;
    case FileRead::Outcome::CannotOpen:
        err << file << ": " << std::strerror(read.error) << "\n";
        return std::nullopt;
    case FileRead::Outcome::NotRegular:
        err << file << ": not a regular file\n";
        return std::nullopt;
    case FileRead::Outcome::TooLarge:
        err << file << ": changed while it was read\n";
        return std::nullopt;
    case FileRead::Outcome::CannotRead:
        err << file << ": cannot be read: " << std::strerror(read.error) << "\n";
        return std::nullopt;
    }
    const std::optional<CollectionKey> after = collectionStamp(file);
    // The tests for missing stamps come first because the later ones read through both. The last
    // one compares the size with the bytes really read, which catches a read that came out short.
    if (!before || !after || *before != *after || after->size != read.bytes.size()) {
        err << file << ": changed while it was read\n";
        return std::nullopt;
    }
    // The caller's key is touched on success alone. The hash needs the bytes, so it is added here
    // to complete the key the cached index is looked up by.
    key = *after;
    key.hash = contentHash(read.bytes);
    // `bytes` is a member of a local, which the language does not move by itself on return;
    // without std::move up to 512 MB would be copied.
    return std::move(read.bytes);
}

// Looks for the indexed move among the moves of the position, so that moveText can write it in
// full. Failing that, the name is made of the two end squares, as c3-d4, or c3:e5 for a capture.
std::string moveName(const board::Position& position, IndexedMove move) {
    if (const std::optional<board::Move> m = generatedMove(position, move))
        return board::moveText(*m);
    // Only a position of another collection with the same hash has moves it does not.
    return board::Square::fromIndex(move.from).name() + (move.captured ? ":" : "-") +
           board::Square::fromIndex(move.to).name();
}

// A whole percentage rounded half up in integers: 1 of 3 is (200 + 3) / 6 = 33, 2 of 3 is (400 +
// 3) / 6 = 67 and 1 of 8 is (200 + 8) / 16 = 13. The product is made in 64 bits because 200 times
// a part overflows 32 bits from 21,474,837 on. A `whole` of 0 gives 0% instead of a division by
// zero.
std::string percent(std::uint32_t part, std::uint32_t whole) {
    return std::to_string(whole ? (std::uint64_t(part) * 200 + whole) / (2 * whole) : 0) + "%";
}

// Shared by the move lines and the total, so their columns stay alike. Shares are rounded one by
// one and need not add up to 100: three games with three different results give 33% each.
std::string resultColumns(std::uint32_t games, std::uint32_t whiteWon, std::uint32_t drawn,
                          std::uint32_t blackWon, std::uint32_t unknown) {
    return std::to_string(games) + (games == 1 ? " game" : " games") + "\t2-0 " +
           percent(whiteWon, games) + "\t1-1 " + percent(drawn, games) + "\t0-2 " +
           percent(blackWon, games) + "\t* " + percent(unknown, games);
}

// The numbers of the first games, each after a space, and how many more there are.
void printGames(const std::vector<std::uint32_t>& games, std::ostream& out) {
    // With 12 games this writes ten numbers and then "and 2 more"; with exactly ten there is no
    // tail.
    for (std::size_t i = 0; i < games.size() && i < gamesNamed; ++i)
        out << " " << games[i];
    if (games.size() > gamesNamed)
        out << " and " << games.size() - gamesNamed << " more";
}

// Reads the collection, splits it, gets the index from the cache or builds it, and prints what it
// holds for the position. The result is 1 when the collection cannot be read. An index that cannot
// be saved or games that cannot be read are reported on `err`, and the answer is still printed.
int explore(const std::string& file, const board::Position& position, std::ostream& out,
            std::ostream& err) {
    CollectionKey key;
    const std::optional<std::string> bytes = collectionBytes(file, key, err);
    if (!bytes)
        return 1;
    // These views point into `bytes`, which therefore has to stay alive while the index may be
    // built from them.
    const std::vector<std::string_view> games = splitGames(*bytes);
    const std::string cacheFile = indexCacheFile(file);
    // The build is passed as a function, so the work of indexing can be skipped when a kept index
    // fits the key.
    const CachedIndex cached =
        cachedIndex(cacheFile, key, [&] { return PositionIndex::build(games, 2); });
    if (cached.writeError != 0)
        err << "tolmira-cli: the index cannot be kept in " << cacheFile << ": "
            << std::strerror(cached.writeError) << "\n";
    if (const std::vector<std::uint32_t>& unread = cached.index.unreadGames(); !unread.empty()) {
        err << file << ": " << unread.size() << " of " << cached.index.gameCount()
            << " games cannot be read and are left out:";
        printGames(unread, err);
        err << "\n";
    }

    const PositionLookUp found = cached.index.lookUp(position);
    // The lines keep the order lookUp gives them; nothing is sorted here.
    for (const MoveFromPosition& m : found.moves) {
        out << moveName(position, m.move) << "\t"
            << resultColumns(std::uint32_t(m.games.size()), m.whiteWon, m.drawn, m.blackWon,
                             m.unknown)
            << "\tgames";
        printGames(m.games, out);
        out << "\n";
    }
    // Printed even when no move was found, so the output has at least one line. The counts come
    // from the look-up and are not summed over the moves: a game that came back to the position
    // and played another move could count twice in a sum.
    out << "total\t"
        << resultColumns(found.games, found.whiteWon, found.drawn, found.blackWon, found.unknown)
        << "\n";
    return 0;
}

// The PDN file and the game file land in the same list and are told apart by their order alone.
struct ExploreArgs {
    explicit ExploreArgs(CLI::App& sub) : fen(sub, "--fen") { addOperands(sub, "FILE.pdn", files); }
    std::vector<std::string> files;
    ValueOption fen;
};

} // namespace

// The setup function registers the options, and the function it returns sorts out the operands,
// settles the position and hands both to explore().
CliCommand exploreCommand() {
    return {
        "explore",
        "  tolmira-cli explore FILE.pdn (--fen TEXT | FILE.gam)\n",
        "      Prints the moves the games of the collection FILE.pdn played from a position,\n"
        "      the one TEXT gives (as fen prints it, or with squares numbered 1..32) or the\n"
        "      one in FILE.gam, with the same side to move, by whatever order of moves the\n"
        "      games reached it. One line a move, most played first, its fields separated\n"
        "      by tabs: the move, the number of games, the shares of those White won, drawn,\n"
        "      Black won and without a result, and the games by their number in the file,\n"
        "      as \"c3-d4  3 games  2-0 33%  1-1 0%  0-2 33%  * 33%  games 1 3 4\" (after ten\n"
        "      games, \"and N more\"); then \"total\" and the same for all the games that\n"
        "      played a move from it. A game starts at a line beginning with \"[Event \" or\n"
        "      with \"[\" after moves; one that cannot be read is left out, and a line on\n"
        "      stderr names it. The index of the file is kept in $XDG_CACHE_HOME/tolmira\n"
        "      (~/.cache/tolmira when that is not set) and made again when the file\n"
        "      changes; a file over 512 MB is refused.\n",
        [](CLI::App& sub) -> CliRun {
            auto args = std::make_shared<ExploreArgs>(sub);
            return [args](const CliCall& call) {
                for (const std::string& w : call.leftOver)
                    throw UsageError("unknown option " + w);
                // A copy that also takes the words in `afterMark`, placed after the ordinary
                // operands. From here on files[0] is the collection and files[1], if there is one,
                // the game file.
                std::vector<std::string> files = args->files;
                files.insert(files.end(), call.afterMark.begin(), call.afterMark.end());
                const std::optional<std::string> fen =
                    args->fen.given() ? std::optional(args->fen.text()) : std::nullopt;
                // The checks leave two cases: --fen with one file, or no --fen with exactly two.
                // explorePosition relies on this, as it reads the game file's name without a test.
                if (files.empty())
                    throw UsageError("explore needs a PDN file");
                if (fen && files.size() > 1)
                    throw UsageError("explore takes a game file or --fen, not both");
                if (!fen && files.size() == 1)
                    throw UsageError("explore needs a game file or --fen TEXT");
                if (files.size() > 2)
                    throw UsageError("explore takes one PDN file and one game file");
                const std::optional<std::string> gameFile =
                    files.size() == 2 ? std::optional(files[1]) : std::nullopt;
                // Settled before the collection is touched, so a bad position fails at once and
                // not after a large file has been read and indexed.
                const std::optional<board::Position> position =
                    explorePosition(gameFile, fen, call.err);
                if (!position)
                    return 1;
                return explore(files[0], *position, call.out, call.err);
            };
        },
    };
}

} // namespace tolmira
