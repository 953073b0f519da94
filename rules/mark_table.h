// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/game_state.h"
#include "rules/game_view.h"

#include <cstdint>

namespace tolmira {

// The mark table of a state, drawn through the view only with `redraw`.

// Writes one mark into `slot`; a slot past the table is not stored.
void putMark(GameState& s, GameView& view, int slot, int col, int row, std::uint8_t kind,
             std::int32_t step, bool redraw);
void clearMarks(GameState& s, GameView& view, MarkKinds kinds, bool redraw);
// Drops every mark but the movable pieces' and the hint path's; returns the slot after
// the last one kept, where a piece's targets go.
int dropTargetMarks(GameState& s);

} // namespace tolmira
