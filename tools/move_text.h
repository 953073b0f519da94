// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "computer/turn_state.h"

#include <string>
#include <vector>

namespace tolmira {

// A move as the command-line tool prints it: the player's number, then the squares of
// the path as col,row ("1 3,2 4,3"). `path` must not be empty.
std::string moveText(int player, const std::vector<PathStep>& path);

} // namespace tolmira
