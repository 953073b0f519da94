// SPDX-License-Identifier: GPL-3.0-or-later
// The index of a collection's positions: building it for 100,000 games of random legal
// moves, on one and two threads, with the memory it takes, and looking a position up.
#include "board/move_generator.h"
#include "board/notation.h"
#include "record/position_cache.h"
#include "record/position_index.h"
#include "rules/file_access.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace tolmira {
namespace {

constexpr int collectionGames = 100000;

// Games of the official rules, each of random legal moves from the new-game position, of
// 30 to 120 plies or to its end, with a random result: about the size of a master
// collection, with far fewer shared openings (so far more positions) than one.
const std::vector<std::string>& collection() {
    static const std::vector<std::string> games = [] {
        std::mt19937_64 rng(2027);
        std::vector<std::string> out;
        out.reserve(collectionGames);
        const char* results[] = {"2-0", "1-1", "0-2", "*"};
        for (int g = 0; g < collectionGames; ++g) {
            const char* result = results[rng() % 4];
            // Tags as long as those of a tournament's file.
            std::string text = "[Event \"Generated collection of random games\"]\n"
                               "[Site \"Tolmira\"]\n[Date \"2027.01.02\"]\n[Round \"" +
                               std::to_string(g + 1) + "\"]\n[White \"Player " +
                               std::to_string(rng() % 1000) + "\"]\n[Black \"Player " +
                               std::to_string(rng() % 1000) + "\"]\n[Result \"" + result + "\"]\n";
            board::Position p = board::Position::start();
            const int plies = 30 + int(rng() % 91);
            for (int ply = 0; ply < plies; ++ply) {
                board::MoveList list;
                board::generateMoves(p, list, board::RuleSet::Russian);
                if (list.size == 0)
                    break;
                const board::Move m = list[int(rng() % std::uint64_t(list.size))];
                if (ply % 2 == 0)
                    text += std::to_string(ply / 2 + 1) + ". ";
                text += board::moveText(m) + (ply % 10 == 9 ? "\n" : " ");
                p = board::makeMove(p, m, board::RuleSet::Russian);
            }
            out.push_back(text + result + "\n\n");
        }
        return out;
    }();
    return games;
}

std::vector<std::string_view> views() {
    const std::vector<std::string>& games = collection();
    return {games.begin(), games.end()};
}

void buildIndex(benchmark::State& state) {
    const std::vector<std::string_view> games = views();
    std::size_t bytes = 0, entries = 0, unread = 0;
    for (auto _ : state) {
        const PositionIndex index = PositionIndex::build(games, int(state.range(0)));
        bytes = index.memoryBytes();
        entries = index.entries().size();
        unread = index.unreadGames().size();
    }
    std::size_t textBytes = 0;
    for (const std::string_view g : games)
        textBytes += g.size();
    state.counters["games_per_s"] =
        benchmark::Counter(double(games.size()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["index_MB"] = double(bytes) / 1e6;
    state.counters["file_MB"] = double(textBytes) / 1e6;
    state.counters["moves"] = double(entries);
    state.counters["unread"] = double(unread);
}
BENCHMARK(buildIndex)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// The new-game position, which every game leaves, and one reached by a few games only.
void lookUpPosition(benchmark::State& state) {
    static const PositionIndex index = PositionIndex::build(views(), 2);
    board::Position p = board::Position::start();
    std::mt19937_64 rng(7);
    for (long ply = 0; ply < state.range(0); ++ply) {
        board::MoveList list;
        board::generateMoves(p, list, board::RuleSet::Russian);
        p = board::makeMove(p, list[int(rng() % std::uint64_t(list.size))],
                            board::RuleSet::Russian);
    }
    std::size_t games = 0;
    for (auto _ : state) {
        const PositionLookUp found = index.lookUp(p);
        games = found.games;
        benchmark::DoNotOptimize(found.moves.data());
    }
    state.counters["games"] = double(games);
}
BENCHMARK(lookUpPosition)->ArgName("plies")->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

// Writing the index to its cache form and reading it back, as a second look at the same
// file does instead of building it again.
void indexCacheRoundTrip(benchmark::State& state) {
    static const PositionIndex index = PositionIndex::build(views(), 2);
    const CollectionKey key{1, 2, 3};
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string cache = indexCacheBytes(index, key);
        bytes = cache.size();
        const std::optional<PositionIndex> back = indexFromCache(cache, key);
        if (!back) {
            state.SkipWithError("the cache does not read back");
            break;
        }
    }
    state.counters["cache_MB"] = double(bytes) / 1e6;
}
BENCHMARK(indexCacheRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(1);

// The hash of the whole file that keys its cache.
void collectionHash(benchmark::State& state) {
    std::string file;
    for (const std::string& g : collection())
        file += g;
    for (auto _ : state)
        benchmark::DoNotOptimize(contentHash(file));
    state.counters["MB_per_s"] = benchmark::Counter(double(file.size()) / 1e6,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(collectionHash)->Unit(benchmark::kMillisecond);

// A first look at a collection file, which indexes it and writes its cache, and a second,
// which reads the cache instead: each with the hash of the file that keys it.
void cachedIndexOfFile(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("tolmira-index-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "games.pdn").string();
    {
        std::ofstream out(file, std::ios::binary);
        for (const std::string& g : collection())
            out << g;
    }
    const std::string cacheFile = (folder / "cache" / "games.index").string();
    const auto look = [&] {
        const FileRead read = readRegularFile(file, collectionStamp(file)->size, true);
        CollectionKey key = *collectionStamp(file);
        key.hash = contentHash(read.bytes);
        return cachedIndex(cacheFile, key, [&] { return PositionIndex::build(views(), 2); });
    };
    double firstMs = 0, secondMs = 0;
    for (auto _ : state) {
        std::filesystem::remove(cacheFile);
        const auto start = std::chrono::steady_clock::now();
        const CachedIndex first = look();
        const auto middle = std::chrono::steady_clock::now();
        const CachedIndex second = look();
        const auto end = std::chrono::steady_clock::now();
        if (first.fromCache || !second.fromCache || first.writeError != 0) {
            state.SkipWithError("the cache is not written and read back");
            break;
        }
        firstMs = std::chrono::duration<double, std::milli>(middle - start).count();
        secondMs = std::chrono::duration<double, std::milli>(end - middle).count();
    }
    state.counters["first_ms"] = firstMs;
    state.counters["from_cache_ms"] = secondMs;
    std::filesystem::remove_all(folder);
}
BENCHMARK(cachedIndexOfFile)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
} // namespace tolmira
