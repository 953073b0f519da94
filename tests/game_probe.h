// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/game.h"
#include "rules/mark_table.h"

namespace tolmira::test {

// What a test reaches in a Game past its commands, through the game's scratch rules: the
// state, to set up a position or a situation no sequence of commands reaches quickly, and
// marks put straight into a slot.
class GameProbe {
public:
    static GameState& state(Game& game) { return game.scratchRules().state(); }
    static void putMark(Game& game, int slot, int col, int row, std::uint8_t kind,
                        std::int32_t step) {
        tolmira::putMark(state(game), game.view(), slot, col, row, kind, step, false);
    }
};

// The writable state of `game`, for setting up tests.
inline GameState& stateOf(Game& game) {
    return GameProbe::state(game);
}

} // namespace tolmira::test
