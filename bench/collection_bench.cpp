// SPDX-License-Identifier: GPL-3.0-or-later
// A file of 100,000 games played at random by the rules, about 60 MB: how long its list
// takes and the memory it holds. TOLMIRA_BENCH_PDN=FILE keeps the file there, for timing
// `tolmira-cli games FILE` under /usr/bin/time -v.
#include "board/move_generator.h"
#include "board/notation.h"
#include "record/pdn_collection.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>

namespace tolmira {
namespace {

constexpr int listedGames = 100000;
constexpr int maxPlies = 120;

// Games of random legal moves with the tags of a tournament's file, written a game at a
// time so that the file is never held whole.
void writeRandomGames(const std::string& file) {
    std::ofstream out(file, std::ios::binary);
    std::mt19937_64 rng(2027);
    const char* names[] = {"Иванов", "Petrov", "Сидоров", "Kuznetsov", "Смирнов", "Popov"};
    for (int g = 1; g <= listedGames; ++g) {
        std::string text = "[Event \"Random cup " + std::to_string(g / 1000 + 1) +
                           "\"]\n[Site \"Minsk\"]\n[Date \"2026.03." + std::to_string(g % 28 + 1) +
                           "\"]\n[Round \"" + std::to_string(g % 9 + 1) + "\"]\n[White \"" +
                           names[rng() % 6] + "\"]\n[Black \"" + names[rng() % 6] +
                           "\"]\n[Result \"*\"]\n\n";
        board::Position position = board::Position::start();
        for (int ply = 0; ply < maxPlies; ++ply) {
            board::MoveList list;
            board::generateMoves(position, list, board::RuleSet::Russian);
            if (list.size == 0)
                break;
            const board::Move move = list[int(rng() % std::uint64_t(list.size))];
            if (ply % 2 == 0)
                text += std::to_string(ply / 2 + 1) + ". ";
            text += board::moveText(move) + (ply % 16 == 15 ? "\n" : " ");
            position = board::makeMove(position, move, board::RuleSet::Russian);
        }
        out << text << "*\n\n";
    }
}

void collectionList(benchmark::State& state) {
    const char* kept = std::getenv("TOLMIRA_BENCH_PDN");
    const std::string file =
        kept ? std::string(kept)
             : (std::filesystem::temp_directory_path() / "tolmira-collection-bench.pdn").string();
    writeRandomGames(file);
    std::size_t games = 0;
    for (auto _ : state) {
        const CollectionListing listing = listCollection(file);
        if (listing.error) {
            state.SkipWithError(listing.error->en.c_str());
            break;
        }
        games = listing.games.size();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["games"] = double(games);
    state.counters["file_mb"] = double(std::filesystem::file_size(file)) / 1e6;
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024;
    if (!kept)
        std::filesystem::remove(file);
}
BENCHMARK(collectionList)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace tolmira
