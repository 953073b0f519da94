// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/draw_rules.h"

#include <algorithm>

namespace tolmira::board {

namespace {

// What changes only by a capture or a crowning: the men and kings of each side.
struct Force {
    int men[2];
    int kings[2];
    bool operator==(const Force&) const = default;
};

Force forceOf(const Position& p) {
    return {{countOf(p.men(0)), countOf(p.men(1))}, {countOf(p.kingsOf(0)), countOf(p.kingsOf(1))}};
}

// A move with kings only leaves both sides' men where they stood and takes nothing.
bool kingsOnlyMove(const Position& before, const Position& after) {
    return before.men(0) == after.men(0) && before.men(1) == after.men(1) &&
           countOf(before.occupied()) == countOf(after.occupied());
}

bool repeatedThrice(std::span<const Position> recent, const DrawCounters& now) {
    const Position& last = recent.back();
    const std::size_t since = std::min<std::size_t>(now.kingMoves, recent.size() - 1);
    int seen = 1;
    for (std::size_t back = 1; back <= since; ++back) {
        const Position& earlier = recent[recent.size() - 1 - back];
        if (earlier.hash == last.hash && earlier == last && ++seen >= 3)
            return true;
    }
    return false;
}

bool loneKingHolds(const Position& p, const DrawCounters& now) {
    const Force f = forceOf(p);
    for (int lone = 0; lone < 2; ++lone) {
        const int strong = 1 - lone;
        if (f.men[lone] != 0 || f.kings[lone] != 1 || f.kings[strong] < 3)
            continue;
        // The stronger side's moves since the balance arose: every other move, counting
        // from whoever moved first at this force.
        const std::size_t moves = now.atForce;
        const std::size_t strongMoves = now.forceFirstSide == strong ? (moves + 1) / 2 : moves / 2;
        return strongMoves >= std::size_t(loneKingMoves);
    }
    return false;
}

bool forceUnchanged(const Position& p, const DrawCounters& now) {
    const Force f = forceOf(p);
    if (f.kings[0] == 0 || f.kings[1] == 0)
        return false;
    const int pieces = f.men[0] + f.men[1] + f.kings[0] + f.kings[1];
    const int limit = pieces >= 4 && pieces <= 5   ? smallEndingMoves
                      : pieces >= 6 && pieces <= 7 ? largeEndingMoves
                                                   : 0;
    return limit > 0 && now.atForce >= std::uint32_t(2 * limit);
}

} // namespace

DrawCounters startCounters(const Position& start) {
    return {0, 0, std::uint8_t(start.side)};
}

DrawCounters nextCounters(const DrawCounters& counted, const Position& before,
                          const Position& after) {
    DrawCounters next;
    if (forceOf(after) == forceOf(before)) {
        next.atForce = counted.atForce + 1;
        next.forceFirstSide = counted.forceFirstSide;
    } else {
        next.forceFirstSide = std::uint8_t(after.side);
    }
    next.kingMoves = kingsOnlyMove(before, after) ? counted.kingMoves + 1 : 0;
    return next;
}

std::optional<DrawReason> countedDraw(const Position& p, const DrawCounters& now) {
    if (loneKingHolds(p, now))
        return DrawReason::LoneKingHolds;
    if (now.kingMoves >= std::uint32_t(2 * kingsOnlyMoves))
        return DrawReason::KingsOnly;
    if (forceUnchanged(p, now))
        return DrawReason::ForceUnchanged;
    return std::nullopt;
}

std::optional<DrawReason> officialDraw(std::span<const Position> recent, const DrawCounters& now) {
    if (recent.empty())
        return std::nullopt;
    if (repeatedThrice(recent, now))
        return DrawReason::Repetition;
    return countedDraw(recent.back(), now);
}

std::optional<DrawReason> officialDraw(std::span<const Position> game) {
    if (game.empty())
        return std::nullopt;
    DrawCounters counted = startCounters(game[0]);
    for (std::size_t i = 1; i < game.size(); ++i)
        counted = nextCounters(counted, game[i - 1], game[i]);
    return officialDraw(game, counted);
}

} // namespace tolmira::board
