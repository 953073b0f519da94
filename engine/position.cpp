// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/position.h"

#include "rules/pieces.h"

#include <cassert>

namespace tolmira::engine {

namespace {

HashKeys makeKeys() {
    // splitmix64: fixed keys, so hashes and with them searches repeat from run to run.
    std::uint64_t state = 0x5eed7a11c0ffee01ull;
    auto next = [&state] {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    };
    HashKeys k;
    for (auto& side : k.piece)
        for (auto& kind : side)
            for (auto& key : kind)
                key = next();
    k.secondToMove = next();
    return k;
}

} // namespace

const HashKeys& hashKeys() {
    static const HashKeys keys = makeKeys();
    return keys;
}

void Position::rehash() {
    const HashKeys& k = hashKeys();
    hash = side ? k.secondToMove : 0;
    for (int who = 0; who < 2; ++who)
        for (Bits b = pieces[who]; b; b &= b - 1) {
            const int sq = std::countr_zero(b);
            hash ^= k.piece[who][(kings & bit(sq)) ? 1 : 0][sq];
        }
}

bool Position::isValid() const {
    Position fresh = *this;
    fresh.rehash();
    return (pieces[0] & pieces[1]) == 0 && (kings & ~occupied()) == 0 && (side == 0 || side == 1) &&
           fresh.hash == hash;
}

Position Position::start() {
    Position p;
    p.pieces[0] = 0x00000FFFu; // rows 0..2
    p.pieces[1] = 0xFFF00000u; // rows 5..7
    p.rehash();
    return p;
}

std::optional<Position> Position::fromBoard(const std::array<std::uint8_t, 81>& board, int player) {
    if (player != 1 && player != 2)
        return std::nullopt;
    Position p;
    p.side = player - 1;
    for (int row = 0; row < 9; ++row)
        for (int col = 1; col <= 9; ++col) {
            const std::uint8_t code = board[row * 9 + col - 1];
            if (code == pcEmpty)
                continue;
            if (code > pcKing2 || !onBoard(col, row) || (col - row) % 2 == 0)
                return std::nullopt;
            const int sq = squareOf(col, row);
            p.pieces[ownerOf(code) - 1] |= bit(sq);
            if (isKing(code))
                p.kings |= bit(sq);
        }
    p.rehash();
    assert(p.isValid());
    return p;
}

std::array<std::uint8_t, 81> Position::toBoard() const {
    std::array<std::uint8_t, 81> board{};
    for (int who = 0; who < 2; ++who)
        for (Bits b = pieces[who]; b; b &= b - 1) {
            const int sq = std::countr_zero(b);
            const int code = who + 1 + ((kings & bit(sq)) ? 2 : 0);
            board[rowOf(sq) * 9 + colOf(sq) - 1] = std::uint8_t(code);
        }
    return board;
}

} // namespace tolmira::engine
