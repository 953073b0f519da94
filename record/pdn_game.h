// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/rule_set.h"
#include "record/game_record.h"
#include "record/time_control.h"
#include "rules/saved_game.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tolmira {

// A game as a PDN file gives it: the moves with the position they start from, the last
// position, and the kinds its player tags name.
struct PdnGame {
    GameRecord record;
    // After the last move; the kinds come from the White and Black tags.
    SavedGame final;
    // The rules the moves were replayed under.
    board::RuleSet rules = board::RuleSet::Tolmira;
    // The White and Black tags as written, empty when missing.
    std::string white, black;
    // The Event, Date, Site and Round tags as written, empty when missing.
    std::string event, date, site, round;
    // The result as written: the Result tag, else the result that ends the moves; empty
    // when neither is there.
    std::string result;
    // The file's comments on one line each: those before the first move, and those after
    // each move of the record by its index.
    std::string comment;
    std::map<std::size_t, std::string> comments;
    // The TimeControl tag's control; nothing without one, or one that does not read. The
    // moves' clock comments are in the record, out of `comments`.
    std::optional<TimeControl> timeControl;
};

// How a game ended, as a PDN result says.
enum class PdnOutcome : std::uint8_t { none, whiteWon, blackWon, drawn };
// The outcome of a written result: "2-0" and "1-0" White's win, "0-2" and "0-1" Black's,
// "1-1" and "1/2-1/2" a draw; none for "*" and anything else.
PdnOutcome outcomeOfResult(std::string_view result);

// The Rules tag's value for a rule set: "Tolmira" or "Russian".
std::string_view rulesTag(board::RuleSet rules);
// The rule set a Rules tag names, in any case; nothing for any other value.
std::optional<board::RuleSet> rulesOfTag(std::string_view value);

// The player tag of a side: "Компьютер" for a computer side, else "Игрок N".
std::string playerTag(int player, int kind);
// Whether a player tag names the computer: "Компьютер", or "Computer" as the English
// window writes it, alone or with its level in brackets after it.
bool namesComputer(std::string_view tag);

} // namespace tolmira
