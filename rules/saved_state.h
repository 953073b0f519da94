// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/game_state.h"
#include "rules/saved_game.h"

namespace tolmira {

// The one mapping between a saved game and the game state, field by field.

// Puts the saved turn into the state: board, pointer cell, side to move, capture in
// progress, scores and selection. The player kinds are left to the caller, which decides
// whether they become the chosen kinds, the active ones or both.
void placeSavedTurn(GameState& s, const SavedGame& saved);

// The state as a saved game, with the chosen player kinds.
SavedGame savedFromState(const GameState& s);

} // namespace tolmira
