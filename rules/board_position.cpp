// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/board_position.h"

#include "board/notation.h"

#include <cassert>

namespace tolmira {

std::optional<board::Position> boardPosition(const BoardBytes& bytes, int player) {
    if (player != 1 && player != 2)
        return std::nullopt;
    board::Position p;
    p.side = player - 1;
    for (int row = 0; row < 9; ++row)
        for (int col = 1; col <= 9; ++col) {
            const std::uint8_t code = bytes[boardByte(col, row)];
            if (code == pcEmpty)
                continue;
            const std::optional<board::Square> square = board::Square::fromColRow(col, row);
            if (code > pcKing2 || !square)
                return std::nullopt;
            p.pieces[ownerOf(code) - 1] |= square->bit();
            if (isKing(code))
                p.kings |= square->bit();
        }
    p.rehash();
    assert(p.isValid());
    return p;
}

BoardBytes boardBytes(const board::Position& position) {
    BoardBytes bytes{};
    for (int who = 0; who < 2; ++who)
        for (board::Bits b = position.pieces[who]; b; b &= b - 1) {
            const auto square = board::Square::fromIndex(std::countr_zero(b));
            const bool king = (position.kings & square.bit()) != 0;
            bytes[boardByte(square.col(), square.row())] = std::uint8_t(who + 1 + (king ? 2 : 0));
        }
    return bytes;
}

std::vector<PathStep> movePath(const board::Move& move) {
    const std::vector<board::Square> squares = board::moveSquares(move);
    std::vector<PathStep> path;
    for (std::size_t i = 1; i < squares.size(); ++i)
        path.push_back(
            {squares[i - 1].col(), squares[i - 1].row(), squares[i].col(), squares[i].row()});
    return path;
}

std::vector<board::Square> pathSquares(const std::vector<PathStep>& path) {
    assert(!path.empty());
    std::vector<board::Square> squares{
        *board::Square::fromColRow(path.front().fromCol, path.front().fromRow)};
    for (const PathStep& step : path)
        squares.push_back(*board::Square::fromColRow(step.toCol, step.toRow));
    return squares;
}

} // namespace tolmira
