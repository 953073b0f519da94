// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/rule_set.h"

#include <cstdint>
#include <ostream>

namespace tolmira {

struct SelfplayOptions {
    long games = 0;
    std::uint64_t seed = 1;
    long maxMoves = 500;  // a game still going after this many moves is stopped
    long randomPlies = 6; // random moves from the start position before the computer plays
    board::RuleSet rules = board::RuleSet::Tolmira;
};

// Plays games between two computer sides and checks the position after every move.
// Returns 0 when every game kept every rule, 3 at the first broken one (reported on
// `err` with enough to replay it).
int runSelfplay(const SelfplayOptions& options, std::ostream& out, std::ostream& err);

} // namespace tolmira
