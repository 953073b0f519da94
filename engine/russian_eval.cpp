// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/russian_eval.h"

#include "board/square_sets.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>

namespace tolmira::engine {

using namespace board;

namespace {

constexpr Bits diagonalBits(bool (*on)(int col, int row)) {
    Bits b = 0;
    for (int sq = 0; sq < squareCount; ++sq)
        if (on(colOf(sq), rowOf(sq)))
            b |= bit(sq);
    return b;
}

constexpr Bits mainRoadBits = diagonalBits([](int c, int r) { return c == r + 1; });
constexpr Bits doubleRoadBits = diagonalBits([](int c, int r) { return c + r == 7 || c + r == 9; });
constexpr Bits centreBits =
    bit(squareOf(3, 4)) | bit(squareOf(5, 4)) | bit(squareOf(4, 3)) | bit(squareOf(6, 3));
// c1 and e1 for player 1, d8 and f8 for player 2: between them they cover most of the
// squares a man crowns on.
constexpr Bits goldenBits[2] = {bit(squareOf(3, 0)) | bit(squareOf(5, 0)),
                                bit(squareOf(4, 7)) | bit(squareOf(6, 7))};
constexpr Bits homeRow[2] = {row0, row7};

int menMoves(Bits men, Bits empty, int who) {
    return who == 0 ? countOf(stepDownRight(men) & empty) + countOf(stepDownLeft(men) & empty)
                    : countOf(stepUpRight(men) & empty) + countOf(stepUpLeft(men) & empty);
}

// Men that cannot step forward: the squares ahead are both taken or off the board.
Bits stuckMen(Bits men, Bits empty, int who) {
    const Bits free = who == 0 ? (stepUpLeft(empty) | stepUpRight(empty))
                               : (stepDownLeft(empty) | stepDownRight(empty));
    return men & ~free;
}

constexpr auto rayLengths = [] {
    std::array<std::array<std::int8_t, dirCount>, squareCount> lengths{};
    for (int sq = 0; sq < squareCount; ++sq)
        for (int d = 0; d < dirCount; ++d)
            lengths[sq][d] = std::int8_t(countOf(tables.ray[sq][d]));
    return lengths;
}();

// The squares a king can fly to before the first piece in each direction: as many as the
// rows between it and that piece, or as the ray is long.
int kingReach(Bits kings, Bits occupied) {
    int reach = 0;
    for (; kings; kings &= kings - 1) {
        const int sq = std::countr_zero(kings);
        const int row = rowOf(sq);
        for (int d = 0; d < dirCount; ++d) {
            const Bits blockers = tables.ray[sq][d] & occupied;
            if (!blockers)
                reach += rayLengths[sq][d];
            else
                reach += std::abs(rowOf(nearest(blockers, d)) - row) - 1;
        }
    }
    return reach;
}

struct SideCount {
    int men, kings;
};

int sideScore(const Position& p, int who, const RussianWeights& w, SideCount& count) {
    const Bits men = p.men(who);
    const Bits kings = p.kingsOf(who);
    count = {countOf(men), countOf(kings)};
    int score = count.men * w.man + count.kings * w.king;
    for (int k = 0; k < RussianWeights::manSlices; ++k)
        score += countOf(men & w.manSlice[who][k]) << k;
    if (!p.kingsOf(who ^ 1))
        score +=
            countOf(men & homeRow[who]) * w.backRank + countOf(men & goldenBits[who]) * w.goldenMan;
    const Bits empty = p.empty();
    score += menMoves(men, empty, who) * w.mobility;
    score -= countOf(stuckMen(men, empty, who)) * w.stuckMan;
    if (kings) {
        score += countOf(kings & mainRoadBits) * w.mainRoad;
        score += countOf(kings & doubleRoadBits) * w.doubleRoad;
        score += kingReach(kings, p.occupied()) * w.kingMobility;
    }
    return score;
}

// Kings only on both sides, and too few to win: a single king cannot be caught by one or
// two, nor by more while it holds the long diagonal alone.
bool drawishKingEnding(const Position& p) {
    if (p.kings != p.occupied())
        return false;
    const int a = countOf(p.pieces[0]), b = countOf(p.pieces[1]);
    const int weak = a < b ? 0 : 1;
    const int few = a < b ? a : b, many = a < b ? b : a;
    if (few != 1)
        return few > 0 && many - few <= 1;
    if (many <= 2)
        return true;
    const Bits lone = p.pieces[weak];
    return (lone & mainRoadBits) && !(p.pieces[weak ^ 1] & mainRoadBits);
}

} // namespace

void RussianWeights::prepare() {
    for (int who = 0; who < 2; ++who)
        for (int k = 0; k < manSlices; ++k) {
            Bits slice = 0;
            for (int sq = 0; sq < squareCount; ++sq) {
                const int advanced = who == 0 ? rowOf(sq) : 7 - rowOf(sq);
                const int value = advance[advanced] + ((centreBits & bit(sq)) ? centre : 0);
                if ((value >> k) & 1)
                    slice |= bit(sq);
            }
            manSlice[who][k] = slice;
        }
}

const RussianWeights& russianWeights() {
    static const RussianWeights w = [] {
        RussianWeights d;
        d.prepare();
        return d;
    }();
    return w;
}

int evaluateRussian(const Position& p, const RussianWeights& w) {
    const int me = p.side, them = me ^ 1;
    SideCount mine, theirs;
    int score = sideScore(p, me, w, mine) - sideScore(p, them, w, theirs);
    // Ahead in material, trading down brings the win closer.
    const int pieces = mine.men + mine.kings + theirs.men + theirs.kings;
    const int material = (mine.men - theirs.men) * w.man + (mine.kings - theirs.kings) * w.king;
    if (material > 0)
        score += w.tradeBonus * (24 - pieces) / 24;
    else if (material < 0)
        score -= w.tradeBonus * (24 - pieces) / 24;
    score += w.tempo;
    if (drawishKingEnding(p))
        score /= 16;
    return score;
}

} // namespace tolmira::engine
