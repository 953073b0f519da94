// SPDX-License-Identifier: GPL-3.0-or-later
// The board's move generator (perft with bulk counting) and the engine's search, on one
// core.
#include "board/perft.h"
#include "engine/search.h"
#include "rules/board_position.h"

#include <benchmark/benchmark.h>

namespace tolmira::engine {
namespace {

using board::Position;

Position fromPieces(int player, std::initializer_list<std::tuple<int, int, std::uint8_t>> pieces) {
    BoardBytes board{};
    for (const auto& [col, row, code] : pieces)
        board[boardByte(col, row)] = code;
    return *boardPosition(board, player);
}

// Three kings a side among men: the kings' long moves dominate the count.
Position kingHeavy() {
    return fromPieces(1, {{1, 0, 1},
                          {3, 0, 1},
                          {6, 1, 1},
                          {2, 3, 3},
                          {7, 2, 3},
                          {5, 4, 3},
                          {8, 5, 2},
                          {3, 6, 2},
                          {6, 7, 2},
                          {8, 1, 4},
                          {1, 4, 4},
                          {4, 7, 4}});
}

void perftFrom(benchmark::State& state, const Position& p,
               board::RuleSet rules = board::RuleSet::Tolmira) {
    const int depth = int(state.range(0));
    std::uint64_t paths = 0;
    for (auto _ : state) {
        paths = board::perft(p, depth, rules);
        benchmark::DoNotOptimize(paths);
    }
    state.counters["paths"] = double(paths);
    state.counters["paths_per_s"] =
        benchmark::Counter(double(paths), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PerftStart(benchmark::State& state) {
    perftFrom(state, Position::start());
}
BENCHMARK(BM_PerftStart)->Arg(9)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PerftKingHeavy(benchmark::State& state) {
    perftFrom(state, kingHeavy());
}
BENCHMARK(BM_PerftKingHeavy)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(1);

// Under the official rules; from depth 9 on, kings capture.
void BM_PerftRussianStart(benchmark::State& state) {
    perftFrom(state, Position::start(), board::RuleSet::Russian);
}
BENCHMARK(BM_PerftRussianStart)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

// A fixed-depth search (fresh table each time) from a position; nodes per second.
void searchFrom(benchmark::State& state, const Position& p,
                board::RuleSet rules = board::RuleSet::Tolmira) {
    Searcher searcher;
    const SearchLimits limits{int(state.range(0)), 0, {}};
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        const SearchResult r = searcher.search(p, {}, limits, nullptr, rules);
        nodes = r.nodes;
        benchmark::DoNotOptimize(r.score);
    }
    state.counters["nodes"] = double(nodes);
    state.counters["nodes_per_s"] =
        benchmark::Counter(double(nodes), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SearchStart(benchmark::State& state) {
    searchFrom(state, Position::start());
}
BENCHMARK(BM_SearchStart)->Arg(14)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SearchKingHeavy(benchmark::State& state) {
    searchFrom(state, kingHeavy());
}
BENCHMARK(BM_SearchKingHeavy)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(1);

// Under the official rules, with their evaluation: compulsory captures make the tree
// narrower but the kings' landings beyond a capture make it wider.
void BM_SearchRussianStart(benchmark::State& state) {
    searchFrom(state, Position::start(), board::RuleSet::Russian);
}
BENCHMARK(BM_SearchRussianStart)->Arg(14)->Unit(benchmark::kMillisecond)->Iterations(1);

// Three kings and five men a side, nothing to capture yet: under the official rules the
// position above has a capture that decides it at once.
Position russianKingHeavy() {
    return fromPieces(1, {{1, 0, 1},
                          {3, 0, 3},
                          {7, 0, 4},
                          {2, 1, 3},
                          {6, 1, 3},
                          {8, 1, 4},
                          {5, 2, 1},
                          {7, 2, 1},
                          {2, 3, 2},
                          {6, 3, 1},
                          {8, 3, 4},
                          {1, 4, 2},
                          {5, 4, 1},
                          {2, 5, 2},
                          {1, 6, 2},
                          {5, 6, 2}});
}

void BM_SearchRussianKingHeavy(benchmark::State& state) {
    searchFrom(state, russianKingHeavy(), board::RuleSet::Russian);
}
BENCHMARK(BM_SearchRussianKingHeavy)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace tolmira::engine
