// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/move_generator.h"

#include "board/generator_parts.h"
#include "board/russian_captures.h"

#include <bit>
#include <cassert>

namespace tolmira::board {

namespace {

using namespace generator;

// The capture sequence has reached `cur`; it goes on by short jumps while any is possible
// and is one move for each way it can end.
template <typename Sink>
void continueCapture(Sink& sink, int from, int cur, Bits opp, Bits empty, Bits captured,
                     bool crowned, bool man, Bits far, std::uint8_t* path, int length) {
    bool more = false;
    for (int d = 0; d < dirCount; ++d) {
        const int mid = tables.next[cur][d];
        if (mid < 0 || !(opp & bit(mid)))
            continue;
        const int land = tables.next[mid][d];
        if (land < 0 || !(empty & bit(land)))
            continue;
        more = true;
        path[length] = std::uint8_t(land);
        continueCapture(sink, from, land, opp & ~bit(mid),
                        (empty | bit(cur) | bit(mid)) & ~bit(land), captured | bit(mid),
                        crowned || (man && (far & bit(land))), man, far, path, length + 1);
    }
    if (!more)
        sink.capture(from, cur, captured, crowned, path, length);
}

struct Jump {
    int mid = -1;  // the piece taken
    int land = -1; // where the capturing piece lands; -1 for no capture
};

// A king's first capture along direction `d`: from any distance over the nearest piece on
// the ray, which must be the opponent's, landing right behind it on a free square.
inline Jump kingFirstJump(int from, int d, Bits opp, Bits occupied, Bits empty) {
    if (!(tables.ray[from][d] & opp))
        return {};
    const int mid = nearest(tables.ray[from][d] & occupied, d);
    if (!(opp & bit(mid)))
        return {};
    const int land = tables.next[mid][d];
    if (land < 0 || !(empty & bit(land)))
        return {};
    return {mid, land};
}

template <typename Sink>
void captures(const Position& p, Sink& sink) {
    const int side = p.side;
    const Bits opp = p.pieces[side ^ 1];
    const Bits empty = p.empty();
    const Bits occupied = p.occupied();
    const Bits far = crowningSquares(side);
    std::uint8_t path[maxLandings];

    // Men jump a neighbour in any direction.
    for (Bits men = p.men(side) & manJumpers(opp, empty); men; men &= men - 1) {
        const int from = std::countr_zero(men);
        for (int d = 0; d < dirCount; ++d) {
            const int mid = tables.next[from][d];
            if (mid < 0 || !(opp & bit(mid)))
                continue;
            const int land = tables.next[mid][d];
            if (land < 0 || !(empty & bit(land)))
                continue;
            path[0] = std::uint8_t(land);
            continueCapture(sink, from, land, opp & ~bit(mid),
                            (empty | bit(from) | bit(mid)) & ~bit(land), bit(mid),
                            (far & bit(land)) != 0, true, far, path, 1);
        }
    }
    // A king's first capture may start at any distance but lands right behind the piece.
    for (Bits kings = p.kingsOf(side); kings; kings &= kings - 1) {
        const int from = std::countr_zero(kings);
        for (int d = 0; d < dirCount; ++d) {
            const auto [mid, land] = kingFirstJump(from, d, opp, occupied, empty);
            if (land < 0)
                continue;
            path[0] = std::uint8_t(land);
            continueCapture(sink, from, land, opp & ~bit(mid),
                            (empty | bit(from) | bit(mid)) & ~bit(land), bit(mid), false, false,
                            far, path, 1);
        }
    }
}

// The free squares of a king's ray up to the first piece.
inline Bits kingReach(int from, int d, Bits occupied) {
    const Bits ray = tables.ray[from][d];
    const Bits blockers = ray & occupied;
    if (!blockers)
        return ray;
    const int b = nearest(blockers, d);
    return ray & ~(tables.ray[b][d] | bit(b));
}

} // namespace

void generateCaptures(const Position& p, MoveList& list, RuleSet rules) {
    list.size = 0;
    ListSink sink{list};
    if (rules == RuleSet::Russian)
        russianCaptures(p, sink);
    else
        captures(p, sink);
}

void generateMoves(const Position& p, MoveList& list, RuleSet rules) {
    list.size = 0;
    ListSink sink{list};
    if (rules == RuleSet::Russian) {
        // Capturing is compulsory.
        russianCaptures(p, sink);
        if (list.size > 0)
            return;
    } else {
        captures(p, sink);
    }
    const int side = p.side;
    const Bits empty = p.empty();
    const Bits occupied = p.occupied();
    const Bits men = p.men(side);
    const Bits far = crowningSquares(side);
    // Each target's mover is found by stepping back from it.
    if (side == 0) {
        for (Bits t = stepDownRight(men) & empty; t; t &= t - 1) {
            const int to = std::countr_zero(t);
            sink.plain(tables.next[to][1], to, (far & bit(to)) != 0);
        }
        for (Bits t = stepDownLeft(men) & empty; t; t &= t - 1) {
            const int to = std::countr_zero(t);
            sink.plain(tables.next[to][2], to, (far & bit(to)) != 0);
        }
    } else {
        for (Bits t = stepUpRight(men) & empty; t; t &= t - 1) {
            const int to = std::countr_zero(t);
            sink.plain(tables.next[to][3], to, (far & bit(to)) != 0);
        }
        for (Bits t = stepUpLeft(men) & empty; t; t &= t - 1) {
            const int to = std::countr_zero(t);
            sink.plain(tables.next[to][0], to, (far & bit(to)) != 0);
        }
    }
    for (Bits kings = p.kingsOf(side); kings; kings &= kings - 1) {
        const int from = std::countr_zero(kings);
        for (int d = 0; d < dirCount; ++d)
            for (Bits t = kingReach(from, d, occupied); t; t &= t - 1)
                sink.plain(from, std::countr_zero(t), false);
    }
}

std::uint64_t countMoves(const Position& p, RuleSet rules) {
    CountSink sink;
    if (rules == RuleSet::Russian) {
        russianCaptures(p, sink);
        if (sink.count > 0)
            return sink.count;
    } else {
        captures(p, sink);
    }
    const int side = p.side;
    const Bits empty = p.empty();
    const Bits occupied = p.occupied();
    const Bits men = p.men(side);
    std::uint64_t n = sink.count;
    if (side == 0)
        n += countOf(stepDownRight(men) & empty) + countOf(stepDownLeft(men) & empty);
    else
        n += countOf(stepUpRight(men) & empty) + countOf(stepUpLeft(men) & empty);
    for (Bits kings = p.kingsOf(side); kings; kings &= kings - 1) {
        const int from = std::countr_zero(kings);
        for (int d = 0; d < dirCount; ++d)
            n += countOf(kingReach(from, d, occupied));
    }
    return n;
}

// Men step forward and kings along free lines under both rule sets.
bool hasPlainMove(const Position& p, RuleSet) {
    const Bits empty = p.empty();
    const Bits men = p.men(p.side);
    const Bits kings = p.kingsOf(p.side);
    const Bits forward =
        p.side == 0 ? stepDownRight(men) | stepDownLeft(men) : stepUpRight(men) | stepUpLeft(men);
    const Bits around =
        stepDownRight(kings) | stepDownLeft(kings) | stepUpRight(kings) | stepUpLeft(kings);
    return ((forward | around) & empty) != 0;
}

// Both rule sets begin a capture alike: a man jumps a neighbour, a king takes the nearest
// piece on a line with a free square right behind it.
bool canCapture(const Position& p, int who, RuleSet) {
    const Bits opp = p.pieces[who ^ 1];
    const Bits empty = p.empty();
    if (p.men(who) & manJumpers(opp, empty))
        return true;
    const Bits occupied = p.occupied();
    for (Bits kings = p.kingsOf(who); kings; kings &= kings - 1) {
        const int from = std::countr_zero(kings);
        for (int d = 0; d < dirCount; ++d)
            if (kingFirstJump(from, d, opp, occupied, empty).land >= 0)
                return true;
    }
    return false;
}

Position makeMove(const Position& p, const Move& m, RuleSet) {
    // The move is one of this position's: its piece is the mover's, it lands on a free
    // square or where it started (a ring of captures), and it takes only the other side's.
    assert(p.isValid());
    assert((p.pieces[p.side] & bit(m.from)) != 0);
    assert(m.to == m.from || (p.occupied() & bit(m.to)) == 0);
    assert((m.captured & ~p.pieces[p.side ^ 1]) == 0);
    const HashKeys& k = hashKeys();
    Position n = p;
    const int side = p.side;
    const int opp = side ^ 1;
    const bool wasKing = (p.kings & bit(m.from)) != 0;
    const bool king = wasKing || m.crowned;
    n.pieces[side] &= ~bit(m.from);
    n.kings &= ~bit(m.from);
    n.hash ^= k.piece[side][wasKing][m.from];
    for (Bits c = m.captured; c; c &= c - 1) {
        const int sq = std::countr_zero(c);
        n.hash ^= k.piece[opp][(p.kings & bit(sq)) ? 1 : 0][sq];
    }
    n.pieces[opp] &= ~m.captured;
    n.kings &= ~m.captured;
    n.pieces[side] |= bit(m.to);
    if (king)
        n.kings |= bit(m.to);
    n.hash ^= k.piece[side][king][m.to];
    n.side = opp;
    n.hash ^= k.secondToMove;
    assert(n.isValid());
    return n;
}

bool hasMove(const Position& p, RuleSet rules) {
    return hasPlainMove(p, rules) || canCapture(p, p.side, rules);
}

int countFirstSteps(const Position& p, RuleSet rules) {
    MoveList list;
    generateMoves(p, list, rules);
    // A (from, first square) pair as a bit of one of 32 sets, one set per start square.
    std::array<Bits, squareCount> firstSquares{};
    int count = 0;
    for (const Move& m : list) {
        const Bits first = bit(m.isCapture() ? m.path[0] : m.to);
        if (!(firstSquares[m.from] & first)) {
            firstSquares[m.from] |= first;
            ++count;
        }
    }
    return count;
}

} // namespace tolmira::board
