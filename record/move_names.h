// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/game_record.h"

#include <string>

namespace tolmira {

// A square as the board's own labels name it: the row's letter, then the column's digit
// ("F1" is column 1, row 2).
std::string boardLabel(std::uint8_t square);
// A move in those labels: "F1-E2", a capture "E4:C2:A4".
std::string boardMoveText(const RecordedMove& move);

// A square in algebraic form: file a..h for columns 1..8, rank 1..8 for rows 0..7.
std::string algebraicSquare(std::uint8_t square);
// A move in algebraic form: "c3-d4", a capture "c3:e5:c7".
std::string algebraicMoveText(const RecordedMove& move);

} // namespace tolmira
