// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/collection_explorer.h"

#include "record/pdn_splitter.h"
#include "record/text_encoding.h"
#include "record/position_cache.h"
#include "rules/file_access.h"

#include <climits>
#include <utility>

namespace tolmira {

namespace {

// The largest collection indexed: its index takes about twice its size in memory.
constexpr std::size_t explorerMaxSize = std::size_t(512) << 20;

} // namespace

// One game's place within Indexed::bytes, as offset and length, so that its text is cut from the
// collection and not stored twice. The line is where the game begins in the file, and readGame
// hands it to the PDN reader.
struct CollectionExplorer::Game {
    std::size_t offset = 0, length = 0, line = 1;
    std::string white, black; // in UTF-8, as the list of a collection's games shows them
};

// All that one reading of a file yields. It starts with read false, and indexFile returns it so on
// failure. Once handed over it is const and shared, so the games' offsets stay true to bytes.
struct CollectionExplorer::Indexed {
    bool read = false;
    CollectionKey key;
    std::string bytes;
    std::vector<Game> games;
    PositionIndex index;
};

namespace {

// The games of a collection as the list of its games numbers them.
std::vector<CollectionExplorer::Game> collectionGames(std::string_view text) {
    std::vector<CollectionExplorer::Game> games;
    PdnSplitter splitter([&](SplitGame&& game) {
        games.push_back({std::size_t(game.offset), std::size_t(game.length),
                         std::size_t(game.line), std::string(game.white()),
                         std::string(game.black())});
    });
    splitter.feed(text);
    splitter.finish();
    return games;
}

} // namespace

CollectionExplorer::CollectionExplorer(Post post) : post_(std::move(post)) {}

CollectionExplorer::~CollectionExplorer() {
    for (std::thread& worker : workers_)
        worker.join();
}

// Runs on a worker thread, and as a static function it touches no member of the explorer. The
// file's stamp is taken before and after the reading, and bytes count only when both agree and
// their length fits the stamp.
std::shared_ptr<const CollectionExplorer::Indexed>
CollectionExplorer::indexFile(const std::string& fileName) {
    auto indexed = std::make_shared<Indexed>();
    const std::optional<CollectionKey> before = collectionStamp(fileName);
    if (!before || before->size > explorerMaxSize)
        return indexed;
    FileRead file = readRegularFile(fileName, before->size, true);
    const std::optional<CollectionKey> after = collectionStamp(fileName);
    // A file that changes while it is read is read again when it is next opened.
    if (file.outcome != FileRead::Outcome::Read || !after || *after != *before ||
        after->size != file.bytes.size())
        return indexed;
    indexed->read = true;
    indexed->key = *after;
    // The hash must be taken before the next line moves the bytes away.
    indexed->key.hash = contentHash(file.bytes);
    indexed->bytes = std::move(file.bytes);
    indexed->games = collectionGames(indexed->bytes);
    // These views point into indexed->bytes, which must not change while the index is built from
    // them.
    std::vector<std::string_view> games;
    for (const Game& game : indexed->games)
        games.push_back(std::string_view(indexed->bytes).substr(game.offset, game.length));
    // A file of one game or none gets no index: open then ends in State::none, where lookUp does
    // not ask for one.
    if (games.size() > 1)
        indexed->index = cachedIndex(indexCacheFile(fileName), indexed->key, [&] {
                             return PositionIndex::build(games, 2);
                         }).index;
    return indexed;
}

// Starts a worker and returns at once in State::indexing; the posted task later sets the final
// state. A file that failed or held a single game is read again each time it is opened.
void CollectionExplorer::open(const std::string& fileName) {
    if (fileName == fileName_ && indexed_ && state_ == State::ready) {
        const std::optional<CollectionKey> now = collectionStamp(fileName);
        if (now && now->size == indexed_->key.size && now->changedNs == indexed_->key.changedNs)
            return;
    }
    if (fileName == fileName_ && state_ == State::indexing)
        return;
    fileName_ = fileName;
    indexed_.reset();
    state_ = State::indexing;
    // Each opening takes a new number. If A is opened as 1 and B as 2 before A is done, A's task
    // finds 1 != 2 and drops its result.
    const std::uint64_t serial = ++serial_;
    workers_.emplace_back([this, fileName, serial, alive = std::weak_ptr<int>(alive_)] {
        std::shared_ptr<const Indexed> indexed = indexFile(fileName);
        post_([this, serial, alive, indexed = std::move(indexed)] {
            // alive must be tested first: once the explorer is gone, reading serial_ would touch
            // freed memory.
            if (alive.expired() || serial != serial_)
                return;
            indexed_ = indexed;
            state_ = !indexed->read              ? State::failed
                     : indexed->games.size() > 1 ? State::ready
                                                 : State::none;
            if (changed)
                changed();
        });
    });
    if (changed)
        changed();
}

std::size_t CollectionExplorer::gameCount() const {
    return indexed_ ? indexed_->games.size() : 0;
}

PositionLookUp CollectionExplorer::lookUp(const board::Position& position) const {
    return state_ == State::ready ? indexed_->index.lookUp(position) : PositionLookUp{};
}

// The view points into the open collection's bytes, so it must not be kept past an open that reads
// a file anew. Number 0 is refused before number - 1 could wrap round.
std::string_view CollectionExplorer::gameText(std::uint32_t number) const {
    if (!indexed_ || number == 0 || number > indexed_->games.size())
        return {};
    const Game& game = indexed_->games[number - 1];
    return std::string_view(indexed_->bytes).substr(game.offset, game.length);
}

std::pair<std::string_view, std::string_view>
CollectionExplorer::gamePlayers(std::uint32_t number) const {
    if (!indexed_ || number == 0 || number > indexed_->games.size())
        return {};
    const Game& game = indexed_->games[number - 1];
    return {game.white, game.black};
}

PdnReadResult CollectionExplorer::readGame(std::uint32_t number) const {
    const std::string_view text = gameText(number);
    // An empty text also covers the case of no collection, so indexed_ can be used below.
    if (text.empty())
        return {std::nullopt, {}};
    const std::size_t line = indexed_->games[number - 1].line;
    // A game that is not UTF-8 is in the Windows Cyrillic code page, as the list reads it.
    const std::string utf8 = isValidUtf8(text) ? std::string(text) : utf8FromWindows1251(text);
    return readPdn(utf8, fileName_, std::nullopt, line > INT_MAX ? INT_MAX : int(line));
}

} // namespace tolmira
