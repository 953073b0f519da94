// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/pdn_game.h"

#include "rules/pieces.h"

#include <algorithm>
#include <cctype>

namespace tolmira {

std::string playerTag(int player, int kind) {
    return kind == pkComputer ? "Компьютер" : "Игрок " + std::to_string(player);
}

std::string_view rulesTag(board::RuleSet rules) {
    return rules == board::RuleSet::Russian ? "Russian" : "Tolmira";
}

std::optional<board::RuleSet> rulesOfTag(std::string_view value) {
    for (const board::RuleSet rules : {board::RuleSet::Tolmira, board::RuleSet::Russian}) {
        const std::string_view name = rulesTag(rules);
        if (value.size() == name.size() &&
            std::equal(value.begin(), value.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return rules;
    }
    return std::nullopt;
}

} // namespace tolmira
