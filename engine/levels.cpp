// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/levels.h"

#include "rules/texts.h"

#include <array>

// The levels' names belong with the levels; they are marked and translated as the rules'
// texts are.
namespace tolmira::texts {

constexpr const char* level0 = TOLMIRA_TEXT("Новичок");
constexpr const char* level1 = TOLMIRA_TEXT("Любитель");
constexpr const char* level2 = TOLMIRA_TEXT("Мастер");
constexpr const char* level3 = TOLMIRA_TEXT("Гроссмейстер");
constexpr std::array levelNames{level0, level1, level2, level3};

} // namespace tolmira::texts

namespace tolmira::engine {

const char* levelName(int level) {
    static_assert(texts::levelNames.size() == levelCount);
    return level >= 0 && level < levelCount ? texts::levelNames[level] : "";
}

SearchLimits levelLimits(int level, board::RuleSet rules) {
    // Node budgets rather than clocks keep a level's play the same on a busy machine; the
    // clock of the top level only guards the player's wait.
    SearchLimits limits;
    if (rules == board::RuleSet::Russian) {
        // Under the official rules a game is drawn more easily, so the levels stand further
        // apart: each beats the one below by a clear margin, and the top level still
        // answers within a second.
        switch (level) {
        case 1:
            limits.depth = 3;
            limits.nodes = 1500;
            break;
        case 2:
            limits.nodes = 25000;
            break;
        default:
            limits.nodes = 2000000;
            limits.time = std::chrono::milliseconds(900);
            break;
        }
        return limits;
    }
    switch (level) {
    case 1:
        limits.depth = 4;
        limits.nodes = 4000;
        break;
    case 2:
        limits.nodes = 200000;
        break;
    default:
        limits.nodes = 4000000;
        limits.time = std::chrono::milliseconds(1800);
        break;
    }
    return limits;
}

SearchResult chooseMove(Searcher& searcher, const board::Position& position,
                        const std::vector<std::uint64_t>& earlier, int level,
                        const std::atomic<bool>* stop, board::RuleSet rules) {
    return searcher.search(position, earlier, levelLimits(level, rules), stop, rules);
}

} // namespace tolmira::engine
