// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "hub/hub_limits.h"
#include "hub/hub_notation.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tolmira::hub {

// What one `go` searches.
struct SearchJob {
    board::Position root;
    std::vector<std::uint64_t> earlier; // hashes since the last capture or man move
    board::RuleSet rules = board::RuleSet::Russian;
    HubNotation notation = HubNotation::Ranks;
    SearchPlan plan;
    bool ponder = false; // answers only after ponder-hit or stop
    std::chrono::steady_clock::time_point started;
};

// One search at a time on a thread of its own, over its own copy of the position, telling
// its progress in `info` lines and its move in one `done` line through `send`, which may
// be called from that thread and must write whole lines. A search that must not answer
// yet (pondering, or told to go on until stopped) keeps its move until it may.
class HubSearch {
public:
    using Send = std::function<void(const std::string& line)>;

    HubSearch(engine::Searcher& searcher, Send send);
    ~HubSearch();
    HubSearch(const HubSearch&) = delete;
    HubSearch& operator=(const HubSearch&) = delete;

    // Starts a search; the one before must have answered or been abandoned.
    void start(SearchJob job);
    // The pondered move was played: the clock starts now.
    void ponderHit();
    // Ends the search as soon as it can; its `done` gives the best move found so far.
    void stop();
    // Ends the search without an answer and waits for its threads.
    void abandon();
    // Blocks until the search has answered (or was abandoned) and its threads are gone.
    void wait();
    // Whether a search runs or keeps an answer back.
    bool busy() const;
    bool pondering() const;

private:
    void run();
    void info(const engine::SearchResult& soFar);
    // Sends `done` when the search is over and may answer; under `mutex_`.
    void answerIfDue();
    void startClock(std::chrono::steady_clock::time_point deadline);
    void join();

    engine::Searcher& searcher_;
    Send send_;
    SearchJob job_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::atomic<bool> stop_{false};
    bool active_ = false;   // started and not yet answered or abandoned
    bool finished_ = false; // the search has its result
    bool held_ = false;     // must not answer yet
    bool abandoned_ = false;
    std::string doneLine_;
    std::thread thread_;
    std::thread clock_;
};

// An `info` line: depth, score in men, nodes, seconds, nodes a second and the line.
std::string infoLine(int depth, int score, std::uint64_t nodes, double seconds,
                     const std::vector<board::Move>& line, HubNotation notation);
// The score in men as the protocol gives it; a win in n plies is 100 less n hundredths.
std::string scoreText(int score);

} // namespace tolmira::hub
