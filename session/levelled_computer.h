// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "computer/standard_computer.h"
#include "engine/levels.h"
#include "engine/time_planner.h"
#include "rules/computer_side.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tolmira {

namespace engine {
class Searcher;
}
class SearchWait;

// The computer player at a strength level. Level 0 is the one-move player of the computer
// library, or under the official rules a beginner that looks one move ahead; the higher
// levels search on a thread of their own, over a copy of the
// position, while `waits` waits for them (the window goes on meanwhile).
class LevelledComputer : public ComputerSide {
public:
    explicit LevelledComputer(SearchWait& waits);
    ~LevelledComputer() override;

    int level() const { return level_; }
    // From the next turn on; a turn under way keeps its level.
    void setLevel(int level);

    // The hashes of the game's positions before the current one that can still come back,
    // oldest first; none when unset.
    std::function<std::vector<std::uint64_t>()> history;
    // Told when a side (1 or 2) starts and stops thinking past the computer's pause.
    std::function<void(int player, bool thinking)> thinking;
    // The clock of a side (1 or 2) as its turn starts; nothing when the game has no clock.
    std::function<std::optional<engine::ClockReading>(int player)> clock;
    // The draw rules' counts at the current position; a game's start when unset.
    std::function<board::DrawCounters()> counters;
    // Whether the top level under the official rules, on no clock, searches for the time
    // a player waits for it (engine::topLevelWait) instead of its count of nodes: the
    // window's way; play on the command line stays the same from run to run.
    bool topLevelByTime = false;

    std::unique_ptr<Turn> startTurn(Game& game) override;

    // Stops the searches of turns whose position was replaced (epoch other than `epoch`);
    // their turns give up when they next look.
    void stopStale(std::uint64_t epoch);
    // Stops every search under way.
    void stopAll();

private:
    class EngineTurn;
    class BeginnerTurn;

    // What a search of `player` at `level` may spend on its move.
    engine::SearchLimits limitsFor(int level, int player, board::RuleSet rules) const;
    // A searcher for a turn of `player` in the game of `epoch`; `sameGame` tells whether it
    // holds that side's table of the same game so far.
    std::unique_ptr<engine::Searcher> takeSearcher(int player, std::uint64_t epoch,
                                                   board::RuleSet rules, bool& sameGame);
    void giveBack(int player, std::uint64_t epoch, board::RuleSet rules,
                  std::unique_ptr<engine::Searcher> searcher);

    StandardComputer standard_;
    SearchWait& waits_;
    int level_ = engine::defaultLevel;
    // Each side's searcher, whose table goes on through the moves of one game (a take-back
    // or a new position starts another), so that its searches build on the ones before.
    struct Kept {
        std::unique_ptr<engine::Searcher> searcher;
        std::uint64_t epoch = 0;
        board::RuleSet rules = board::RuleSet::Tolmira;
    };
    std::array<Kept, 2> kept_;
    // Spare searchers kept between turns: each holds a large table. Turns nest, so a turn
    // takes one for itself.
    std::vector<std::unique_ptr<engine::Searcher>> idle_;
    std::vector<EngineTurn*> live_;
};

} // namespace tolmira
