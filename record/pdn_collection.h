// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/rule_set.h"
#include "record/collection_file.h"
#include "record/pdn_reader.h"
#include "record/pdn_splitter.h"
#include "rules/file_access.h"
#include "rules/game_file.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolmira {

// The largest file read as a collection of games. A gigabyte holds well over a million
// games, and their list still fits in memory beside the window.
constexpr std::uint64_t collectionListMaxSize = std::uint64_t(1) << 30;

// The games of a PDN file, found once; a game's moves are read only when it is opened.
struct CollectionListing {
    std::vector<SplitGame> games;
    // The file as it was read; a game opened later is read only from that same file.
    FileState state;
    // Why the file was not read to its end: refused, unreadable, changed meanwhile, or
    // without a game. `games` holds what was found before.
    std::optional<FileError> error;
    bool cancelled = false;
};

struct ListingOptions {
    // Called on the reading thread after each piece of the file is read, with the games
    // found so far (those from `firstNew` on are new) and the bytes read of `total`.
    std::function<void(const std::vector<SplitGame>& games, std::size_t firstNew,
                       std::uint64_t done, std::uint64_t total)>
        progress;
    // Once set, from any thread, the reading stops after the piece under way.
    const std::atomic<bool>* cancel = nullptr;
    // Reading stops once this many games are found whole; 0 reads the whole file.
    std::size_t enough = 0;
};

// Reads a PDN file of at most collectionListMaxSize bytes a piece at a time, so that neither
// the file nor more than a piece of it is ever held; changes nothing anywhere.
CollectionListing listCollection(const std::string& fileName, const ListingOptions& options = {});

struct CollectionGameText {
    std::optional<std::string> text; // in UTF-8
    FileError error;                 // meaningful only when `text` is empty
};

// The text of game `index` (from 0) of a listing, or why not: the file changed since it
// was listed, or the game is larger than pdnMaxSize.
CollectionGameText collectionGameText(const std::string& fileName, const CollectionListing& listing,
                                      std::size_t index);

// Hands over the text of every game of a listing in order, in UTF-8, from one opening of
// the file, for what reads every game (an index of their positions). Stops at the first
// game whose text cannot be read, or when `each` returns false, and says why in the error.
std::optional<FileError>
forEachGameText(const std::string& fileName, const CollectionListing& listing,
                const std::function<bool(std::size_t index, std::string_view text)>& each);

// Game `index` (from 0) of a listing, read as readPdn reads a game, its lines counted as
// the file's.
PdnReadResult readCollectionGame(const std::string& fileName, const CollectionListing& listing,
                                 std::size_t index,
                                 std::optional<board::RuleSet> rules = std::nullopt);

// Where game `index` (from 0) of a listing stands in its file as it was listed, for
// replaceGame.
GamePlace placeOf(const CollectionListing& listing, std::size_t index);

// Game `number` (from 1) of a PDN file, the file read no further than that game. Without a
// number the first game, as loadPdn reads it from a file of up to pdnMaxSize bytes and as
// game 1 from a larger one.
PdnReadResult loadPdnGame(const std::string& fileName, std::optional<std::size_t> number,
                          std::optional<board::RuleSet> rules = std::nullopt);

// Why a game of a list cannot be read: `ru` the words the window shows (translated as the
// core's texts are), `en` those of the command-line tool. Nothing for a sound game.
std::optional<FileError> problemText(SplitProblem problem);

// A game's fields as a list shows them, in order: its number (from 1), White, Black, Event,
// Date, Round, Result, its moves and its first moves.
std::array<std::string, 9> listFields(const SplitGame& game, std::size_t number);
// Whether `foldedFilter`, put through foldedCase, is in any field of the game, in any case.
bool matchesFilter(const SplitGame& game, std::size_t number, std::string_view foldedFilter);

} // namespace tolmira
