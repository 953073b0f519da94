// SPDX-License-Identifier: GPL-3.0-or-later
// The study of positions: how deep the analysis gets in a second, and how long the review
// of a whole game takes on every core.
#include "board/notation.h"
#include "engine/analysis.h"
#include "record/pdn_reader.h"
#include "rules/board_position.h"
#include "session/game_review.h"
#include "test_support.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace tolmira {
namespace {

// Ten men a side after an opening, nothing exchanged yet.
constexpr const char* middleGame =
    "W:Wa1,a3,c1,c3,d2,e3,f2,g1,g3,h2:Ba7,b6,c7,d6,e7,f6,f8,g7,h6,h8";

board::Position positionOfText(const char* text) {
    const TextPosition p = test::positionFrom(text);
    return *boardPosition(p.board, p.currentPlayer);
}

// Depth reached when the study of the middle-game position is stopped after a second.
void BM_AnalysisDepthInOneSecond(benchmark::State& state) {
    const auto rules = board::RuleSet(state.range(0));
    const board::Position p = positionOfText(middleGame);
    engine::Searcher searcher;
    engine::Analysis a;
    for (auto _ : state) {
        std::atomic<bool> stop{false};
        std::thread clock([&] {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            stop = true;
        });
        a = engine::analyzePosition(searcher, p, rules, {}, &stop);
        clock.join();
    }
    state.counters["depth"] = a.depth;
    state.counters["nodes"] = double(a.nodes);
    state.counters["nps"] = double(a.nodesPerSecond);
}
BENCHMARK(BM_AnalysisDepthInOneSecond)
    ->Arg(int(board::RuleSet::Tolmira))
    ->Arg(int(board::RuleSet::Russian))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Nodes the live analysis spends to report depths 1 to 15 of the start position: one
// deepening search that reports each finished depth, against a fresh search for each
// depth as it once ran.
void BM_AnalysisNodesToDepth15(benchmark::State& state) {
    const auto rules = board::RuleSet(state.range(0));
    const board::Position p = board::Position::start();
    constexpr int deepest = 15;
    engine::Searcher searcher;
    std::uint64_t deepening = 0, restarted = 0;
    for (auto _ : state) {
        int reported = 0;
        deepening = engine::analyzePosition(searcher, p, rules, {deepest, 0}, nullptr, {},
                                            [&](const engine::Analysis&) { ++reported; })
                        .nodes;
        benchmark::DoNotOptimize(reported);
    }
    for (int depth = 1; depth <= deepest; ++depth)
        restarted += engine::analyzePosition(searcher, p, rules, {depth, 0}).nodes;
    state.counters["deepening"] = double(deepening);
    state.counters["restarted"] = double(restarted);
}
BENCHMARK(BM_AnalysisNodesToDepth15)
    ->Arg(int(board::RuleSet::Tolmira))
    ->Arg(int(board::RuleSet::Russian))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// From the stop flag being set to the study's return, as the window waits on a change.
void BM_AnalysisStop(benchmark::State& state) {
    const board::Position p = positionOfText(middleGame);
    engine::Searcher searcher;
    for (auto _ : state) {
        std::atomic<bool> stop{false};
        std::chrono::steady_clock::time_point asked;
        std::thread clock([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            asked = std::chrono::steady_clock::now();
            stop = true;
        });
        benchmark::DoNotOptimize(
            engine::analyzePosition(searcher, p, board::RuleSet::Tolmira, {}, &stop));
        const auto returned = std::chrono::steady_clock::now();
        clock.join();
        state.SetIterationTime(std::chrono::duration<double>(returned - asked).count());
    }
}
BENCHMARK(BM_AnalysisStop)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

// A game of `moves` moves from the start, each side playing as the first searching level
// does, written as PDN and read back as the review gets it.
GameRecord playedGame(int moves) {
    engine::Searcher searcher(16);
    board::Position p = board::Position::start();
    std::string text = "[Rules \"Tolmira\"]\n\n";
    for (int i = 0; i < moves; ++i) {
        const engine::SearchResult r = searcher.search(p, {}, {4, 4000, {}});
        if (!r.hasMove)
            break;
        text += board::moveText(r.move) + " ";
        p = board::makeMove(p, r.move);
    }
    text += "*\n";
    PdnReadResult read = readPdn(text, "bench.pdn");
    return read.game ? read.game->record : GameRecord{};
}

void BM_ReviewGame(benchmark::State& state) {
    const GameRecord record = playedGame(int(state.range(0)));
    if (record.size() != std::size_t(state.range(0))) {
        state.SkipWithError("the game ended early");
        return;
    }
    ReviewSettings settings;
    settings.nodes = std::uint64_t(state.range(1));
    settings.threads = int(state.range(2));
    for (auto _ : state)
        benchmark::DoNotOptimize(reviewGame(record, settings));
    state.counters["positions"] = double(record.size() + 1);
}
BENCHMARK(BM_ReviewGame)
    ->Args({60, 200000, 2})
    ->Args({60, 200000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace
} // namespace tolmira
