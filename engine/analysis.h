// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/draw_rules.h"
#include "board/notation.h"
#include "engine/search.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tolmira::engine {

// What the study of one position may spend. With neither given, it goes on until stopped.
struct AnalysisBudget {
    int depth = 0;           // the deepest iteration; 0 for the searcher's own bound
    std::uint64_t nodes = 0; // about this many nodes; 0 for no limit
    // A position with one move is studied for its score too, not only given its move.
    bool throughSingleMove = false;
    // Goes on with the table the searcher's last study left, under the same rules: what it
    // found of the positions around stays.
    bool keepTable = false;
    // The draw rules' counts at the position, where its game is known: under the official
    // rules the search then counts them along its lines and searches as the levels play.
    std::optional<board::DrawCounters> counters{};
};

// The engine's view of one position.
struct Analysis {
    // False when the side to move has no move: it has lost, and the line is empty.
    bool hasMove = false;
    // From White's side (player 1) in hundredths of a man. Beyond ±winBound it is a forced
    // win (+) or loss (-) for White, pliesToEnd() plies away.
    int score = 0;
    // The best line from the position, each move legal after the ones before it; it starts
    // with the move the search would play.
    std::vector<board::Move> line;
    int depth = 0; // of the last finished iteration; 0 when none finished
    std::uint64_t nodes = 0;
    std::uint64_t nodesPerSecond = 0;
    bool stopped = false; // by the stop flag
};

// Searches `position` under `rules` within `budget`, as the levels do for play. `earlier`
// holds the hashes of the game's positions before it that can come back, oldest first.
// The search polls `stop` every thousand nodes or so, well under a millisecond, and then
// returns what its finished iterations found. The searcher's table allocation is the
// costly part of a start, so a caller that restarts often keeps one searcher.
// `finishedDepth`, when given, is told the view after each iteration the search finishes,
// on the caller's thread, while the search goes on deeper.
Analysis analyzePosition(Searcher& searcher, const board::Position& position, board::RuleSet rules,
                         const AnalysisBudget& budget, const std::atomic<bool>* stop = nullptr,
                         const std::vector<std::uint64_t>& earlier = {},
                         const std::function<void(const Analysis&)>& finishedDepth = {});

// The view of `position` when `move` is played there: its score and a line that starts with
// it, searched within `budget` on the table the searcher's last search left, which must
// have been of `position` with the same `earlier`. The move played is so looked at as the
// best one was.
Analysis analyzeMove(Searcher& searcher, const board::Position& position, board::RuleSet rules,
                     const AnalysisBudget& budget, const board::Move& move,
                     const std::atomic<bool>* stop = nullptr,
                     const std::vector<std::uint64_t>& earlier = {});

// Whether a study under `rules` searches a position with one move for its score. Under the
// official rules, with captures compulsory, such positions are common along forced lines;
// the own rules keep the instant answer their studies have always given.
constexpr bool studiesSingleMoves(board::RuleSet rules) {
    return rules == board::RuleSet::Russian;
}

// Whether a score is a forced win or loss rather than a judgement of the position.
constexpr bool isForcedEnd(int score) {
    return score > winBound || score < -winBound;
}
// How many plies away a forced win or loss ends the game.
constexpr int pliesToEnd(int score) {
    return winScore - (score < 0 ? -score : score);
}

// A score from White's side as the player reads it: in men with one decimal and its sign
// ("+1.3", "-0.4", "0.0"), or "+win" / "-win" for a forced end.
std::string scoreText(int score);

// Moves in algebraic squares separated by spaces: "c3-d4 f6-e5"; or in the board's own
// labels: "F1-E2 C2-D3".
std::string lineText(const std::vector<board::Move>& line,
                     board::SquareNaming naming = board::SquareNaming::Algebraic);

} // namespace tolmira::engine
