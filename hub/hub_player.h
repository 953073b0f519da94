// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/move_generator.h"
#include "board/rule_set.h"
#include "hub/hub_line.h"
#include "hub/hub_notation.h"
#include "hub/hub_process.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tolmira::hub {

// How an outside engine can lose a game besides on the board.
enum class HubFault : std::uint8_t { IllegalMove, Garbage, NoAnswer, Exited };
constexpr int hubFaultKinds = 4;

// "illegal move", "garbage", "no answer in time", "engine exited".
const char* faultName(HubFault fault);

struct HubFailure {
    HubFault fault;
    std::string said; // what the engine sent, for an illegal move or garbage
    // The fault, then what was said in double quotes: `illegal move "12-16"`.
    std::string text() const;
};

// How long an engine is waited for: the greeting and `init`, and a move beyond its time.
struct HubWaits {
    std::chrono::milliseconds greeting{10000};
    // A move may take its move time, half as much again and this.
    std::chrono::milliseconds margin{1000};
};

// An outside engine of the Hub protocol as a player of games: started, greeted and set to
// the rules of the match, then asked for each move with the game so far. Once it has
// failed it answers nothing more: a game needs a new one.
class HubPlayer {
public:
    struct Started;
    // Starts `command` and greets it for games under `rules`.
    static Started start(const std::vector<std::string>& command, board::RuleSet rules,
                         HubWaits waits = {});

    // The name the engine gives itself, else the program's.
    const std::string& name() const { return name_; }

    void newGame();
    // The engine's move at `now`, the position after `moves` from `start`, with
    // `moveTime` seconds to think; or how it failed.
    std::variant<board::Move, HubFailure> move(const board::Position& start,
                                               const std::vector<board::Move>& moves,
                                               const board::Position& now, double moveTime);
    // The same on a clock that holds `left` seconds, `increment` more coming after each
    // move: the engine is told the clock less the increment, as the protocol has it, and
    // waited for until the clock and the margin have run out.
    std::variant<board::Move, HubFailure> moveOnClock(const board::Position& start,
                                                      const std::vector<board::Move>& moves,
                                                      const board::Position& now, double left,
                                                      double increment);

private:
    HubPlayer(std::unique_ptr<HubProcess> process, board::RuleSet rules, HubWaits waits)
        : process_(std::move(process)), rules_(rules), waits_(waits) {}

    // Sends each line by `deadline`; the failure when the engine takes none.
    std::optional<HubFailure> sendAll(const std::vector<std::string>& lines,
                                      HubProcess::Clock::time_point deadline);
    // The next line that is not blank, `info` or `error`: those say nothing a game needs.
    std::variant<HubLine, HubFailure> nextLine(HubProcess::Clock::time_point deadline);
    HubFailure fail(HubFailure failure);
    std::variant<board::Move, HubFailure> ask(const board::Position& start,
                                              const std::vector<board::Move>& moves,
                                              const board::Position& now, const char* level,
                                              HubProcess::Clock::time_point deadline);

    std::unique_ptr<HubProcess> process_;
    board::RuleSet rules_;
    HubWaits waits_;
    HubNotation notation_ = HubNotation::Ranks;
    std::string name_;
    bool failed_ = false;
    std::string lastLine_; // the line nextLine read last, as it came
    // What the greeting declared of the rules and the notation.
    std::optional<std::string> variant_;
    std::vector<std::string> variants_;
    std::optional<std::string> notationValue_;
    std::vector<std::string> notations_;
};

struct HubPlayer::Started {
    std::unique_ptr<HubPlayer> player;
    // Why there is none: the engine failed its greeting ...
    std::optional<HubFailure> failure;
    // ... or cannot be started, or does not play the rules.
    std::string refusal;
};

} // namespace tolmira::hub
