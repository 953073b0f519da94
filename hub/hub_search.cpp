// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/hub_search.h"

#include "engine/beginner.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace tolmira::hub {

namespace {

// Enough of a line to show where it goes, short enough to send every iteration.
constexpr int lineShown = 16;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

// Within engine::winBound the score already counts hundredths of a man, so 125 gives "1.25".
// Beyond it, the distance from engine::winScore is the number of plies: a score 7 short of
// winScore becomes 10000 - 7 = 9993, "99.93", and its negative "-99.93".
std::string scoreText(int score) {
    int hundredths = score;
    if (std::abs(score) > engine::winBound) {
        const int plies = engine::winScore - std::abs(score);
        hundredths = (score > 0 ? 1 : -1) * (10000 - plies);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", hundredths / 100.0);
    return text;
}

std::string infoLine(int depth, int score, std::uint64_t nodes, double seconds,
                     const std::vector<board::Move>& line, HubNotation notation) {
    std::string pv;
    for (const board::Move& m : line)
        pv += (pv.empty() ? "" : " ") + hubMoveText(m, notation);
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", seconds);
    // No measurable time gives 0 instead of a division by zero; 1000 nodes in 0.5 seconds give
    // 2000.
    const auto nps = std::uint64_t(seconds > 0 ? double(nodes) / seconds : 0);
    return writeHubLine({"info",
                         {{"depth", std::to_string(depth)},
                          {"score", scoreText(score)},
                          {"nodes", std::to_string(nodes)},
                          {"time", time},
                          {"nps", std::to_string(nps)},
                          {"pv", pv}}});
}

HubSearch::HubSearch(engine::Searcher& searcher, Send send)
    : searcher_(searcher), send_(std::move(send)) {}

// Destroying a std::thread that is still joinable ends the program, so both threads are joined
// here first.
HubSearch::~HubSearch() {
    abandon();
}

void HubSearch::start(SearchJob job) {
    // Joined before the lock is taken, because join() takes `mutex_` itself and the old threads
    // need it to end. Assigning to a joinable `thread_` or `clock_` would end the program.
    join();
    std::lock_guard lock(mutex_);
    job_ = std::move(job);
    stop_.store(false);
    active_ = true;
    finished_ = false;
    abandoned_ = false;
    held_ = job_.ponder || job_.plan.untilStopped;
    doneLine_.clear();
    thread_ = std::thread([this] { run(); });
    // A pondering search gets its clock from ponderHit() instead, and a beginner's move runs
    // without one.
    if (!job_.ponder && job_.plan.budget && !job_.plan.beginner)
        startClock(job_.started + *job_.plan.budget);
}

void HubSearch::startClock(std::chrono::steady_clock::time_point deadline) {
    // The search's own clock would start only on its thread; this one starts at the `go`.
    clock_ = std::thread([this, deadline] {
        std::unique_lock lock(mutex_);
        // The wait gives false only if the deadline passes with the search neither finished nor
        // abandoned. The clock then merely raises `stop_`; the `done` line still comes from the
        // search's own thread.
        if (!changed_.wait_until(lock, deadline, [this] { return finished_ || abandoned_; }))
            stop_.store(true);
    });
}

void HubSearch::run() {
    // Read without the lock: start() fills `job_` before this thread exists and joins it before
    // filling it again. Only `ponder` changes meanwhile, and this thread does not read it.
    SearchJob& job = job_;
    engine::SearchResult result;
    std::vector<board::Move> line;
    if (job.plan.beginner) {
        if (const auto m = engine::beginnerMove(job.root, job.rules)) {
            result.hasMove = true;
            result.move = *m;
        }
    } else {
        result = searcher_.search(job.root, job.earlier, job.plan.limits, &stop_, job.rules,
                                  [this](const engine::SearchResult& soFar) { info(soFar); });
        // Two moves are enough: the one to play and the reply to ponder on.
        line = searcher_.principalVariation(job.root, 2);
    }
    std::string done = "done";
    // Without a move the answer stays a bare "done".
    if (result.hasMove) {
        HubLine answer{"done", {{"move", hubMoveText(result.move, job.notation)}}};
        // The reply is offered only if the line really begins with the chosen move, since
        // otherwise it answers another one.
        if (line.size() == 2 && line[0] == result.move)
            answer.args.push_back({"ponder", hubMoveText(line[1], job.notation)});
        done = writeHubLine(answer);
    }
    // The lock settles who answers. If stop() or ponderHit() lifted the hold earlier,
    // answerIfDue() sends here; if not, `finished_` is already set when they come and they send.
    std::lock_guard lock(mutex_);
    doneLine_ = std::move(done);
    finished_ = true;
    answerIfDue();
    changed_.notify_all();
}

void HubSearch::info(const engine::SearchResult& soFar) {
    {
        // The lock is let go before `send_`, so a slow write of an `info` line does not hold up
        // stop() or busy().
        std::lock_guard lock(mutex_);
        if (abandoned_)
            return;
    }
    send_(infoLine(soFar.depth, soFar.score, soFar.nodes, secondsSince(job_.started),
                   searcher_.principalVariation(job_.root, lineShown), job_.notation));
}

void HubSearch::answerIfDue() {
    if (!active_ || !finished_ || held_ || abandoned_)
        return;
    send_(doneLine_);
    // Cleared with the sending, under the same lock, so one start() gives no second `done`; it
    // also releases wait().
    active_ = false;
    changed_.notify_all();
}

void HubSearch::ponderHit() {
    std::lock_guard lock(mutex_);
    if (!active_ || !job_.ponder)
        return;
    job_.ponder = false;
    // A search told to go on until stopped stays held even after the hit.
    held_ = job_.plan.untilStopped;
    // The search ended while pondering, so its kept answer goes out at once and no clock is
    // needed.
    if (finished_) {
        answerIfDue();
        return;
    }
    if (job_.plan.budget && !job_.plan.beginner) {
        if (clock_.joinable()) // a clock only runs for a search that does not ponder
            return;
        startClock(std::chrono::steady_clock::now() + *job_.plan.budget);
    }
}

void HubSearch::stop() {
    std::lock_guard lock(mutex_);
    if (!active_)
        return;
    stop_.store(true);
    held_ = false;
    answerIfDue();
}

// Clearing `active_` keeps answerIfDue() silent and releases wait(). The join comes after the lock
// is dropped, since run() needs `mutex_` to end.
void HubSearch::abandon() {
    {
        std::lock_guard lock(mutex_);
        stop_.store(true);
        abandoned_ = true;
        active_ = false;
        changed_.notify_all();
    }
    join();
}

void HubSearch::wait() {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !active_; });
    }
    join();
}

// The search thread goes first: once it has set `finished_`, the clock thread wakes early instead
// of sleeping to its deadline. Must not be called with `mutex_` held.
void HubSearch::join() {
    if (thread_.joinable())
        thread_.join();
    {
        std::lock_guard lock(mutex_);
        changed_.notify_all();
    }
    if (clock_.joinable())
        clock_.join();
}

bool HubSearch::busy() const {
    std::lock_guard lock(mutex_);
    return active_;
}

bool HubSearch::pondering() const {
    std::lock_guard lock(mutex_);
    return active_ && job_.ponder;
}

} // namespace tolmira::hub
