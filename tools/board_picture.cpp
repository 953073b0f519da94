// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/board_picture.h"

namespace tolmira {

std::string boardPicture(const GameState& s) {
    static constexpr char symbols[] = ".wbWB";
    std::string out;
    for (int row = 0; row <= 7; ++row) {
        for (int col = 1; col <= 8; ++col) {
            const std::uint8_t p = s.at(col, row);
            out += p <= pcKing2 ? ((col - row) % 2 != 0 || p ? symbols[p] : ' ') : '?';
        }
        out += '\n';
    }
    return out;
}

} // namespace tolmira
