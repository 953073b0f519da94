// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/rule_set.h"
#include "rules/pieces.h"

namespace tolmira {

// Why a position set up by hand cannot be played under `rules` with `player` to move, as
// one sentence of the core's texts; null when it can. Only pieces on the playing squares
// are looked at: the editor puts nothing anywhere else.
const char* setUpProblem(const BoardBytes& board, int player, board::RuleSet rules);

} // namespace tolmira
