// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/levels.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace tolmira::engine {

// One search's choice worked out on a thread of its own over a copy of the position, so
// that the caller's thread stays free meanwhile. Destroying it stops the search and waits
// for the thread, whose result is then dropped.
class BackgroundSearch {
public:
    // `searcher` serves this search alone until it is destroyed. `finished` runs on the
    // search's thread once the choice is ready or the search was stopped; it only wakes
    // whoever waits.
    BackgroundSearch(Searcher& searcher, const board::Position& position,
                     std::vector<std::uint64_t> earlier, SearchLimits limits,
                     std::function<void()> finished,
                     board::RuleSet rules = board::RuleSet::Tolmira);
    ~BackgroundSearch();
    BackgroundSearch(const BackgroundSearch&) = delete;
    BackgroundSearch& operator=(const BackgroundSearch&) = delete;

    bool done() const { return done_.load(std::memory_order_acquire); }
    // Blocks until done().
    void wait() const { done_.wait(false, std::memory_order_acquire); }
    // Asks the search to end as soon as it can; its move may then be a poor one.
    void stop() { stop_.store(true, std::memory_order_relaxed); }
    // The choice once done().
    const SearchResult& choice() const { return choice_; }

    // Search threads alive in the program, for the checks that none is left behind.
    static int running();

private:
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    SearchResult choice_;
    std::thread thread_;
};

} // namespace tolmira::engine
