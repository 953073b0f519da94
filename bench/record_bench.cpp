// SPDX-License-Identifier: GPL-3.0-or-later
// A 100,000-move game between two computer sides with and without its record: the record's
// memory and what it costs in speed.
#include "computer/standard_computer.h"
#include "record/record_keeper.h"
#include "rules/game.h"
#include "rules/headless_play.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace tolmira {
namespace {

constexpr long gameMoves = 100000;

void longGame(benchmark::State& state) {
    const bool recorded = state.range(0) != 0;
    std::size_t recordBytes = 0;
    for (auto _ : state) {
        NullView view;
        StandardComputer computer;
        Game game(view, computer);
        std::unique_ptr<RecordKeeper> keeper;
        if (recorded)
            keeper = std::make_unique<RecordKeeper>(game);
        game.setExternalTurnDriver(true);
        // Two kings a side on an open board never settle the game.
        GameState& s = game.state();
        s.clearBoard();
        s.at(1, 0) = s.at(3, 0) = pcKing1;
        s.at(6, 7) = s.at(8, 7) = pcKing2;
        s.currentPlayer = 1;
        s.chosenKind = s.activeKind = {0, pkComputer, pkComputer};
        for (long i = 0; i < gameMoves; ++i)
            playOneComputerMove(game);
        if (keeper)
            recordBytes = keeper->record().memoryBytes();
    }
    state.counters["moves_per_s"] =
        benchmark::Counter(double(gameMoves), benchmark::Counter::kIsIterationInvariantRate);
    if (recorded) {
        state.counters["record_bytes"] = double(recordBytes);
        state.counters["bytes_per_move"] = double(recordBytes) / double(gameMoves);
    }
}
BENCHMARK(longGame)
    ->ArgName("recorded")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
} // namespace tolmira
