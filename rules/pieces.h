// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/square_sets.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tolmira {

// The board as the game keeps it and its file stores it: nine rows of nine bytes, one
// piece code each, the ninth column and row unused.
using BoardBytes = std::array<std::uint8_t, 81>;

// The byte of square (col, row): the one place that knows the layout.
constexpr std::size_t boardByte(int col, int row) {
    return std::size_t(row * 9 + col - 1);
}

// Piece codes as stored in the board bytes and the game file: a man's code is its
// player's number, a king's the number + 2.
constexpr std::uint8_t pcEmpty = 0;
constexpr std::uint8_t pcMan1 = 1;
constexpr std::uint8_t pcMan2 = 2;
constexpr std::uint8_t pcKing1 = 3;
constexpr std::uint8_t pcKing2 = 4;

// Player kinds, stored in the game file as 32-bit values.
constexpr std::int32_t pkComputer = 1;
constexpr std::int32_t pkHuman = 2;

// Mark kinds; their numbers are bit positions in a mark-kind set.
constexpr std::uint8_t mkCanCapture = 0;
constexpr std::uint8_t mkCanStep = 1;
constexpr std::uint8_t mkStep = 2;
constexpr std::uint8_t mkLanding = 3;
constexpr std::uint8_t mkHintPath = 4;
constexpr std::uint8_t mkHintFrom = 5;

// A set of mark kinds: bit k stands for kind k.
using MarkKinds = std::uint8_t;

constexpr MarkKinds kindBit(std::uint8_t kind) {
    return MarkKinds(1u << kind);
}

constexpr MarkKinds kindsTargets = kindBit(mkStep) | kindBit(mkLanding);
constexpr MarkKinds kindsMovable = kindBit(mkCanCapture) | kindBit(mkCanStep) | kindsTargets;
constexpr MarkKinds kindsHint = kindBit(mkHintPath) | kindBit(mkHintFrom);
constexpr MarkKinds kindsAll = kindsMovable | kindsHint;
static_assert(kindsMovable == 15 && kindsTargets == 12 && kindsHint == 48 && kindsAll == 63);

// SelState: how far a person has got with choosing a move.
constexpr std::int32_t selNone = 0;      // nothing selected; SelCol is the piece under the pointer
constexpr std::int32_t selPicked = 1;    // a piece is selected
constexpr std::int32_t selCapturing = 2; // the piece at SelCol, SelRow goes on capturing

// ((p - 1) rem 2) + 1 with a truncating remainder: 0 for an empty square.
constexpr int ownerOf(std::uint8_t p) {
    return (int(p) - 1) % 2 + 1;
}

// The other player.
constexpr int opponentOf(int player) {
    return 3 - player;
}

// The other player kind: a click on a side's picture toggles between the two.
constexpr std::int32_t otherKind(std::int32_t kind) {
    return 3 - kind;
}

// Whether code `p` is a man or a king of `player`.
constexpr bool isOwnPiece(std::uint8_t p, int player) {
    return p == player || p == player + 2;
}

// What piece `p` becomes on row `row`: a man on its far row is crowned, anything else
// stays as it is.
constexpr std::uint8_t crownedCode(std::uint8_t p, int row) {
    const bool crowns = (p == pcMan1 && row == board::crowningRow(0)) ||
                        (p == pcMan2 && row == board::crowningRow(1));
    return crowns ? std::uint8_t(p + 2) : p;
}

constexpr bool isKing(std::uint8_t p) {
    return p == pcKing1 || p == pcKing2;
}

// Squares of the playing area: columns 1..8, rows 0..7.
constexpr bool onBoard(int col, int row) {
    return col >= 1 && col <= 8 && row >= 0 && row <= 7;
}

} // namespace tolmira
