// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/position_setup.h"

#include "board/move_generator.h"
#include "rules/board_position.h"
#include "rules/texts.h"

namespace tolmira {

const char* setUpProblem(const BoardBytes& board, int player, board::RuleSet rules) {
    int pieces[3] = {0, 0, 0};
    const char* lastRow = nullptr;
    for (int row = 0; row <= 7; ++row)
        for (int col = 1; col <= 8; ++col) {
            const std::uint8_t code = board[boardByte(col, row)];
            if (code == pcEmpty)
                continue;
            ++pieces[ownerOf(code)];
            if (!lastRow && crownedCode(code, row) != code)
                lastRow =
                    code == pcMan1 ? texts::setUpWhiteManOnLastRow : texts::setUpBlackManOnLastRow;
        }
    if (pieces[1] > 12)
        return texts::setUpTooManyWhite;
    if (pieces[2] > 12)
        return texts::setUpTooManyBlack;
    if (lastRow)
        return lastRow;
    if (pieces[1] == 0)
        return texts::setUpNoWhite;
    if (pieces[2] == 0)
        return texts::setUpNoBlack;
    const std::optional<board::Position> p = boardPosition(board, player);
    if (!p || !board::hasMove(*p, rules))
        return texts::setUpNoMove;
    return nullptr;
}

} // namespace tolmira
