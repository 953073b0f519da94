// SPDX-License-Identifier: GPL-3.0-or-later
// What the engine protocol adds to a search: from a `go` handed to the session to its
// `done`, against the same search called directly; and how far past a move time a move
// ends.
#include "hub/hub_session.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>

namespace tolmira::hub {
namespace {

using Clock = std::chrono::steady_clock;

// A session whose lines are dropped, with a wait for each `done`.
class TimedSession {
public:
    TimedSession()
        : session_("bench", [this](const std::string& line) {
              if (line.rfind("done", 0) != 0)
                  return;
              std::lock_guard lock(mutex_);
              ++answers_;
              answered_.notify_all();
          }) {}

    void handle(std::string_view line) { session_.handle(line); }
    // Sends `go think` and waits for its answer.
    void goAndWait() {
        std::unique_lock lock(mutex_);
        const int before = answers_;
        lock.unlock();
        session_.handle("go think");
        lock.lock();
        answered_.wait(lock, [&] { return answers_ > before; });
        lock.unlock();
        session_.waitForSearch();
    }

private:
    std::mutex mutex_;
    std::condition_variable answered_;
    int answers_ = 0;
    HubSession session_;
};

// A search so short that the time from `go` to `done` is nearly all the protocol's.
void BM_HubGoToDone(benchmark::State& state) {
    TimedSession session;
    session.handle("pos pos=Wbbbbbbbbbbbbeeeeeeeewwwwwwwwwwww");
    session.handle("level depth=" + std::to_string(state.range(0)));
    for (auto _ : state)
        session.goAndWait();
}
BENCHMARK(BM_HubGoToDone)->Arg(1)->Arg(6)->Unit(benchmark::kMicrosecond);

// The same searches on the caller's thread, with the line the `done` reads its ponder from.
void BM_HubSameSearchDirect(benchmark::State& state) {
    engine::Searcher searcher;
    engine::SearchLimits limits;
    limits.depth = int(state.range(0));
    const board::Position start = board::Position::start();
    for (auto _ : state) {
        benchmark::DoNotOptimize(searcher.search(start, {}, limits, nullptr,
                                                 board::RuleSet::Russian,
                                                 [](const engine::SearchResult&) {}));
        benchmark::DoNotOptimize(searcher.principalVariation(start, 2));
    }
}
BENCHMARK(BM_HubSameSearchDirect)->Arg(1)->Arg(6)->Unit(benchmark::kMicrosecond);

// A move time of 20 ms: the counter is how long past it the `done` came, on average.
void BM_HubMoveTimeOverrun(benchmark::State& state) {
    TimedSession session;
    session.handle("pos pos=Wbbbbbbbbbbbbeeeeeeeewwwwwwwwwwww");
    session.handle("level move-time=0.02");
    double overrunMs = 0;
    for (auto _ : state) {
        const auto started = Clock::now();
        session.goAndWait();
        overrunMs += std::chrono::duration<double, std::milli>(Clock::now() - started).count() - 20;
    }
    state.counters["overrun_ms"] = overrunMs / double(state.iterations());
}
BENCHMARK(BM_HubMoveTimeOverrun)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
} // namespace tolmira::hub
