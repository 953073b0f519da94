// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/rule_set.h"
#include "record/game_record.h"

#include <string>

namespace tolmira {

// A move in the board's own labels (board::Square::label): "F1-E2", a capture "E4:C2:A4".
std::string boardMoveText(const RecordedMove& move);

// A move in algebraic squares (board::Square::name): "c3-d4", a capture "c3:e5:c7".
std::string algebraicMoveText(const RecordedMove& move);

// A move as the rules it was played under write it: the board's labels for the game's own
// rules, algebraic squares for the official ones.
std::string recordedMoveText(const RecordedMove& move, board::RuleSet rules);

} // namespace tolmira
