#pragma once

#include "computer/turn_state.h"

#include <vector>

namespace tolmira {

class Game;

// Plays one computer move for the side to move the way a computer turn does (choose,
// carry out each step, hand the turn on) but without the pause, and without starting the
// next side's play. Returns false, having changed nothing, when the side has no move.
// The game must have an external turn driver set.
bool playOneComputerMove(Game& game, std::vector<TPathStep>* path = nullptr);

} // namespace tolmira
