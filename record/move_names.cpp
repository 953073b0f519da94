// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/move_names.h"

namespace tolmira {

namespace {

template <typename Name>
std::string moveText(const RecordedMove& move, Name name) {
    std::string out = name(move.start);
    const char joint = move.captures() > 0 ? ':' : '-';
    for (const RecordedMove::Landing& l : move.landings) {
        out += joint;
        out += name(l.square);
    }
    return out;
}

} // namespace

std::string boardLabel(std::uint8_t square) {
    return {char('A' + 7 - squareRow(square)), char('0' + squareCol(square))};
}

std::string boardMoveText(const RecordedMove& move) {
    return moveText(move, boardLabel);
}

std::string algebraicSquare(std::uint8_t square) {
    return {char('a' + squareCol(square) - 1), char('1' + squareRow(square))};
}

std::string algebraicMoveText(const RecordedMove& move) {
    return moveText(move, algebraicSquare);
}

} // namespace tolmira
