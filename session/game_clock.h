// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/time_control.h"

#include <chrono>
#include <functional>
#include <optional>

namespace tolmira {

// A monotonic time in milliseconds from any fixed start; tests give one they move by hand.
using TimeSource = std::function<std::chrono::milliseconds()>;
// The system's steady clock.
TimeSource steadyTime();

// The two sides' clocks of a game under one time control: at most one runs at a time, and
// each keeps what is left of its side's time.
class GameClock {
public:
    explicit GameClock(TimeSource now = steadyTime());

    // Both clocks full and standing under `control`; nothing for a game without a clock.
    void setControl(std::optional<TimeControl> control);
    const std::optional<TimeControl>& control() const { return control_; }
    bool on() const { return control_.has_value(); }
    // The times a game on the control starts with.
    ClockTimes fullTimes() const;

    // As they stand now, the running one's at no less than zero.
    ClockTimes times() const;
    std::chrono::milliseconds left(int player) const { return times().of(player); }
    // A running clock runs on from these.
    void setTimes(const ClockTimes& times);

    // The player (1 or 2) whose clock runs; 0 while both stand.
    int running() const { return running_; }
    // The player's clock runs, the other's stands.
    void start(int player);
    void stop();
    // `player` has finished its move, its `moves`-th: its clock stops and gains the increment,
    // and the period's time after the last move of a period. False, its clock left standing
    // at zero with nothing added, when its time had run out.
    bool moveMade(int player, int moves);

private:
    TimeSource now_;
    std::optional<TimeControl> control_;
    ClockTimes left_; // as they stood when the running one started
    int running_ = 0;
    std::chrono::milliseconds since_{0};
};

} // namespace tolmira
