#pragma once

#include "rules/game_state.h"

#include <string>

namespace tolmira {

// What must hold of any position between moves: codes 0..4, pieces only on playing
// squares (Col - Row odd, nothing in column 9 or row 8), at most 12 pieces a side, each
// side's score equal to the pieces it has taken, and no man left on the row where it
// should have been crowned. Returns what is wrong, or an empty text.
std::string positionFault(const GameState& s);

// The board as eight lines of text, row 0 first: '.' a playing square, ' ' a light
// square, 'w'/'b' men of player 1/2, 'W'/'B' kings. For messages about a broken position.
std::string boardPicture(const GameState& s);

} // namespace tolmira
