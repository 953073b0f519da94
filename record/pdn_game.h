// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/rule_set.h"
#include "record/game_record.h"
#include "rules/saved_game.h"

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
};

// The Rules tag's value for a rule set: "Tolmira" or "Russian".
std::string_view rulesTag(board::RuleSet rules);
// The rule set a Rules tag names, in any case; nothing for any other value.
std::optional<board::RuleSet> rulesOfTag(std::string_view value);

// The player tag of a side: "Компьютер" for a computer side, else "Игрок N".
std::string playerTag(int player, int kind);

} // namespace tolmira
