// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/move_generator.h"
#include "board/square.h"
#include "rules/computer_side.h"
#include "rules/pieces.h"

#include <optional>
#include <vector>

namespace tolmira {

// The game's board bytes with `player` (1 or 2) to move as a position of the move
// generator; nothing when a piece code is unknown or stands off the playing squares.
std::optional<board::Position> boardPosition(const BoardBytes& board, int player);
// The board bytes of a position.
BoardBytes boardBytes(const board::Position& position);

// A move as the turn flow plays it: one step per landing, square to square.
std::vector<PathStep> movePath(const board::Move& move);
// The squares a path passes: its start, then the end of each step.
std::vector<board::Square> pathSquares(const std::vector<PathStep>& path);

} // namespace tolmira
