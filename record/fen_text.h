// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/position_text.h"

#include <optional>
#include <string>
#include <string_view>

namespace tolmira {

// A position text in the form the position reader takes, from the form a FEN tag may
// have: spaces and a closing dot dropped, a king's "k" made "K", fields after the pieces
// (":H0:F1") dropped, numbered squares and ranges of them ("K5", "21-32") written out as
// a1..h8. Nothing when a number is out of range.
std::optional<std::string> normalizedFen(std::string_view fen);

// A position written either way, "W:Wa1,c1:Bb8" or "W:W21,22:B1,K5"; nothing, with
// `error` naming the part at fault, when it is no position.
std::optional<TextPosition> readFenText(std::string_view text, PositionTextError& error);

} // namespace tolmira
