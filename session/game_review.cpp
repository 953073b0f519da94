// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/game_review.h"

#include "rules/board_position.h"
#include "rules/pieces.h"
#include "session/process_resources.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <thread>

namespace tolmira {

namespace {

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
    SavedGame position = record.startPosition();
    std::size_t first = 0;
    std::size_t count = record.size();
    if (count > 0 && record.move(0).fromCapture) {
        GameRecord::apply(record.move(0), position);
        first = 1;
    }
    if (count > first && !record.move(count - 1).complete)
        --count;

    std::optional<board::Position> at = boardPosition(position.board, position.currentPlayer);
    if (!at)
        return walk;
    std::vector<std::uint64_t> since; // positions since the last capture or man move
    walk.positions.push_back(*at);
    walk.earlier.push_back(since);
    int number = 1;
    for (std::size_t i = first; i < count; ++i) {
        const RecordedMove m = record.move(i);
        const bool kingMoved =
            isKing(position.board[boardByte(m.start.col(), m.start.row())]) && !m.crowned;
        GameRecord::apply(m, position);
        const std::optional<board::Position> next =
            boardPosition(position.board, position.currentPlayer);
        if (!next)
            break;
        if (m.captures() > 0 || !kingMoved)
            since.clear();
        else
            since.push_back(at->hash);
        ReviewedMove reviewed;
        reviewed.index = i;
        reviewed.player = m.side;
        reviewed.number = number;
        walk.moves.push_back(reviewed);
        if (m.side == 2)
            ++number;
        at = next;
        walk.positions.push_back(*at);
        walk.earlier.push_back(since);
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

GameReview reviewGame(const GameRecord& record, const ReviewSettings& settings,
                      const std::atomic<bool>* cancel, const ReviewProgress& progress) {
    GameWalk walk = walkGame(record);
    const std::size_t total = walk.positions.size();
    GameReview review;
    review.positions.resize(total);

    int threads = settings.threads > 0 ? settings.threads : usableCpus();
    threads = int(std::min<std::size_t>(std::size_t(threads), std::max<std::size_t>(total, 1)));

    std::atomic<std::size_t> next{0};
    std::size_t done = 0;
    std::mutex progressLock;
    const engine::AnalysisBudget budget{0, settings.nodes};
    auto work = [&] {
        const WorkerCount counted;
        engine::Searcher searcher;
        for (std::size_t i = next.fetch_add(1); i < total && !cancelled(cancel);
             i = next.fetch_add(1)) {
            review.positions[i] = engine::analyzePosition(
                searcher, walk.positions[i], settings.rules, budget, cancel, walk.earlier[i]);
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
        m.before = review.positions[k].score;
        m.after = review.positions[k + 1].score;
        m.loss = std::max(0, m.player == 1 ? m.before - m.after : m.after - m.before);
        m.mark = markOf(m.loss);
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
