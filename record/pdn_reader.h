// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/rule_set.h"
#include "record/pdn_game.h"
#include "rules/file_access.h"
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
//
// The moves are replayed under `rules` when given, else under those the Rules tag names
// ("Tolmira" or "Russian", in any case). A file without one is of the official rules,
// unless they refuse a move and the game's own rules allow every move: then it is of those.
// The messages count lines from `firstLine`, the line of its file the text starts on.
PdnReadResult readPdn(std::string_view text, const std::string& fileName,
                      std::optional<board::RuleSet> rules = std::nullopt, int firstLine = 1);

// Reads a PDN file of at most pdnMaxSize bytes as readPdn does; changes nothing anywhere.
PdnReadResult loadPdn(const std::string& fileName,
                      std::optional<board::RuleSet> rules = std::nullopt);

// Why a PDN file was not read, as loadPdn says it, from what opening it found: `error` is
// the errno of a file that could not be opened or read.
FileError pdnFileError(FileRead::Outcome outcome, int error, const std::string& fileName);

} // namespace tolmira
