// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/rule_set.h"
#include "record/game_record.h"
#include "record/pdn_reader.h"
#include "record/time_control.h"
#include "rules/game_file.h"
#include "rules/saved_game.h"

#include <optional>
#include <string>
#include <string_view>

namespace tolmira {

// A game as Load reads it from a file: the position to play on and, for a PDN game, the
// moves that led there and the rules they were replayed under (a game file holds none).
struct GameFromFile {
    SavedGame position;
    std::optional<GameRecord> record;
    std::optional<board::RuleSet> rules = std::nullopt;
    // A PDN game's White and Black tags as written; empty when missing or for a game file.
    std::string white = {};
    std::string black = {};
    // A PDN game stands at its last position: a side's only move there waits for its turn
    // like any other, so that loading adds nothing to the file's moves.
    bool playsOnlyMove = true;
    // A PDN game's Event and Date tags and its result as written; empty when missing or
    // for a game file.
    std::string event = {};
    std::string date = {};
    std::string result = {};
    // The clock the game is played on from here, its times those the record keeps after
    // the last move (else the control's whole time); nothing for a game without a clock.
    std::optional<TimeControl> timeControl = std::nullopt;
};

struct GameFileRead {
    std::optional<GameFromFile> game;
    FileError error; // meaningful only when `game` is empty
};

// Whether a file name asks for the PDN format: the extension of its last name is "pdn" in
// any case.
bool isPdnName(std::string_view fileName);

// A PDN game as Load takes it, or why it cannot be read.
GameFileRead gameFromPdn(PdnReadResult read);

// Reads a game in the format its file's name asks for, a PDN game or else a game file;
// changes nothing anywhere. A PDN game is replayed under `rules` when given, else as
// readPdn decides.
GameFileRead readGameFile(const std::string& fileName,
                          std::optional<board::RuleSet> rules = std::nullopt);

// Writes a PDN text to a file as a whole or not at all. Its message names the file as
// given, in full.
std::optional<FileError> writePdnFile(const std::string& fileName, const std::string& text);

// Today's date as PDN writes it, "YYYY.MM.DD".
std::string pdnDate();

} // namespace tolmira
