// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/background_search.h"

#include <utility>

namespace tolmira::engine {

namespace {

std::atomic<int> liveThreads{0};

} // namespace

BackgroundSearch::BackgroundSearch(Searcher& searcher, const board::Position& position,
                                   std::vector<std::uint64_t> earlier, SearchLimits limits,
                                   std::function<void()> finished, board::RuleSet rules) {
    liveThreads.fetch_add(1);
    thread_ = std::thread([this, &searcher, position, earlier = std::move(earlier),
                           limits = std::move(limits), finished = std::move(finished), rules] {
        choice_ = searcher.search(position, earlier, limits, &stop_, rules);
        done_.store(true, std::memory_order_release);
        done_.notify_all();
        if (finished)
            finished();
    });
}

BackgroundSearch::~BackgroundSearch() {
    stop();
    thread_.join();
    liveThreads.fetch_sub(1);
}

int BackgroundSearch::running() {
    return liveThreads.load();
}

} // namespace tolmira::engine
