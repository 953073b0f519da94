// SPDX-License-Identifier: GPL-3.0-or-later
// The official rules' draw judgement at move N of a long game: what a session pays at every
// turn to know whether the game is drawn.
#include "record/game_record.h"
#include "session/game_session.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

namespace tolmira {
namespace {

board::Square at(const char* name) {
    return *board::Square::fromName(name);
}

// A long game that no draw rule ends: the two kings walk loops that bring their squares
// back together only every twelve rounds, 14 moves each, and then a man of each side steps,
// to a square of the row ahead and later back, so that the force never changes and no
// position comes back a third time within 400 moves. The record does not ask whether the
// men may step back; the draw rules only see the positions.
GameRecord longGame(std::size_t moves) {
    constexpr std::array whiteLoop{"b4", "c5", "d4", "c3"};
    constexpr std::array blackLoop{"e5", "f6", "g5", "h4", "g3", "f4"};
    constexpr std::array whiteMen{"a1", "c1", "e1", "g1"};
    constexpr std::array whiteAhead{"b2", "d2", "f2", "h2"};
    constexpr std::array blackMen{"b8", "d8", "f8", "h8"};
    constexpr std::array blackAhead{"a7", "c7", "e7", "g7"};
    constexpr int kingRounds = 14;

    SavedGame start;
    const auto put = [&](const char* name, std::uint8_t code) {
        start.board[boardByte(at(name).col(), at(name).row())] = code;
    };
    put(whiteLoop[0], pcKing1);
    put(blackLoop[0], pcKing2);
    for (std::size_t i = 0; i < whiteMen.size(); ++i) {
        put(whiteMen[i], pcMan1);
        put(blackMen[i], pcMan2);
    }
    start.kind1 = start.kind2 = pkHuman;

    GameRecord record;
    record.start(start);
    std::size_t w = 0;
    std::size_t b = 0;
    const auto step = [&](int side, const char* from, const char* to) {
        if (record.size() < moves) {
            record.addStep(side, Mover::Person, at(from), at(to), pcEmpty, false);
            record.endMove();
        }
    };
    for (std::size_t cycle = 0; record.size() < moves; ++cycle) {
        for (int round = 0; round < kingRounds; ++round) {
            step(1, whiteLoop[w % whiteLoop.size()], whiteLoop[(w + 1) % whiteLoop.size()]);
            ++w;
            step(2, blackLoop[b % blackLoop.size()], blackLoop[(b + 1) % blackLoop.size()]);
            ++b;
        }
        // Four cycles forward, one man after another, then four back.
        const std::size_t man = cycle % 4;
        const bool forward = cycle % 8 < 4;
        step(1, forward ? whiteMen[man] : whiteAhead[man],
             forward ? whiteAhead[man] : whiteMen[man]);
        step(2, forward ? blackMen[man] : blackAhead[man],
             forward ? blackAhead[man] : blackMen[man]);
    }
    return record;
}

void drawJudgement(benchmark::State& state) {
    const GameRecord record = longGame(std::size_t(state.range(0)));
    SavedGame now = record.startPosition();
    for (std::size_t i = 0; i < record.size(); ++i)
        GameRecord::apply(record.move(i), now);
    GameSession session;
    session.setUp(GameFromFile{now, record, board::RuleSet::Russian});
    if (session.record().current() != record.size() || session.drawReason()) {
        state.SkipWithError("the long game is not one that goes on");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(session.drawReason());
}
BENCHMARK(drawJudgement)
    ->ArgName("move")
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kNanosecond);

} // namespace
} // namespace tolmira
