// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/analysis.h"

#include "board/notation.h"
#include "engine/levels.h"

#include <chrono>

namespace tolmira::engine {

namespace {

// The view `found` gives of `position`, its line read from the searcher's table.
Analysis viewOf(const Searcher& searcher, const board::Position& position, board::RuleSet rules,
                const SearchResult& found, std::chrono::steady_clock::time_point started) {
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
    Analysis a;
    a.hasMove = found.hasMove;
    a.score = position.side == 0 ? found.score : -found.score;
    a.depth = found.depth;
    a.nodes = found.nodes;
    a.stopped = found.stopped;
    if (spent.count() > 0)
        a.nodesPerSecond = std::uint64_t(double(found.nodes) / spent.count());
    if (!found.hasMove)
        return a;

    // The table's line continues the move the search settled on; when an unfinished
    // iteration chose another, that move leads and the table goes on after it.
    a.line.push_back(found.move);
    std::vector<board::Move> stored = searcher.principalVariation(position);
    if (!stored.empty() && stored.front() == found.move) {
        a.line = std::move(stored);
    } else {
        std::vector<board::Move> rest =
            searcher.principalVariation(board::makeMove(position, found.move, rules), maxPly - 1);
        a.line.insert(a.line.end(), rest.begin(), rest.end());
    }
    return a;
}

SearchLimits limitsOf(const AnalysisBudget& budget) {
    SearchLimits limits;
    if (budget.depth > 0)
        limits.depth = budget.depth;
    limits.nodes = budget.nodes;
    limits.throughSingleMove = budget.throughSingleMove;
    limits.sameTable = budget.keepTable;
    return limits;
}

} // namespace

Analysis analyzePosition(Searcher& searcher, const board::Position& position, board::RuleSet rules,
                         const AnalysisBudget& budget, const std::atomic<bool>* stop,
                         const std::vector<std::uint64_t>& earlier,
                         const std::function<void(const Analysis&)>& finishedDepth) {
    SearchLimits limits = limitsOf(budget);
    if (budget.counters)
        useGameKnowledge(limits, rules, *budget.counters);
    const auto started = std::chrono::steady_clock::now();
    std::function<void(const SearchResult&)> eachDepth;
    if (finishedDepth)
        eachDepth = [&](const SearchResult& soFar) {
            finishedDepth(viewOf(searcher, position, rules, soFar, started));
        };
    const SearchResult found = searcher.search(position, earlier, limits, stop, rules, eachDepth);
    return viewOf(searcher, position, rules, found, started);
}

Analysis analyzeMove(Searcher& searcher, const board::Position& position, board::RuleSet rules,
                     const AnalysisBudget& budget, const board::Move& move,
                     const std::atomic<bool>* stop, const std::vector<std::uint64_t>& earlier) {
    SearchLimits limits = limitsOf(budget);
    limits.rootMoves = {move};
    limits.sameTable = true;
    const auto started = std::chrono::steady_clock::now();
    const SearchResult found = searcher.search(position, earlier, limits, stop, rules);
    return viewOf(searcher, position, rules, found, started);
}

std::string scoreText(int score) {
    if (isForcedEnd(score))
        return score > 0 ? "+win" : "-win";
    const int tenths = ((score < 0 ? -score : score) + 5) / 10;
    if (tenths == 0)
        return "0.0";
    return (score < 0 ? "-" : "+") + std::to_string(tenths / 10) + "." +
           std::to_string(tenths % 10);
}

std::string lineText(const std::vector<board::Move>& line, board::SquareNaming naming) {
    std::string text;
    for (const board::Move& m : line) {
        if (!text.empty())
            text += ' ';
        text += board::moveText(m, naming);
    }
    return text;
}

} // namespace tolmira::engine
