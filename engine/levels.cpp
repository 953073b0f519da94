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
    using namespace std::chrono_literals;
    static const std::array<SearchLimits, levelCount> own{
        SearchLimits{}, SearchLimits{.depth = 4, .nodes = 4000}, SearchLimits{.nodes = 200000},
        SearchLimits{.nodes = 4000000, .time = 1800ms}};
    // Under the official rules a game is drawn more easily, so the levels stand further
    // apart: each beats the one below by a clear margin, and the top level still answers
    // within a second.
    static const std::array<SearchLimits, levelCount> official{
        SearchLimits{}, SearchLimits{.depth = 3, .nodes = 1500}, SearchLimits{.nodes = 25000},
        SearchLimits{.nodes = 2000000, .time = 900ms}};
    const auto& limits = rules == board::RuleSet::Russian ? official : own;
    // Any other level gets the top level's budget, as it always has.
    return level == 1 || level == 2 ? limits[std::size_t(level)] : limits[levelCount - 1];
}

SearchLimits timedLimits(int level, board::RuleSet rules, const MoveBudget& budget) {
    SearchLimits limits;
    if (level == 1 || level == 2)
        limits = levelLimits(level, rules);
    limits.time = budget.limit;
    limits.target = budget.target;
    return limits;
}

void useGameKnowledge(SearchLimits& limits, board::RuleSet rules,
                      const board::DrawCounters& counters) {
    if (rules != board::RuleSet::Russian)
        return;
    limits.counters = counters;
    limits.aspiration = true;
    limits.deeperReductions = true;
    limits.keepsDeeper = true;
}

SearchResult chooseMove(Searcher& searcher, const board::Position& position,
                        const std::vector<std::uint64_t>& earlier, int level,
                        const std::atomic<bool>* stop, board::RuleSet rules) {
    return searcher.search(position, earlier, levelLimits(level, rules), stop, rules);
}

} // namespace tolmira::engine
