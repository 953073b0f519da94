// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/pdn_game.h"

#include "rules/pieces.h"

#include <algorithm>
#include <cctype>

namespace tolmira {

std::string playerTag(int player, int kind) {
    return kind == pkComputer ? "Компьютер" : "Игрок " + std::to_string(player);
}

bool namesComputer(std::string_view tag) {
    for (const std::string_view name : {"Компьютер", "Computer"}) {
        if (tag == name)
            return true;
        // With its level, as the player's archive names it: "Компьютер (Мастер)".
        const std::string_view rest = tag.substr(std::min(tag.size(), name.size()));
        if (tag.starts_with(name) && rest.starts_with(" (") && rest.ends_with(')'))
            return true;
    }
    return false;
}

PdnOutcome outcomeOfResult(std::string_view result) {
    if (result == "2-0" || result == "1-0")
        return PdnOutcome::whiteWon;
    if (result == "0-2" || result == "0-1")
        return PdnOutcome::blackWon;
    if (result == "1-1" || result == "1/2-1/2")
        return PdnOutcome::drawn;
    return PdnOutcome::none;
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
