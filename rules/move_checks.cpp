#include "rules/game.h"

#include <cstdlib>

namespace tolmira {

namespace {

// King directions D1..D4 as (column step, row step).
constexpr int kingDirs[4][2] = {{+1, +1}, {-1, -1}, {+1, -1}, {-1, +1}};
// Short jumps as (column step, row step) of the landing.
constexpr int jumps[4][2] = {{+2, +2}, {-2, +2}, {+2, -2}, {-2, -2}};

int sign(int v) {
    return v > 0 ? 1 : -1;
}

} // namespace

bool Game::CanStep(int col, int row) {
    if (!onBoard(col, row))
        return false;
    const std::uint8_t p = s_.at(col, row);
    const int me = s_.CurPlayer;
    if (p != me && p != me + 2)
        return false;
    s_.StepCount = 0;
    if (p == me) {
        const int f = me == 1 ? 1 : -1;
        for (int dc : {+1, -1}) {
            const int c = col + dc;
            const int r = row + f;
            if (onBoard(c, r) && s_.at(c, r) == pcEmpty) {
                ++s_.StepCount;
                s_.LastCol = c;
                s_.LastRow = r;
            }
        }
    } else {
        for (const auto& d : kingDirs) {
            for (int c = col + d[0], r = row + d[1]; onBoard(c, r) && s_.at(c, r) == pcEmpty;
                 c += d[0], r += d[1]) {
                ++s_.StepCount;
                s_.LastCol = c;
                s_.LastRow = r;
            }
        }
    }
    return s_.StepCount > 0;
}

bool Game::CanCapture(int col, int row) {
    if (!onBoard(col, row))
        return false;
    const std::uint8_t p = s_.at(col, row);
    const int me = s_.CurPlayer;
    if (p != me && p != me + 2)
        return false;
    const int opponent = 3 - me;
    s_.CaptureCount = 0;
    if (p == me || s_.InCapture == 1) {
        for (const auto& j : jumps) {
            const int c = col + j[0];
            const int r = row + j[1];
            if (onBoard(c, r) && s_.at(c, r) == pcEmpty &&
                OwnerOf(s_.at(col + j[0] / 2, row + j[1] / 2)) == opponent) {
                ++s_.CaptureCount;
                s_.LastCol = c;
                s_.LastRow = r;
            }
        }
    } else {
        for (const auto& d : kingDirs) {
            int c = col + d[0];
            int r = row + d[1];
            while (onBoard(c, r) && s_.at(c, r) == pcEmpty) {
                c += d[0];
                r += d[1];
            }
            const int lc = c + d[0];
            const int lr = r + d[1];
            if (onBoard(lc, lr) && s_.at(lc, lr) == pcEmpty && OwnerOf(s_.at(c, r)) == opponent) {
                ++s_.CaptureCount;
                s_.LastCol = lc;
                s_.LastRow = lr;
            }
        }
    }
    return s_.CaptureCount > 0;
}

bool Game::IsValidMove(int fromCol, int fromRow, int toCol, int toRow) const {
    if (toCol == fromCol || toRow == fromRow)
        return false;
    if (!onBoard(toCol, toRow))
        return false;
    const std::uint8_t p = s_.pieceAt(fromCol, fromRow);
    if (p == pcEmpty)
        return false;
    if (s_.at(toCol, toRow) != pcEmpty)
        return false;
    const int opponent = 3 - s_.CurPlayer;
    const int dc = toCol - fromCol;
    const int dr = toRow - fromRow;
    if (p == s_.CurPlayer) {
        const int f = s_.CurPlayer == 1 ? 1 : -1;
        if (s_.InCapture == 0 && std::abs(dc) == 1 && dr == f)
            return true;
        if (std::abs(dc) == 2 && std::abs(dr) == 2)
            return OwnerOf(s_.pieceAt((fromCol + toCol) / 2, (fromRow + toRow) / 2)) == opponent;
        return false;
    }
    if (std::abs(dc) != std::abs(dr))
        return false;
    const int sc = sign(dc);
    const int sr = sign(dr);
    int c = fromCol + sc;
    int r = fromRow + sr;
    while (onBoard(c, r) && s_.at(c, r) == pcEmpty && !(c == toCol && r == toRow)) {
        c += sc;
        r += sr;
    }
    if (c == toCol && r == toRow)
        return s_.InCapture == 0;
    return c == toCol - sc && r == toRow - sr && OwnerOf(s_.pieceAt(c, r)) == opponent;
}

bool Game::IsValidContinuation(int fromCol, int fromRow, int toCol, int toRow) const {
    if (toCol == fromCol || toRow == fromRow)
        return false;
    if (!onBoard(toCol, toRow))
        return false;
    const std::uint8_t p = s_.pieceAt(fromCol, fromRow);
    if (p == pcEmpty)
        return false;
    if (s_.at(toCol, toRow) != pcEmpty)
        return false;
    const int opponent = 3 - s_.CurPlayer;
    if (p == s_.CurPlayer) {
        if (std::abs(toCol - fromCol) != 2 || std::abs(toRow - fromRow) != 2)
            return false;
    }
    // For a king nothing but the truncated halfway square is looked at.
    return OwnerOf(s_.pieceAt((fromCol + toCol) / 2, (fromRow + toRow) / 2)) == opponent;
}

} // namespace tolmira
