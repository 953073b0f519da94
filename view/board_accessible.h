// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/game_state.h"

#include <QString>

namespace tolmira::view {

// What stands on a square, in words ("белая шашка"), and what its mark offers.
QString squareContent(const GameState& s, int col, int row);
QString squareDescription(const GameState& s, int col, int row);

// Lets screen readers see the board grid as an 8 by 8 table of squares. Call once, with
// the application object in place.
void installBoardAccessibility();

} // namespace tolmira::view
