// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace tolmira::board {

// A set of the 32 playing squares, one bit each: square s is bit s, numbered row by row
// from the top (row 0), four to a row, left to right.
using Bits = std::uint32_t;

constexpr int squareCount = 32;

constexpr int squareOf(int col, int row) {
    return row * 4 + (col - 1) / 2;
}
constexpr int rowOf(int sq) {
    return sq / 4;
}
constexpr int colOf(int sq) {
    return (sq % 4) * 2 + (rowOf(sq) % 2 == 0 ? 1 : 2);
}
// Squares in a set, counted inline: the library's portable count is a call per use, and
// the search counts several sets in every position.
constexpr int countOf(Bits b) {
    b = b - ((b >> 1) & 0x55555555u);
    b = (b & 0x33333333u) + ((b >> 2) & 0x33333333u);
    b = (b + (b >> 4)) & 0x0F0F0F0Fu;
    return int((b * 0x01010101u) >> 24);
}

constexpr Bits bit(int sq) {
    return Bits{1} << sq;
}

// The four diagonal directions as (column step, row step), in the order the game's rules
// scan a king's directions: (+1, +1), (-1, -1), (+1, -1), (-1, +1).
constexpr int dirCount = 4;
constexpr int dirCol[dirCount] = {1, -1, 1, -1};
constexpr int dirRow[dirCount] = {1, -1, -1, 1};

struct SquareTables {
    // The square one step away in each direction, -1 off the board.
    std::array<std::array<std::int8_t, dirCount>, squareCount> next{};
    // Every square from one step away to the edge in each direction.
    std::array<std::array<Bits, dirCount>, squareCount> ray{};
};

constexpr SquareTables makeSquareTables() {
    SquareTables t{};
    for (int sq = 0; sq < squareCount; ++sq) {
        for (int d = 0; d < dirCount; ++d) {
            const int c = colOf(sq) + dirCol[d];
            const int r = rowOf(sq) + dirRow[d];
            t.next[sq][d] = std::int8_t(c >= 1 && c <= 8 && r >= 0 && r <= 7 ? squareOf(c, r) : -1);
            Bits ray = 0;
            for (int cc = colOf(sq) + dirCol[d], rr = rowOf(sq) + dirRow[d];
                 cc >= 1 && cc <= 8 && rr >= 0 && rr <= 7; cc += dirCol[d], rr += dirRow[d])
                ray |= bit(squareOf(cc, rr));
            t.ray[sq][d] = ray;
        }
    }
    return t;
}

inline constexpr SquareTables tables = makeSquareTables();

// Rays going down the board (row + 1) climb in bit number; the nearest square of a set on
// such a ray is its lowest bit, on the others its highest.
constexpr int nearest(Bits onRay, int d) {
    return dirRow[d] > 0 ? std::countr_zero(onRay) : 31 - std::countl_zero(onRay);
}

// Whole-set steps: every square of `b` moved one step in a direction; squares that would
// leave the board drop out. Even rows hold columns 1, 3, 5, 7; odd rows 2, 4, 6, 8.
constexpr Bits evenRows = 0x0F0F0F0Fu;
constexpr Bits oddRows = 0xF0F0F0F0u;
constexpr Bits column1 = 0x01010101u;
constexpr Bits column8 = 0x80808080u;

constexpr Bits stepDownRight(Bits b) { // (+1, +1)
    return ((b & evenRows) << 4) | ((b & oddRows & ~column8) << 5);
}
constexpr Bits stepDownLeft(Bits b) { // (-1, +1)
    return ((b & evenRows & ~column1) << 3) | ((b & oddRows) << 4);
}
constexpr Bits stepUpRight(Bits b) { // (+1, -1)
    return ((b & evenRows) >> 4) | ((b & oddRows & ~column8) >> 3);
}
constexpr Bits stepUpLeft(Bits b) { // (-1, -1)
    return ((b & evenRows & ~column1) >> 5) | ((b & oddRows) >> 4);
}

constexpr Bits row0 = 0x0000000Fu;
constexpr Bits row7 = 0xF0000000u;

// The squares where a man of `side` (0 for player 1) is crowned, the far row from its own,
// and the number of that row.
constexpr Bits crowningSquares(int side) {
    return side == 0 ? row7 : row0;
}
constexpr int crowningRow(int side) {
    return rowOf(std::countr_zero(crowningSquares(side)));
}
static_assert(crowningRow(0) == 7 && crowningRow(1) == 0);

} // namespace tolmira::board
