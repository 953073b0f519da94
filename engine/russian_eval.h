// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/position.h"

#include <array>

namespace tolmira::engine {

// The weights of the evaluation under the official rules, in hundredths of a man. A king
// that lands anywhere beyond the piece it takes is worth more than three men, the long
// diagonal decides many endings, and a lone king holding it draws against three.
struct RussianWeights {
    int man = 100;
    int king = 320;
    int advance[8] = {0, 0, 2, 4, 7, 11, 18, 0}; // a man's rows from its own back row
    int backRank = 10;    // each man still guarding its back row while the other side has no king
    int goldenMan = 6;    // more for the two back-row squares that guard the most crowning paths
    int centre = 6;       // each man on the four middle squares
    int mainRoad = 35;    // a king on the long diagonal
    int doubleRoad = 10;  // a king on the two diagonals beside the double corners
    int mobility = 2;     // each plain move of a man more than the other side
    int kingMobility = 2; // each square a king can step or fly to
    int stuckMan = 6;     // each man that has no plain move
    int tempo = 3;        // for the side to move
    int tradeBonus = 60;  // being ahead with fewer pieces on the board

    // A man's square values, its advance and the centre, as bit slices per side: bit k of
    // a square's value is set in slice k, so a side's whole sum is a few counts. Filled
    // by prepare(); the values stay below 2^manSlices.
    static constexpr int manSlices = 5;
    std::array<std::array<board::Bits, manSlices>, 2> manSlice{};
    void prepare();
};

const RussianWeights& russianWeights();

// The position's value under the official rules for the side to move, in hundredths of a
// man.
int evaluateRussian(const board::Position& p, const RussianWeights& w = russianWeights());

} // namespace tolmira::engine
