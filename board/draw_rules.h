// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/position.h"

#include <cstdint>
#include <optional>
#include <span>

namespace tolmira::board {

// The draws the official rules of Russian draughts declare by themselves, without an
// offer. A "move" below is one side's move, as the rules count them.
enum class DrawReason : std::uint8_t {
    // The same position for the third time, with the same side to move.
    Repetition,
    // 15 moves of each side in a row with kings only: no man moved, nothing taken.
    KingsOnly,
    // Three or more kings against a lone king, which the stronger side has not taken with
    // its 15th move since that balance of force arose.
    LoneKingHolds,
    // Both sides have kings and the force has not changed (no capture, no man crowned) for
    // 30 moves of each side with four or five pieces on the board, or 60 with six or seven.
    ForceUnchanged,
};

constexpr int kingsOnlyMoves = 15;
constexpr int loneKingMoves = 15;
constexpr int smallEndingMoves = 30; // four or five pieces
constexpr int largeEndingMoves = 60; // six or seven pieces

// The draw that the game whose positions are `game` has reached: game[0] is where it
// started, each next one the position after one more move, the last the position now.
// Nothing when play goes on.
std::optional<DrawReason> officialDraw(std::span<const Position> game);

} // namespace tolmira::board
