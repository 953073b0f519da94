// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/game_state.h"

#include <string>

namespace tolmira {

// The board as eight lines of text, row 0 first: '.' a playing square, ' ' a light
// square, 'w'/'b' men of player 1/2, 'W'/'B' kings. For messages about a broken position.
std::string boardPicture(const GameState& s);

} // namespace tolmira
