// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/collection_explorer.h"

#include "record/position_cache.h"
#include "rules/file_access.h"

#include <utility>

namespace tolmira {

namespace {

// The largest collection indexed: its index takes about twice its size in memory.
constexpr std::size_t explorerMaxSize = std::size_t(512) << 20;

} // namespace

std::vector<std::string_view> collectionGames(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<std::string_view> games;
    std::size_t gameStart = 0;
    bool inMoves = false, inComment = false;
    const auto cut = [&](std::size_t end) {
        const std::string_view game = text.substr(gameStart, end - gameStart);
        if (game.find_first_not_of(" \t\r\n") != std::string_view::npos)
            games.push_back(game);
        gameStart = end;
        inMoves = false;
    };
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        end = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(at, end - at);
        // A line inside a comment in braces starts nothing.
        if (!inComment && line.starts_with('[')) {
            if (inMoves || line.starts_with("[Event "))
                cut(at);
        } else if (inComment || !line.starts_with('%')) {
            for (const char c : line) {
                if (inComment) {
                    inComment = c != '}';
                } else if (c == '{') {
                    inComment = true;
                } else if (c == ';') {
                    break;
                } else if (static_cast<unsigned char>(c) > ' ') {
                    inMoves = true;
                }
            }
        }
        at = end;
    }
    cut(text.size());
    return games;
}

struct CollectionExplorer::Indexed {
    bool read = false;
    CollectionKey key;
    std::string bytes;
    // Each game as its offset and length in `bytes`.
    std::vector<std::pair<std::size_t, std::size_t>> games;
    PositionIndex index;
};

CollectionExplorer::CollectionExplorer(Post post) : post_(std::move(post)) {}

CollectionExplorer::~CollectionExplorer() {
    for (std::thread& worker : workers_)
        worker.join();
}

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
    indexed->key.hash = contentHash(file.bytes);
    indexed->bytes = std::move(file.bytes);
    const std::vector<std::string_view> games = collectionGames(indexed->bytes);
    for (const std::string_view game : games)
        indexed->games.emplace_back(std::size_t(game.data() - indexed->bytes.data()), game.size());
    if (games.size() > 1)
        indexed->index = cachedIndex(indexCacheFile(fileName), indexed->key, [&] {
                             return PositionIndex::build(games, 2);
                         }).index;
    return indexed;
}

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
    const std::uint64_t serial = ++serial_;
    workers_.emplace_back([this, fileName, serial, alive = std::weak_ptr<int>(alive_)] {
        std::shared_ptr<const Indexed> indexed = indexFile(fileName);
        post_([this, serial, alive, indexed = std::move(indexed)] {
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

std::string_view CollectionExplorer::gameText(std::uint32_t number) const {
    if (!indexed_ || number == 0 || number > indexed_->games.size())
        return {};
    const auto [offset, length] = indexed_->games[number - 1];
    return std::string_view(indexed_->bytes).substr(offset, length);
}

} // namespace tolmira
