// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/game_review.h"

#include "session/process_resources.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <thread>

namespace tolmira {

namespace {

// Replays a recorded game into positions, has worker threads score them, then rates each listed
// move by how far the score fell for the side that made it. walkGame lays out its lists so that
// move k lies between positions k and k + 1, and reviewGame relies on that pairing. The workers
// share an index counter, a result vector sized beforehand and a progress count under a lock; the
// moves are rated only after the workers have joined.
std::atomic<int> reviewWorkers{0};

// The positions of a game as the review studies them, with what each search needs.
struct GameWalk {
    std::vector<board::Position> positions;
    // For each position, the hashes of those before it that can come back.
    std::vector<std::vector<std::uint64_t>> earlier;
    std::vector<ReviewedMove> moves;
};

GameWalk walkGame(const GameRecord& record) {
    GameWalk walk;
    if (!record.hasPositions())
        return walk;
    // The position before a first move that began in the middle of a capture cannot be
    // studied, and a last move still under way has no position after it.
    const std::size_t first = record.size() > 0 && record.move(0).fromCapture ? 1 : 0;
    const std::size_t count = record.completeMoves();
    const auto earlierHashes = [&](std::size_t at) {
        const std::span<const board::Position> run = record.repeatableBefore(at);
        std::vector<std::uint64_t> hashes;
        for (const board::Position& p : run.last(std::min(run.size(), at - first)))
            hashes.push_back(p.hash);
        return hashes;
    };
    if (first > count) {
        // Only that capture, still under way: the board as it stands.
        walk.positions.push_back(record.positionNow());
        walk.earlier.emplace_back();
        return walk;
    }
    walk.positions.push_back(record.positionAt(first));
    walk.earlier.push_back(earlierHashes(first));
    int number = 1;
    for (std::size_t i = first; i < count; ++i) {
        const int side = record.move(i).side;
        ReviewedMove reviewed;
        reviewed.index = i;
        reviewed.player = side;
        reviewed.number = number;
        walk.moves.push_back(reviewed);
        if (side == 2)
            ++number;
        walk.positions.push_back(record.positionAt(i + 1));
        walk.earlier.push_back(earlierHashes(i + 1));
    }
    return walk;
}

// Counts a review's worker while it runs.
class WorkerCount {
public:
    WorkerCount() { reviewWorkers.fetch_add(1); }
    ~WorkerCount() { reviewWorkers.fetch_sub(1); }
    WorkerCount(const WorkerCount&) = delete;
    WorkerCount& operator=(const WorkerCount&) = delete;
};

bool cancelled(const std::atomic<bool>* cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

} // namespace

MoveMark markOf(int loss) {
    // The larger threshold is tested first: 250 is a blunder, 249 and 90 are mistakes, 89 stays
    // unmarked.
    return loss >= blunderLoss   ? MoveMark::blunder
           : loss >= mistakeLoss ? MoveMark::mistake
                                 : MoveMark::none;
}

const char* markText(MoveMark mark) {
    switch (mark) {
    case MoveMark::mistake:
        return "?";
    case MoveMark::blunder:
        return "??";
    case MoveMark::none:
        break;
    }
    return "";
}

int markNag(MoveMark mark) {
    switch (mark) {
    case MoveMark::mistake:
        return 2;
    case MoveMark::blunder:
        return 4;
    case MoveMark::none:
        break;
    }
    return 0;
}

namespace {

// What the search of the position before a move says of the move played.
struct MoveLook {
    bool forced = false;
    int playedScore = 0; // from White's side
    // Starting with the move, when it was looked at on its own.
    std::vector<board::Move> playedLine;
};

// Carries a forced win found at `before`, where `side` is to move, into `after`, the
// position `move` leads to, when its own search saw less. A side that has lost loses
// whatever it plays; the winner keeps the win by the line's move or by a move its own look
// found to win too.
void keepWin(const engine::Analysis& before, int side, const board::Move& move,
             const MoveLook& look, engine::Analysis& after) {
    if (!engine::isForcedEnd(before.score))
        return;
    const bool whiteWins = before.score > 0;
    int plies = engine::pliesToEnd(before.score);
    const std::vector<board::Move>* line = &before.line;
    if (side == (whiteWins ? 0 : 1)) {
        const bool onLine = !before.line.empty() && before.line.front() == move;
        const bool sameWin =
            engine::isForcedEnd(look.playedScore) && (look.playedScore > 0) == whiteWins;
        if (!onLine && !sameWin)
            return;
        if (!onLine) {
            plies = engine::pliesToEnd(look.playedScore);
            line = &look.playedLine;
        }
    }
    if (plies <= 1 || (engine::isForcedEnd(after.score) && (after.score > 0) == whiteWins))
        return;
    const int kept = engine::winScore - (plies - 1);
    after.score = whiteWins ? kept : -kept;
    if (!line->empty() && line->front() == move)
        after.line.assign(line->begin() + 1, line->end());
}

// For the side to move: `score` from White's side.
int forSide(int score, int side) {
    return side == 0 ? score : -score;
}

// The look at `played`, not the best move, at `position` whose search gave `best`. A slower
// forced win than the best one lies deeper, so a move at a won position that does not show
// a win at once gets one more look at four times the nodes before it counts as a win
// thrown away.
engine::Analysis lookAtPlayed(engine::Searcher& searcher, const board::Position& position,
                              board::RuleSet rules, engine::AnalysisBudget budget,
                              const board::Move& played, int best, const std::atomic<bool>* cancel,
                              const std::vector<std::uint64_t>& earlier) {
    engine::Analysis look =
        engine::analyzeMove(searcher, position, rules, budget, played, cancel, earlier);
    const bool won = forSide(best, position.side) > engine::winBound;
    if (won && forSide(look.score, position.side) <= engine::winBound && budget.nodes > 0 &&
        !cancelled(cancel)) {
        budget.nodes *= 4;
        look = engine::analyzeMove(searcher, position, rules, budget, played, cancel, earlier);
    }
    return look;
}

} // namespace

GameReview reviewGame(const GameRecord& record, const ReviewSettings& settings,
                      const std::atomic<bool>* cancel, const ReviewProgress& progress) {
    GameWalk walk = walkGame(record);
    const std::size_t total = walk.positions.size();
    GameReview review;
    review.positions.resize(total);
    std::vector<MoveLook> looks(walk.moves.size());

    int threads = settings.threads > 0 ? settings.threads : usableCpus();
    threads = int(std::min<std::size_t>(std::size_t(threads), std::max<std::size_t>(total, 1)));

    std::atomic<std::size_t> next{0};
    std::size_t done = 0;
    std::mutex progressLock;
    // The official rules' review searches positions with one move for their score and keeps
    // a found win down the line played; the own rules' keeps the scores it always gave.
    const bool throughForcedLines = engine::studiesSingleMoves(settings.rules);
    engine::AnalysisBudget budget{0, settings.nodes};
    budget.throughSingleMove = throughForcedLines;
    auto work = [&] {
        const WorkerCount counted;
        engine::Searcher searcher;
        for (std::size_t i = next.fetch_add(1); i < total && !cancelled(cancel);
             i = next.fetch_add(1)) {
            const board::Position& position = walk.positions[i];
            engine::Analysis& found = review.positions[i];
            found = engine::analyzePosition(searcher, position, settings.rules, budget, cancel,
                                            walk.earlier[i]);
            if (i < walk.moves.size() && !cancelled(cancel)) {
                // The move played is scored by a second look from the same table, so that
                // the best move and it are weighed by the same search.
                MoveLook& look = looks[i];
                board::MoveList legal;
                board::generateMoves(position, legal, settings.rules);
                const board::Move& played = record.played(walk.moves[i].index).move;
                look.forced = legal.size == 1;
                look.playedScore = found.score;
                if (!look.forced && !found.line.empty() && !(found.line.front() == played)) {
                    engine::Analysis seen =
                        lookAtPlayed(searcher, position, settings.rules, budget, played,
                                     found.score, cancel, walk.earlier[i]);
                    look.playedScore = seen.score;
                    look.playedLine = std::move(seen.line);
                }
            }
            if (cancelled(cancel))
                break;
            const std::lock_guard lock(progressLock);
            ++done;
            if (progress)
                progress(done, total);
        }
    };
    {
        std::vector<std::jthread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back(work);
    }
    // Each worker's searcher went with its thread.
    returnFreedMemory();

    if (cancelled(cancel)) {
        review.positions.clear();
        review.cancelled = true;
        return review;
    }
    for (std::size_t k = 0; k < walk.moves.size(); ++k) {
        ReviewedMove& m = walk.moves[k];
        const MoveLook& look = looks[k];
        const engine::Analysis& before = review.positions[k];
        // The marks weigh the position's own search, before any win is carried into it.
        const int best = before.score;
        m.forced = look.forced;
        m.loss = m.forced ? 0
                          : std::max(0, m.player == 1 ? best - look.playedScore
                                                      : look.playedScore - best);
        m.mark = markOf(m.loss);
        if (!m.forced && look.playedScore != best && !before.line.empty()) {
            m.better = before.line.front();
            m.betterScore = best;
        }
    }
    // A forced win found goes down the game as long as play keeps to it.
    for (std::size_t k = 0; k < walk.moves.size(); ++k) {
        if (throughForcedLines)
            keepWin(review.positions[k], walk.positions[k].side,
                    record.played(walk.moves[k].index).move, looks[k], review.positions[k + 1]);
        walk.moves[k].before = review.positions[k].score;
        walk.moves[k].after = review.positions[k + 1].score;
    }
    review.moves = std::move(walk.moves);
    return review;
}

int reviewThreadsRunning() {
    return reviewWorkers.load();
}

MoveNotes reviewNotes(const GameReview& review) {
    MoveNotes notes;
    for (const ReviewedMove& m : review.moves)
        notes[m.index] = MoveNote{markNag(m.mark), engine::scoreText(m.after)};
    return notes;
}

} // namespace tolmira
