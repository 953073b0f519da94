// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/square.h"

namespace tolmira::board {

bool isCellName(std::string_view name) {
    return name.size() == 2 && name[0] >= 'a' && name[0] <= 'h' && name[1] >= '1' && name[1] <= '8';
}

std::optional<Square> Square::fromName(std::string_view name) {
    if (!isCellName(name))
        return std::nullopt;
    return fromColRow(name[0] - 'a' + 1, name[1] - '1');
}

std::string cellName(int col, int row, SquareNaming naming) {
    switch (naming) {
    case SquareNaming::Algebraic:
        return {columnLabel(col, naming), rowLabel(row, naming)};
    case SquareNaming::Labels:
        return {rowLabel(row, naming), columnLabel(col, naming)};
    case SquareNaming::Coordinates:
        break;
    }
    return {columnLabel(col, naming), ',', rowLabel(row, naming)};
}

} // namespace tolmira::board
