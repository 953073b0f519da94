// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/pdn_collection.h"

#include "record/game_list_texts.h"
#include "record/pdn_texts.h"
#include "record/text_encoding.h"

#include <cassert>
#include <climits>

namespace tolmira {

namespace {

// Large enough to read quickly, small enough that the first games show at once.
constexpr std::size_t pieceBytes = 256 * 1024;

// Window messages get only the part after the last slash, "games/a.pdn" giving "a.pdn"; the
// command-line texts keep the path as given.
std::string fileShortName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// For a change seen while the list is being made; changedSinceError is for a finished list that no
// longer fits its file.
FileError changedError(const std::string& fileName) {
    return {texts::fill(texts::gameListChanged, {fileShortName(fileName)}),
            fileName + ": changed while it was read"};
}

FileError changedSinceError(const std::string& fileName) {
    return {texts::fill(texts::gameListChangedSince, {fileShortName(fileName)}),
            fileName + ": changed since its games were found"};
}

FileError noGameError(const std::string& fileName) {
    return {texts::fill(texts::pdnNoGame, {fileShortName(fileName)}),
            fileName + ": no PDN game in it"};
}

} // namespace

// Reads pieces in file order and feeds them to the splitter, which hands back each game it
// completes. An error or a cancel leaves the games found so far in the listing, so a caller must
// look at `error` and `cancelled` before taking the list as complete.
CollectionListing listCollection(const std::string& fileName, const ListingOptions& options) {
    CollectionListing listing;
    RegularFileReader file(fileName, collectionListMaxSize);
    // Answered here because pdnFileError words this outcome with the 1 MB limit of a single game.
    if (file.outcome() == FileRead::Outcome::TooLarge) {
        listing.error = {texts::fill(texts::gameListTooLarge, {fileShortName(fileName)}),
                         fileName + ": larger than 1 GB, not read as a PDN collection"};
        return listing;
    }
    if (file.outcome() != FileRead::Outcome::Read) {
        listing.error = pdnFileError(file.outcome(), file.error(), fileName);
        return listing;
    }
    // Taken before the first read, so that the comparison after the loop covers the whole reading.
    listing.state = file.state();
    const std::uint64_t total = listing.state.size;

    // Games arrive during feed() and finish(), so `listing.games` may have grown after either
    // call.
    PdnSplitter splitter([&](SplitGame&& game) { listing.games.push_back(std::move(game)); });
    std::string piece(pieceBytes, '\0');
    // Both the count of bytes read and the offset of the next read.
    std::uint64_t done = 0;
    std::size_t reported = 0;
    bool stopped = false;
    // Silent when a piece completed no game. With 3 games reported and 5 now found, `firstNew` is
    // 3 and the next call starts from 5.
    const auto report = [&] {
        if (options.progress && listing.games.size() > reported)
            options.progress(listing.games, reported, done, total);
        reported = listing.games.size();
    };
    for (;;) {
        // Looked at before each read. A cancelled listing carries no error, and its file is not
        // checked for changes.
        if (options.cancel && options.cancel->load()) {
            listing.cancelled = true;
            return listing;
        }
        const long long n = file.readAt(done, piece.data(), piece.size());
        if (n < 0) {
            listing.error = pdnFileError(FileRead::Outcome::CannotRead, file.error(), fileName);
            return listing;
        }
        // The normal end, reached one read after the last byte. If the file shrank, `done` is
        // still below `total` here and the check after the loop catches it.
        if (n == 0)
            break;
        splitter.feed(std::string_view(piece.data(), std::size_t(n)));
        done += std::uint64_t(n);
        if (done > total)
            break; // it grew while it was read
        // Tested between pieces, so the list may hold more than `enough`: asked for 1, a first
        // piece with 40 whole games gives all 40.
        if (options.enough > 0 && listing.games.size() >= options.enough) {
            stopped = true;
            break;
        }
        report();
    }
    // After an early stop the bytes fed end wherever the piece did, perhaps inside a game, so that
    // remainder is not finished as one.
    if (!stopped)
        splitter.finish();
    // What was read is one state of the file only if nothing changed it meanwhile.
    if ((!stopped && done != total) || file.stateNow() != listing.state) {
        listing.error = changedError(fileName);
        return listing;
    }
    // Games from finish(), or from the piece that ended an early stop, are reported only once the
    // file has proved unchanged.
    report();
    if (listing.games.empty())
        listing.error = noGameError(fileName);
    return listing;
}

namespace {

// The file a listing was made of, opened again: why not when it is no longer that file.
std::optional<FileError> openListed(RegularFileReader& file, const std::string& fileName,
                                    const CollectionListing& listing) {
    if (file.outcome() != FileRead::Outcome::Read && file.outcome() != FileRead::Outcome::TooLarge)
        return pdnFileError(file.outcome(), file.error(), fileName);
    // The listing came from a file within the limit, so one over it now must have changed.
    if (file.outcome() == FileRead::Outcome::TooLarge || file.state() != listing.state)
        return changedSinceError(fileName);
    return std::nullopt;
}

// Reads from a reader that openListed has accepted, so that one opening can serve many games.
// `index` must be within the listing.
CollectionGameText gameText(RegularFileReader& file, const std::string& fileName,
                            const CollectionListing& listing, std::size_t index) {
    assert(index < listing.games.size());
    const SplitGame& game = listing.games[index];
    CollectionGameText result;
    const std::string name = fileShortName(fileName);
    // Checked before the buffer is allocated, as the length comes from the listing and can be far
    // over the limit.
    if (game.length > pdnMaxSize) {
        result.error = {texts::fill(texts::gameListGameTooLarge, {name, std::to_string(index + 1)}),
                        fileName + ": game " + std::to_string(index + 1) +
                            " is larger than 1 MB, not read"};
        return result;
    }
    std::string bytes(std::size_t(game.length), '\0');
    std::size_t got = 0;
    // A read may return fewer bytes than asked for, so it goes on until the game is whole or the
    // file ends.
    while (got < bytes.size()) {
        const long long n = file.readAt(game.offset + got, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            result.error = pdnFileError(FileRead::Outcome::CannotRead, file.error(), fileName);
            return result;
        }
        if (n == 0)
            break;
        got += std::size_t(n);
    }
    // The state is compared after the bytes are in, which also covers a change since the opening.
    // Without it the old offset could give part of another game.
    if (got != bytes.size() || file.stateNow() != listing.state) {
        result.error = changedSinceError(fileName);
        return result;
    }
    // Converted last, because offset and length count the file's own bytes.
    result.text = game.windows1251 ? utf8FromWindows1251(bytes) : std::move(bytes);
    return result;
}

} // namespace

CollectionGameText collectionGameText(const std::string& fileName, const CollectionListing& listing,
                                      std::size_t index) {
    RegularFileReader file(fileName, collectionListMaxSize);
    if (std::optional<FileError> error = openListed(file, fileName, listing)) {
        CollectionGameText result;
        result.error = std::move(*error);
        return result;
    }
    return gameText(file, fileName, listing, index);
}

// The view passed to `each` lasts only for that call. A stop asked for by `each` returns nothing,
// just as reaching the last game does.
std::optional<FileError>
forEachGameText(const std::string& fileName, const CollectionListing& listing,
                const std::function<bool(std::size_t index, std::string_view text)>& each) {
    RegularFileReader file(fileName, collectionListMaxSize);
    if (std::optional<FileError> error = openListed(file, fileName, listing))
        return error;
    for (std::size_t i = 0; i < listing.games.size(); ++i) {
        const CollectionGameText text = gameText(file, fileName, listing, i);
        if (!text.text)
            return text.error;
        if (!each(i, *text.text))
            break;
    }
    return std::nullopt;
}

PdnReadResult readCollectionGame(const std::string& fileName, const CollectionListing& listing,
                                 std::size_t index, std::optional<board::RuleSet> rules) {
    CollectionGameText text = collectionGameText(fileName, listing, index);
    if (!text.text) {
        PdnReadResult result;
        result.error = std::move(text.error);
        return result;
    }
    const std::uint64_t line = listing.games[index].line;
    return readPdn(*text.text, fileName, rules, line > INT_MAX ? INT_MAX : int(line));
}

// The state goes along because offset and length hold only for the file in that state.
GamePlace placeOf(const CollectionListing& listing, std::size_t index) {
    const SplitGame& game = listing.games[index];
    return {listing.state, game.offset, game.length};
}

PdnReadResult loadPdnGame(const std::string& fileName, std::optional<std::size_t> number,
                          std::optional<board::RuleSet> rules) {
    PdnReadResult result;
    if (!number) {
        // Opened only to learn the size; files that cannot be opened also go to loadPdn, which
        // words the error.
        const RegularFileReader file(fileName, collectionListMaxSize);
        // A file that one game fits in reads as it always has, its errors included.
        if (file.outcome() != FileRead::Outcome::TooLarge &&
            (file.outcome() != FileRead::Outcome::Read || file.state().size <= pdnMaxSize))
            return loadPdn(fileName, rules);
        number = 1;
    }
    assert(*number >= 1);
    ListingOptions options;
    options.enough = *number;
    const CollectionListing listing = listCollection(fileName, options);
    // Tested before the error, since the wanted game may have been found all the same; reading it
    // compares the file with the listing again.
    if (listing.games.size() >= *number)
        return readCollectionGame(fileName, listing, *number - 1, rules);
    if (listing.error) {
        result.error = *listing.error;
    } else {
        // Asking for game 5 of a file with three gives "no game 5: it holds 3 games".
        const std::string held = std::to_string(listing.games.size());
        result.error = {texts::fill(texts::gameListNoSuchGame,
                                    {fileShortName(fileName), std::to_string(*number), held}),
                        fileName + ": no game " + std::to_string(*number) + ": it holds " + held +
                            (listing.games.size() == 1 ? " game" : " games")};
    }
    return result;
}

std::optional<FileError> problemText(SplitProblem problem) {
    switch (problem) {
    case SplitProblem::none:
        break;
    case SplitProblem::unclosedComment:
        return FileError{texts::gameListUnclosedComment, "a comment is not closed"};
    case SplitProblem::unclosedVariation:
        return FileError{texts::gameListUnclosedVariation, "a variation is not closed"};
    }
    return std::nullopt;
}

std::array<std::string, 9> listFields(const SplitGame& game, std::size_t number) {
    return {
        std::to_string(number),     std::string(game.white()),    std::string(game.black()),
        std::string(game.event()),  std::string(game.date()),     std::string(game.round()),
        std::string(game.result()), std::to_string(game.moves()), std::string(game.firstMoves())};
}

// Only the fields are folded here; the filter must come folded already. Each field is searched
// alone, so a match cannot span two. The number counts as text, "12" finding game 112, and an
// empty filter matches every game.
bool matchesFilter(const SplitGame& game, std::size_t number, std::string_view foldedFilter) {
    for (const std::string& field : listFields(game, number))
        if (foldedCase(field).find(foldedFilter) != std::string::npos)
            return true;
    return false;
}

} // namespace tolmira
