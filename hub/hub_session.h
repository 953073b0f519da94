// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/search.h"
#include "hub/hub_limits.h"
#include "hub/hub_notation.h"
#include "hub/hub_search.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolmira::hub {

// The engine side of the protocol, fed one line at a time and answering through `send`
// (from the reading thread and from the search's). It keeps the parameters, the position
// and the level between searches; each search works on a copy of them.
class HubSession {
public:
    using Send = std::function<void(const std::string& line)>;

    HubSession(std::string version, Send send);
    ~HubSession();
    HubSession(const HubSession&) = delete;
    HubSession& operator=(const HubSession&) = delete;

    // Handles one line; false once it was `quit`.
    bool handle(std::string_view text);
    // The input ended: a search still running stops and answers.
    void finish();
    // Blocks until no search runs or keeps its answer back.
    void waitForSearch() { search_.wait(); }

private:
    void sendLine(const std::string& line);
    void error(const std::string& message);
    void hello();
    void setParam(const HubLine& line);
    void setPosition(const HubLine& line);
    void go(const HubLine& line);

    std::string version_;
    Send send_;
    std::mutex sendMutex_;

    board::RuleSet rules_ = board::RuleSet::Russian;
    HubNotation notation_ = HubNotation::Ranks;
    bool notationChosen_ = false;
    int strength_ = 3;

    std::optional<board::Position> position_;
    std::vector<std::uint64_t> earlier_;
    board::DrawCounters counters_{};
    int movesPlayed_ = 0; // of the side to move, as far as the moves given show
    // The searcher's table holds the game's earlier searches under the rules in force.
    bool tableOfGame_ = false;
    HubLevel level_;

    std::unique_ptr<engine::Searcher> searcher_;
    HubSearch search_;
};

} // namespace tolmira::hub
