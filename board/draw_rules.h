// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/move_generator.h"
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

// What the draw rules count at a position of a game, worked out from the counts at the
// position before it, so that judging a position costs the same however long the game.
struct DrawCounters {
    // Moves since the force (each side's men and kings) last changed.
    std::uint32_t atForce = 0;
    // Moves in a row with kings only: no man moved, nothing taken. Only the positions
    // since then can come back, as men never step back and pieces never return.
    std::uint32_t kingMoves = 0;
    // The side to move when the force last changed (0 or 1).
    std::uint8_t forceFirstSide = 0;
    bool operator==(const DrawCounters&) const = default;
};

// The counts where a game starts.
DrawCounters startCounters(const Position& start);
// The counts at `after`, one move on from `before`, whose counts are `counted`.
DrawCounters nextCounters(const DrawCounters& counted, const Position& before,
                          const Position& after);

// The same for move `m` of the side to move at `before`, read from the move alone: a
// capture or a crowning changes the force, a king's quiet move counts among the kings'.
inline DrawCounters nextCounters(const DrawCounters& counted, const Position& before,
                                 const Move& m) {
    DrawCounters next;
    const bool forceChanges = m.isCapture() || m.crowned;
    next.atForce = forceChanges ? 0 : counted.atForce + 1;
    next.forceFirstSide = forceChanges ? std::uint8_t(before.side ^ 1) : counted.forceFirstSide;
    next.kingMoves = !m.isCapture() && (before.kings & bit(m.from)) ? counted.kingMoves + 1 : 0;
    return next;
}
// Whether the counts have gone far enough for one of them to end a game: short of that,
// countedDraw finds nothing whatever the position.
constexpr bool countsMayEnd(const DrawCounters& now) {
    return now.atForce >= std::uint32_t(2 * loneKingMoves - 1) ||
           now.kingMoves >= std::uint32_t(2 * kingsOnlyMoves);
}

// The draw that one of the counts declares at `p`, with `now` the counts there: every draw
// but the repetition, which needs the positions before it.
std::optional<DrawReason> countedDraw(const Position& p, const DrawCounters& now);

// The draw that a game has reached at the last of `recent`, its positions since the last
// move that was not a king's quiet move (at least the last `now.kingMoves` + 1 of them),
// with `now` the counts there. Nothing when play goes on.
std::optional<DrawReason> officialDraw(std::span<const Position> recent, const DrawCounters& now);

// The same for the game whose positions are `game`: game[0] is where it started, each next
// one the position after one more move, the last the position now.
std::optional<DrawReason> officialDraw(std::span<const Position> game);

} // namespace tolmira::board
