// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/pdn_game.h"
#include "rules/game_file.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolmira {

constexpr std::size_t pdnMaxSize = 1024 * 1024;

struct PdnReadResult {
    std::optional<PdnGame> game;
    FileError error; // meaningful only when `game` is empty
};

// Reads the first game of a PDN text and replays every move through the rules. A move
// may be written with "-", ":" or "x", with every square or only the first and last of a
// capture, in algebraic or 1..32 numbered squares, with marks and NAGs after it. A capture
// given by its ends must have exactly one sequence between them. `fileName` only goes
// into the messages.
PdnReadResult readPdn(std::string_view text, const std::string& fileName);

// Reads a PDN file of at most pdnMaxSize bytes; changes nothing anywhere.
PdnReadResult loadPdn(const std::string& fileName);

} // namespace tolmira
