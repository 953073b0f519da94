// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/pdn_reader.h"
#include "record/position_index.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace tolmira {

// The collection a game was loaded from, with the index of the moves its games played from
// each position. The index is built (or read from its cache) on a thread of its own and
// handed back to the caller's thread through `post`; a collection opened meanwhile makes
// the older one's result void.
class CollectionExplorer {
public:
    using Post = std::function<void(std::function<void()> task)>;

    enum class State : std::uint8_t {
        none,     // no collection: nothing opened, or a file of one game or none
        indexing, // being read and indexed
        ready,
        failed, // the file could not be read
    };

    explicit CollectionExplorer(Post post);
    // Waits for an index under way.
    ~CollectionExplorer();
    CollectionExplorer(const CollectionExplorer&) = delete;
    CollectionExplorer& operator=(const CollectionExplorer&) = delete;

    // Reads and indexes `fileName` unless it is the one open already and unchanged.
    void open(const std::string& fileName);
    State state() const { return state_; }
    const std::string& fileName() const { return fileName_; }
    // Told on the caller's thread whenever the state changes.
    std::function<void()> changed;

    // While ready: the collection's games and what they played from `position`.
    std::size_t gameCount() const;
    PositionLookUp lookUp(const board::Position& position) const;
    // The text of game `number` (from 1); empty when there is none such.
    std::string_view gameText(std::uint32_t number) const;
    // Game `number` read as Load reads a PDN game; an empty error when there is none such.
    PdnReadResult readGame(std::uint32_t number) const;
    // Its White and Black tags in UTF-8; empty where missing.
    std::pair<std::string_view, std::string_view> gamePlayers(std::uint32_t number) const;

    struct Game;

private:
    struct Indexed;
    static std::shared_ptr<const Indexed> indexFile(const std::string& fileName);

    Post post_;
    // Tasks posted hold it weakly, so that one left over from an explorer that is gone does
    // nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    State state_ = State::none;
    std::string fileName_;
    std::uint64_t serial_ = 0;
    std::shared_ptr<const Indexed> indexed_;
    std::vector<std::thread> workers_;
};

} // namespace tolmira
