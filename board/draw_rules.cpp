// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/draw_rules.h"

#include <algorithm>
#include <bit>

namespace tolmira::board {

namespace {

// What changes only by a capture or a crowning: the men and kings of each side.
struct Force {
    int men[2];
    int kings[2];
    bool operator==(const Force&) const = default;
};

Force forceOf(const Position& p) {
    return {{std::popcount(p.men(0)), std::popcount(p.men(1))},
            {std::popcount(p.kingsOf(0)), std::popcount(p.kingsOf(1))}};
}

// The moves since the force last changed: positions that share the last one's force, less one.
std::size_t movesAtForce(std::span<const Position> game) {
    const Force now = forceOf(game.back());
    std::size_t first = game.size() - 1;
    while (first > 0 && forceOf(game[first - 1]) == now)
        --first;
    return game.size() - 1 - first;
}

bool repeatedThrice(std::span<const Position> game) {
    return std::count(game.begin(), game.end(), game.back()) >= 3;
}

// A move with kings only leaves both sides' men where they stood and takes nothing.
bool kingsOnly(std::span<const Position> game) {
    constexpr std::size_t span = 2 * kingsOnlyMoves;
    if (game.size() <= span)
        return false;
    for (std::size_t i = game.size() - span; i < game.size(); ++i) {
        const Position& before = game[i - 1];
        const Position& after = game[i];
        if (before.men(0) != after.men(0) || before.men(1) != after.men(1) ||
            std::popcount(before.occupied()) != std::popcount(after.occupied()))
            return false;
    }
    return true;
}

bool loneKingHolds(std::span<const Position> game) {
    const Force f = forceOf(game.back());
    for (int lone = 0; lone < 2; ++lone) {
        const int strong = 1 - lone;
        if (f.men[lone] != 0 || f.kings[lone] != 1 || f.kings[strong] < 3)
            continue;
        // The stronger side's moves since the balance arose: every other move, counting
        // from whoever moved first at this force.
        const std::size_t moves = movesAtForce(game);
        const std::size_t firstMover = std::size_t(game[game.size() - 1 - moves].side);
        const std::size_t strongMoves =
            firstMover == std::size_t(strong) ? (moves + 1) / 2 : moves / 2;
        return strongMoves >= std::size_t(loneKingMoves);
    }
    return false;
}

bool forceUnchanged(std::span<const Position> game) {
    const Force f = forceOf(game.back());
    if (f.kings[0] == 0 || f.kings[1] == 0)
        return false;
    const int pieces = f.men[0] + f.men[1] + f.kings[0] + f.kings[1];
    const int limit = pieces >= 4 && pieces <= 5   ? smallEndingMoves
                      : pieces >= 6 && pieces <= 7 ? largeEndingMoves
                                                   : 0;
    return limit > 0 && movesAtForce(game) >= std::size_t(2 * limit);
}

} // namespace

std::optional<DrawReason> officialDraw(std::span<const Position> game) {
    if (game.empty())
        return std::nullopt;
    if (repeatedThrice(game))
        return DrawReason::Repetition;
    if (loneKingHolds(game))
        return DrawReason::LoneKingHolds;
    if (kingsOnly(game))
        return DrawReason::KingsOnly;
    if (forceUnchanged(game))
        return DrawReason::ForceUnchanged;
    return std::nullopt;
}

} // namespace tolmira::board
