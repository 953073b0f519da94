// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/own_rules.h"

#include <cstdlib>

namespace tolmira {

namespace {

int sign(int v) {
    return v > 0 ? 1 : -1;
}

} // namespace

bool OwnRules::canStep(int col, int row) {
    if (!onBoard(col, row) || !isOwnPiece(s_.at(col, row), s_.currentPlayer))
        return false;
    s_.stepCount = 0;
    s_.forEachPlainMove(col, row, [&](int c, int r) {
        ++s_.stepCount;
        s_.lastCol = c;
        s_.lastRow = r;
    });
    return s_.stepCount > 0;
}

bool OwnRules::canCapture(int col, int row) {
    if (!onBoard(col, row))
        return false;
    const std::uint8_t p = s_.at(col, row);
    if (!isOwnPiece(p, s_.currentPlayer))
        return false;
    s_.captureCount = 0;
    const bool shortOnly = p == s_.currentPlayer || s_.inCapture == 1;
    s_.forEachCapture(col, row, s_.currentPlayer, shortOnly, [&](Cell landing, Cell) {
        ++s_.captureCount;
        s_.lastCol = landing.col;
        s_.lastRow = landing.row;
    });
    return s_.captureCount > 0;
}

std::uint8_t OwnRules::pieceThatCouldMove(int fromCol, int fromRow, int toCol, int toRow) const {
    if (toCol == fromCol || toRow == fromRow || !onBoard(toCol, toRow) ||
        s_.at(toCol, toRow) != pcEmpty)
        return pcEmpty;
    return s_.pieceAt(fromCol, fromRow);
}

bool OwnRules::isValidMove(int fromCol, int fromRow, int toCol, int toRow) const {
    const std::uint8_t p = pieceThatCouldMove(fromCol, fromRow, toCol, toRow);
    if (p == pcEmpty)
        return false;
    const int opponent = opponentOf(s_.currentPlayer);
    const int dc = toCol - fromCol;
    const int dr = toRow - fromRow;
    if (p == s_.currentPlayer) {
        if (s_.inCapture == 0 && std::abs(dc) == 1 && dr == forwardStep(s_.currentPlayer))
            return true;
        if (std::abs(dc) == 2 && std::abs(dr) == 2)
            return ownerOf(s_.pieceAt((fromCol + toCol) / 2, (fromRow + toRow) / 2)) == opponent;
        return false;
    }
    if (std::abs(dc) != std::abs(dr))
        return false;
    // Any other piece moves as a king: along the free run to the target, or over the one
    // piece that ends the run to the square just behind it.
    const Offset d{sign(dc), sign(dr)};
    const Cell end = s_.rayEnd(fromCol, fromRow, d);
    if (std::abs(dc) < std::abs(end.col - fromCol))
        return s_.inCapture == 0;
    return end + d == Cell{toCol, toRow} && ownerOf(s_.pieceAt(end.col, end.row)) == opponent;
}

bool OwnRules::isValidContinuation(int fromCol, int fromRow, int toCol, int toRow) const {
    const std::uint8_t p = pieceThatCouldMove(fromCol, fromRow, toCol, toRow);
    if (p == pcEmpty)
        return false;
    if (p == s_.currentPlayer && (std::abs(toCol - fromCol) != 2 || std::abs(toRow - fromRow) != 2))
        return false;
    // For a king nothing but the truncated halfway square is looked at.
    return ownerOf(s_.pieceAt((fromCol + toCol) / 2, (fromRow + toRow) / 2)) ==
           opponentOf(s_.currentPlayer);
}

} // namespace tolmira
