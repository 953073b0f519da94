// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/turn_rules.h"

#include "rules/generated_turn.h"
#include "rules/own_turn.h"

namespace tolmira {

// The one place that knows which rules each rule set's turn follows.
std::unique_ptr<TurnRules> makeTurnRules(board::RuleSet rules, GameState& s, GameView& view,
                                         TurnHost& host) {
    if (rules == board::RuleSet::Tolmira)
        return std::make_unique<OwnTurn>(s, view, host);
    return std::make_unique<GeneratedTurn>(rules, s, view, host);
}

} // namespace tolmira
