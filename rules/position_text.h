// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/pieces.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolmira {

// A position as its text gives it: the 81 board bytes and the side to move.
struct TextPosition {
    BoardBytes board{};
    std::int32_t currentPlayer = 1;
};

// The position as one line, "W:Wa1,c1,Kh8:Bb8,d8": the side to move (W for player 1,
// the light side, B for player 2), then the pieces of W and of B, kings marked K. A
// square is its column as a file letter a..h and its row + 1 as a rank digit, so the
// light men of a new game stand on a1, c1, ... g3. Squares come sorted by file, then
// by rank, so that equal positions always give equal texts. `curPlayer` is 1 or 2.
std::string positionText(const BoardBytes& board, int curPlayer);

// Why a text is no position: in Russian, for the window to show (and translate), and in
// English, as the command-line tools print it.
struct PositionTextError {
    std::string ru;
    std::string en;
};

// Reads such a text, with the squares of a side in any order and the two sides in
// either order. It accepts the boards a position may be set up with (setUpFault):
// pieces on dark squares, at most 12 a side, and no man on the row where it is crowned,
// W's on rank 8 and B's on rank 1. A game file may hold such a man; its text is printed
// but not read back. Anything else gives nothing, with `error` naming the part at fault.
std::optional<TextPosition> parsePositionText(std::string_view text, PositionTextError& error);
// The same with the English `error` alone.
std::optional<TextPosition> parsePositionText(std::string_view text, std::string& error);

// Outside text in double quotes for a message, cut after its first 60 bytes (never inside
// a character) with "…" marking the cut, so that a long text cannot flood the message.
std::string quotedExcerpt(std::string_view text);
// The same text cut the same way, without the quotes.
std::string excerpt(std::string_view text);

} // namespace tolmira
