// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/russian_captures.h"

#include <bit>

namespace tolmira::board::generator {

namespace {

// A capture sequence under way: what it can still take, the squares it may cross or land
// on (the pieces it took stay and block), and where its landings go.
struct Walk {
    int from;
    Bits far;
    std::uint8_t path[maxLandings];
};

// The nearest piece along `d` from `at` past free squares, or -1 at the edge.
inline int firstPiece(int at, int d, Bits empty) {
    const Bits blockers = tables.ray[at][d] & ~empty;
    return blockers ? nearest(blockers, d) : -1;
}

// Whether a piece on `at` (a king or a man) can take one of `opp` from there.
bool canTake(int at, bool king, Bits opp, Bits empty) {
    for (int d = 0; d < dirCount; ++d) {
        const int mid = king ? firstPiece(at, d, empty) : tables.next[at][d];
        if (mid < 0 || !(opp & bit(mid)))
            continue;
        const int land = tables.next[mid][d];
        if (land >= 0 && (empty & bit(land)))
            return true;
    }
    return false;
}

template <typename Sink>
void goOn(Sink& sink, Walk& w, int cur, bool king, Bits opp, Bits empty, Bits captured,
          bool crowned, int length) {
    bool more = false;
    for (int d = 0; d < dirCount; ++d) {
        const int mid = king ? firstPiece(cur, d, empty) : tables.next[cur][d];
        if (mid < 0 || !(opp & bit(mid)))
            continue;
        const Bits left = opp & ~bit(mid);
        // The landings: right behind the piece for a man, any free square beyond it for
        // a king; those from which the capture goes on, when there are any.
        Bits landings = 0;
        for (int land = tables.next[mid][d]; land >= 0 && (empty & bit(land));
             land = tables.next[land][d]) {
            landings |= bit(land);
            if (!king)
                break;
        }
        if (!landings)
            continue;
        more = true;
        Bits goingOn = 0;
        for (Bits l = landings; l; l &= l - 1) {
            const int land = std::countr_zero(l);
            const bool kingThere = king || (w.far & bit(land)) != 0;
            if (canTake(land, kingThere, left, (empty | bit(cur)) & ~bit(land)))
                goingOn |= bit(land);
        }
        for (Bits l = goingOn ? goingOn : landings; l; l &= l - 1) {
            const int land = std::countr_zero(l);
            const bool crownsHere = !king && (w.far & bit(land)) != 0;
            w.path[length] = std::uint8_t(land);
            goOn(sink, w, land, king || crownsHere, left, (empty | bit(cur)) & ~bit(land),
                 captured | bit(mid), crowned || crownsHere, length + 1);
        }
    }
    if (!more && length > 0)
        sink.capture(w.from, cur, captured, crowned, w.path, length);
}

} // namespace

template <typename Sink>
void russianCaptures(const Position& p, Sink& sink) {
    const int side = p.side;
    const Bits opp = p.pieces[side ^ 1];
    const Bits empty = p.empty();
    Walk w{};
    w.far = crowningSquares(side);
    for (Bits men = p.men(side) & manJumpers(opp, empty); men; men &= men - 1) {
        w.from = std::countr_zero(men);
        goOn(sink, w, w.from, false, opp, empty, 0, false, 0);
    }
    for (Bits kings = p.kingsOf(side); kings; kings &= kings - 1) {
        w.from = std::countr_zero(kings);
        goOn(sink, w, w.from, true, opp, empty, 0, false, 0);
    }
}

template void russianCaptures<ListSink>(const Position&, ListSink&);
template void russianCaptures<CountSink>(const Position&, CountSink&);

} // namespace tolmira::board::generator
