// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/square_sets.h"

#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolmira::board {

// How squares are named:
// - Algebraic: the column's letter a..h, then the row's digit 1..8 from row 0 ("c3"), as
//   draughts notation writes them;
// - Labels: the row's letter H..A from row 0, then the column's digit 1..8 ("F3"), as the
//   window labels the board under the game's own rules;
// - Coordinates: column and row as numbers, "3,2", as the command-line tool prints moves.
enum class SquareNaming : std::uint8_t { Algebraic, Labels, Coordinates };

// The label of column `col` (1..8) and of row `row` (0..7), as the board grid shows them
// beside the board and screen readers read them.
constexpr char columnLabel(int col, SquareNaming naming) {
    return naming == SquareNaming::Algebraic ? char('a' + col - 1) : char('0' + col);
}
constexpr char rowLabel(int row, SquareNaming naming) {
    switch (naming) {
    case SquareNaming::Algebraic:
        return char('1' + row);
    case SquareNaming::Labels:
        return char('H' - row);
    case SquareNaming::Coordinates:
        break;
    }
    return char('0' + row);
}
// The name of any cell (col, row), light squares included.
std::string cellName(int col, int row, SquareNaming naming);
// Whether `name` is an algebraic name a1..h8, of a playing square or a light one.
bool isCellName(std::string_view name);

// One of the 32 playing squares, and every name it goes by:
// - its index 0..31 in the square sets, row by row from the top, four to a row;
// - its column 1..8 and row 0..7 on the board grid, row 0 being player 1's home row;
// - its algebraic name a1..h8: file a..h for columns 1..8, rank 1..8 for rows 0..7;
// - its PDN number 1..32, counted from b8 (1) to g1 (32) as draughts notation does;
// - the board's own label, the row's letter then the column's digit ("F1" is column 1,
//   row 2), as the window draws them.
// The names of the light squares and the labels beside the board are the free functions
// above.
class Square {
public:
    static constexpr Square fromIndex(int index) {
        assert(index >= 0 && index < squareCount);
        return Square(index);
    }
    // Nothing for a light square or one off the board.
    static constexpr std::optional<Square> fromColRow(int col, int row) {
        if (col < 1 || col > 8 || row < 0 || row > 7 || (col - row) % 2 == 0)
            return std::nullopt;
        return Square(squareOf(col, row));
    }
    static std::optional<Square> fromName(std::string_view name);
    static constexpr std::optional<Square> fromNumber(int number) {
        if (number < 1 || number > squareCount)
            return std::nullopt;
        return Square((7 - (number - 1) / 4) * 4 + (number - 1) % 4);
    }

    constexpr int index() const { return index_; }
    constexpr int col() const { return colOf(index_); }
    constexpr int row() const { return rowOf(index_); }
    constexpr int number() const { return (7 - row()) * 4 + index_ % 4 + 1; }
    constexpr Bits bit() const { return board::bit(index_); }
    std::string name() const { return cellName(col(), row(), SquareNaming::Algebraic); }
    std::string label() const { return cellName(col(), row(), SquareNaming::Labels); }

    constexpr bool operator==(const Square&) const = default;

private:
    explicit constexpr Square(int index) : index_(std::uint8_t(index)) {}
    std::uint8_t index_;
};

} // namespace tolmira::board
