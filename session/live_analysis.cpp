// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/live_analysis.h"

#include "engine/search.h"

namespace tolmira {

namespace {

std::atomic<int> liveThreads{0};

} // namespace

LiveAnalysis::LiveAnalysis(std::function<void(std::uint64_t, const engine::Analysis&)> found)
    : found_(std::move(found)) {
    liveThreads.fetch_add(1);
    thread_ = std::thread([this] { run(); });
}

LiveAnalysis::~LiveAnalysis() {
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
        job_.reset();
        interrupt_.store(true);
    }
    wake_.notify_all();
    thread_.join();
    liveThreads.fetch_sub(1);
}

int LiveAnalysis::running() {
    return liveThreads.load();
}

std::uint64_t LiveAnalysis::study(const board::Position& position, board::RuleSet rules,
                                  std::vector<std::uint64_t> earlier,
                                  std::optional<board::DrawCounters> counters) {
    {
        const std::lock_guard lock(mutex_);
        // A position come back with other counts may be drawn where it was not.
        if (job_ && job_->position == position && job_->rules == rules &&
            job_->counters == counters)
            return job_->serial;
        job_ = Job{position, rules, std::move(earlier), counters, ++serial_};
        // Under the lock, so that the thread cannot take the new position and then see the
        // old one's interruption.
        interrupt_.store(true);
    }
    wake_.notify_all();
    return serial();
}

void LiveAnalysis::stop() {
    {
        const std::lock_guard lock(mutex_);
        job_.reset();
        interrupt_.store(true);
    }
    wake_.notify_all();
}

std::uint64_t LiveAnalysis::serial() const {
    const std::lock_guard lock(mutex_);
    return job_ ? job_->serial : 0;
}

void LiveAnalysis::run() {
    // One searcher for the thread's life: its table is the costly part of a start, and
    // what it holds of the positions around the one studied before helps the next.
    engine::Searcher searcher;
    std::optional<board::RuleSet> searched;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || job_.has_value(); });
            if (quit_)
                return;
            job = *job_;
            interrupt_.store(false);
        }
        // One deepening search, each finished depth handed on, until another position
        // comes; the search ends by itself at its deepest or at a forced end.
        engine::AnalysisBudget endless;
        endless.throughSingleMove = engine::studiesSingleMoves(job.rules);
        // Another rule set's entries would name other moves and worths.
        endless.keepTable = searched == job.rules;
        endless.counters = job.counters;
        searched = job.rules;
        const engine::Analysis last =
            engine::analyzePosition(searcher, job.position, job.rules, endless, &interrupt_,
                                    job.earlier, [&](const engine::Analysis& found) {
                                        if (!interrupt_.load())
                                            found_(job.serial, found);
                                    });
        // A side without a move has no depth to finish, but its loss is the result.
        if (!last.hasMove && !interrupt_.load())
            found_(job.serial, last);
        // A finished study waits for the next position.
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return quit_ || !job_ || job_->serial != job.serial; });
        if (quit_)
            return;
    }
}

} // namespace tolmira
