// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/game_clock.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace tolmira {

using std::chrono::milliseconds;

// Keeps two countdown clocks without a timer: left_ holds the times as last settled, and the
// running side's elapsed time is subtracted when asked for. start, stop and moveMade settle it
// before the running side changes.
TimeSource steadyTime() {
    return [] {
        return std::chrono::duration_cast<milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    };
}

GameClock::GameClock(TimeSource now) : now_(std::move(now)) {}

void GameClock::setControl(std::optional<TimeControl> control) {
    control_ = control;
    running_ = 0;
    left_ = fullTimes();
}

ClockTimes GameClock::fullTimes() const {
    const milliseconds base = control_ ? control_->base : milliseconds(0);
    return {base, base};
}

// With 5000 ms left since 1000, a reading at 3500 gives 2500, and one at 7000 gives 0.
ClockTimes GameClock::times() const {
    ClockTimes shown = left_;
    if (running_ != 0)
        shown.of(running_) = std::max(left_.of(running_) - (now_() - since_), milliseconds(0));
    return shown;
}

void GameClock::setTimes(const ClockTimes& times) {
    left_ = times;
    if (running_ != 0)
        since_ = now_();
}

void GameClock::start(int player) {
    assert(player == 1 || player == 2);
    // Starting the running clock again keeps since_, so no elapsed time is lost.
    if (running_ == player)
        return;
    stop();
    running_ = player;
    since_ = now_();
}

void GameClock::stop() {
    if (running_ == 0)
        return;
    // times() needs running_ still set.
    left_ = times();
    running_ = 0;
}

bool GameClock::moveMade(int player, int moves) {
    if (running_ == player)
        stop();
    if (!control_)
        return true;
    milliseconds& left = left_.of(player);
    if (left <= milliseconds(0)) {
        left = milliseconds(0);
        return false;
    }
    left += control_->increment;
    // With periodMoves 40, moves 40 and 80 add the base again; 79 does not.
    if (control_->periodMoves > 0 && moves > 0 && moves % control_->periodMoves == 0)
        left += control_->base;
    return true;
}

} // namespace tolmira
