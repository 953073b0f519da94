// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/game_state.h"

namespace tolmira {

// Sets out twelve men a side on the squares where col - row is odd, row 0 taking columns 1, 3, 5
// and 7, and looks up the mark slot of a square.
void GameState::setStartPosition() {
    clearBoard();
    for (int row = 0; row <= 7; ++row) {
        if (row >= 3 && row <= 4)
            continue;
        const std::uint8_t man = row < 3 ? pcMan1 : pcMan2;
        for (int col = 1; col <= 8; ++col)
            if ((col - row) % 2 != 0)
                at(col, row) = man;
    }
}

int GameState::markAt(int col, int row) const {
    for (int i = 1; i <= markSlots; ++i)
        if (marks[i].used && marks[i].col == col && marks[i].row == row)
            return i;
    return 0;
}

} // namespace tolmira
