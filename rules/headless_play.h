// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/computer_side.h"

#include <vector>

namespace tolmira {

class Game;

// Plays one computer move for the side to move the way a computer turn does (the game's
// computer player chooses, each step is carried out, the turn is handed on) but without
// the pause, and without starting the next side's play. Returns false, having changed
// nothing but the computer's scratch marks, when the side has no move. The game must
// have an external turn driver set.
bool playOneComputerMove(Game& game, std::vector<PathStep>* path = nullptr);

} // namespace tolmira
