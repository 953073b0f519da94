// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/rule_set.h"
#include "engine/analysis.h"
#include "record/game_record.h"
#include "record/pdn_writer.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tolmira {

// The marks of a reviewed move, with the NAG each is written as.
enum class MoveMark : std::uint8_t {
    none,
    mistake, // "?", $2
    blunder, // "??", $4
};

// The loss, in hundredths of a man for the side that moved, from which a move is marked.
// Below a man a move may only give up position; from a whole man less it gives up about a
// man, and from two and a half men two men or a king. A forced win or loss counts as
// thousands of hundredths, so a move that throws a forced win away or walks into a forced
// loss is a blunder by this loss alone, while a slower forced win is no mistake.
constexpr int mistakeLoss = 90;
constexpr int blunderLoss = 250;

MoveMark markOf(int loss);
// "?", "??", or "" for none.
const char* markText(MoveMark mark);
// 2, 4, or 0 for none.
int markNag(MoveMark mark);

// One move of the game with the engine's view around it.
struct ReviewedMove {
    std::size_t index = 0; // in the record
    int player = 1;        // who moved: 1 (White) or 2
    int number = 1;        // its move number as PDN writes it
    int before = 0;        // the evaluation before and after, from White's side
    int after = 0;
    // For the side that moved, never below 0: the best move's score less the move's, both
    // from the one search of the position before it.
    int loss = 0;
    MoveMark mark = MoveMark::none;
    bool forced = false; // the only legal move there was; never marked
    // The search's best move and its score from White's side, when the move played scored
    // otherwise.
    std::optional<board::Move> better;
    int betterScore = 0;
};

struct GameReview {
    // The studied positions in game order: before each reviewed move, then the last. Under
    // the official rules, once a position's search finds a forced win and play keeps to it,
    // the positions after it keep that win, a ply nearer each move, where their own
    // searches see less.
    std::vector<engine::Analysis> positions;
    // The moves in record order. A first move that began in the middle of a capture and a
    // last move still under way are left out, as PDN leaves them out.
    std::vector<ReviewedMove> moves;
    bool cancelled = false; // then `moves` is empty
};

struct ReviewSettings {
    board::RuleSet rules = board::RuleSet::Tolmira;
    std::uint64_t nodes = 200000; // for each position
    int threads = 0;              // 0 for one per CPU the process may use
};

// Positions done and the number to do.
using ReviewProgress = std::function<void(std::size_t done, std::size_t total)>;

// Studies every position of `record` at a fixed node budget on worker threads of their
// own; each position's search starts from an empty table, so the result does not depend
// on the number of threads. Blocks until the review is done or `cancel` is set, and joins
// its threads before it returns. `progress` is told after each position, on the worker
// that finished it, one call at a time.
GameReview reviewGame(const GameRecord& record, const ReviewSettings& settings,
                      const std::atomic<bool>* cancel = nullptr,
                      const ReviewProgress& progress = {});

// The review as notes for the PDN writer: a NAG after each marked move and the evaluation
// after every move as its comment.
MoveNotes reviewNotes(const GameReview& review);

// Worker threads of reviews alive in the program, for the checks that none is left behind.
int reviewThreadsRunning();

} // namespace tolmira
