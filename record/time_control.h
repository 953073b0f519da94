// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tolmira {

// How much time a game on the clock gives each side.
struct TimeControl {
    std::chrono::milliseconds base{0};      // for the game, or for each period
    std::chrono::milliseconds increment{0}; // added after each of a side's moves
    // Moves a side makes in a period, after which `base` is added again; 0 when `base`
    // lasts the whole game.
    int periodMoves = 0;
    bool operator==(const TimeControl&) const = default;
};

// Both sides' time left, White's (player 1's) and Black's.
struct ClockTimes {
    std::chrono::milliseconds white{0};
    std::chrono::milliseconds black{0};
    std::chrono::milliseconds& of(int player) { return player == 1 ? white : black; }
    std::chrono::milliseconds of(int player) const { return player == 1 ? white : black; }
    bool operator==(const ClockTimes&) const = default;
};

// The TimeControl tag's value in seconds: "300" for a game, "300+5" with an increment,
// "40/7200" (and "40/7200+5") for moves in a period.
std::string timeControlTag(const TimeControl& control);
// The control a TimeControl tag gives in those forms, of its first period where several
// are joined by ":"; nothing for "-" (no clock), "?" or a value not written so.
std::optional<TimeControl> timeControlOfTag(std::string_view value);

// The clock comment's text: "[%clock w0:04:58 b0:05:00]", tenths after the seconds of a
// time under ten seconds.
std::string clockComment(const ClockTimes& times);
// Takes a clock comment out of a move's comment and gives its times; nothing, with the
// comment as it was, when it holds none that reads.
std::optional<ClockTimes> takeClockComment(std::string& comment);

} // namespace tolmira
