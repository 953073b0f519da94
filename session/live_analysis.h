// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/draw_rules.h"
#include "board/position.h"
#include "board/rule_set.h"
#include "engine/analysis.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tolmira {

// The engine studying whatever position it is shown, on one thread of its own over a copy
// of the position: one search, deeper and deeper, that reports each depth it finishes
// until it is shown another position or stopped. A new
// position stops the search under way at once (well within a millisecond) and starts
// again from it; nothing of the game is ever touched.
class LiveAnalysis {
public:
    // `found` is told each deeper result, on the analysis thread, with the serial of the
    // position it is for (see study). It must only hand the result on.
    explicit LiveAnalysis(std::function<void(std::uint64_t serial, const engine::Analysis&)> found);
    ~LiveAnalysis();
    LiveAnalysis(const LiveAnalysis&) = delete;
    LiveAnalysis& operator=(const LiveAnalysis&) = delete;

    // Studies `position` from now on; returns its serial. The same position and rules as
    // the one under study go on undisturbed and keep their serial.
    // `earlier` and `counters` are the game's before it and its draw counts, where known.
    std::uint64_t study(const board::Position& position, board::RuleSet rules,
                        std::vector<std::uint64_t> earlier = {},
                        std::optional<board::DrawCounters> counters = std::nullopt);
    // Stops studying; the thread waits, idle, for the next position.
    void stop();
    // The serial of the position under study, 0 when stopped.
    std::uint64_t serial() const;

    // Analysis threads alive in the program, for the checks that none is left behind.
    static int running();

private:
    struct Job {
        board::Position position;
        board::RuleSet rules;
        std::vector<std::uint64_t> earlier;
        std::optional<board::DrawCounters> counters;
        std::uint64_t serial;
    };
    void run();

    std::function<void(std::uint64_t, const engine::Analysis&)> found_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Job> job_; // the position to study, none when stopped
    std::uint64_t serial_ = 0;
    bool quit_ = false;
    std::atomic<bool> interrupt_{false};
    std::thread thread_;
};

} // namespace tolmira
