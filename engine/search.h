// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/draw_rules.h"
#include "board/move_generator.h"
#include "engine/russian_eval.h"
#include "engine/static_eval.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tolmira::engine {

constexpr int winScore = 30000;
// Scores beyond this are wins or losses found by the search, counted in plies.
constexpr int winBound = winScore - 1000;
// The deepest a search goes from its root, captures and threats included.
constexpr int maxPly = 120;

struct SearchLimits {
    int depth = 64;                    // deepest iteration
    std::uint64_t nodes = 0;           // stop after about this many nodes; 0 for no limit
    std::chrono::milliseconds time{0}; // stop after this long; 0 for no limit
    // The time to aim at, within `time`: no iteration starts once the choice has had its
    // share of it, less for a choice that stays the same and more for one that changes or
    // whose score drops; 0 to go on until a limit.
    std::chrono::milliseconds target{0};
    // A root with one move is searched like any other, for its score, instead of being
    // answered at once with the move.
    bool throughSingleMove = false;
    // When not empty, the root searches only these of its moves, so its score is theirs.
    std::vector<board::Move> rootMoves{};
    // Goes on with the last search's table: a second look at the same root, or the next
    // move of the same game under the same rules.
    bool sameTable = false;
    // The draw rules' counts at the root, under the official rules: the search then counts
    // along its lines as the rules do and scores a draw where a count ends the game.
    std::optional<board::DrawCounters> counters{};
    // Searches each iteration first in a narrow window around the last one's score.
    bool aspiration = false;
    // Reduces late quiet moves of deep nodes by two plies rather than one.
    bool deeperReductions = false;
    // The table keeps a deeper entry of this search over a shallow one, and, with
    // `sameTable`, the move history of the last search goes on, faded.
    bool keepsDeeper = false;
};

struct SearchResult {
    bool hasMove = false;
    board::Move move{};
    int score = 0;
    int depth = 0; // of the last finished iteration
    std::uint64_t nodes = 0;
    bool stopped = false; // by the stop flag
};

// Alpha-beta with iterative deepening, a transposition table, killer and history move
// ordering and a quiescence search over captures and capture threats. One searcher
// serves one thread; a fresh table for each search, or one kept through the moves of
// one game, keeps a search at a fixed depth or node count the same from run to run.
class Searcher {
public:
    // 2^20 entries of 16 bytes: a table of 16 MiB.
    static constexpr int defaultTableBits = 20;
    // All else a searcher and its search take, within 2 MiB: up to maxPly plies on the
    // stack of the thread that searches, each keeping a move list with its ordering keys
    // (about 15 KiB), and the searcher's own killer, history and draw count tables (under
    // 16 KiB).
    static constexpr std::size_t workBytes = std::size_t{2} << 20;
    // The most memory one searcher takes, and so one thread searching with it: its table
    // and the work above. The game's earlier positions given to search come on top, 8
    // bytes each.
    static constexpr std::size_t memoryBound(int tableBits = defaultTableBits) {
        return (std::size_t{1} << tableBits) * sizeof(Entry) + workBytes;
    }

    explicit Searcher(int tableBits = defaultTableBits);
    Searcher(const Searcher&) = delete;
    Searcher& operator=(const Searcher&) = delete;

    // `earlier` holds the hashes of the game's positions before `root`, oldest first, for
    // the draw by a position's third occurrence with the same side to move. `stop` is
    // polled while searching; once it is set the search ends as soon as it can. The moves
    // are those of `rules`. `finishedDepth`, when given, is told the result so far after
    // each finished iteration, with the nodes of all iterations up to it; the table then
    // holds that iteration's line.
    SearchResult search(const board::Position& root, const std::vector<std::uint64_t>& earlier,
                        const SearchLimits& limits, const std::atomic<bool>* stop = nullptr,
                        board::RuleSet rules = board::RuleSet::Tolmira,
                        const std::function<void(const SearchResult& soFar)>& finishedDepth = {});

    // The best line the last search found, read back from its table: from `root`, the move
    // each position stored, checked against the position's moves, until an entry is
    // missing, a position comes back or `maxLength` moves are listed. `root` must be the
    // position last searched; the line starts with its table move, which may differ from
    // the move an unfinished iteration chose.
    std::vector<board::Move> principalVariation(const board::Position& root,
                                                int maxLength = maxPly) const;

    void setWeights(const EvalWeights& w) {
        weights_ = w;
        weights_.prepare();
    }
    void setWeights(const RussianWeights& w) {
        russianWeights_ = w;
        russianWeights_.prepare();
    }

private:
    struct Entry {
        std::uint64_t key = 0;
        std::int16_t score = 0;
        std::int8_t depth = -1;
        std::uint8_t bound = 0;
        std::uint16_t move = 0xFFFF; // index in the position's move list
        std::uint8_t generation = 0; // the table's life it belongs to
        std::uint8_t age = 0;        // the search that wrote it
    };
    static_assert(sizeof(Entry) == 16, "the table's size is stated as 16 bytes an entry");

    int searchNode(const board::Position& p, int depth, int alpha, int beta, int ply, bool pvNode);
    int quiesce(const board::Position& p, int alpha, int beta, int ply, int threatBudget);
    // The evaluation of the rules searched under.
    int evaluateHere(const board::Position& p) const {
        return rules_ == board::RuleSet::Russian ? evaluateRussian(p, russianWeights_)
                                                 : evaluate(p, weights_);
    }
    bool repeated(std::uint64_t hash, int ply) const;
    // The window of the iteration at `depth` around `last`, widened until the score falls
    // inside it.
    int aspire(const board::Position& root, int depth, int last);
    bool timeUp();
    // Counts one more node; true once the search must stop (and from then on).
    bool countNodeAndStop();
    void orderMoves(const board::Position& p, board::MoveList& list, int ply, int ttMove,
                    int* keys);
    void keepRootMoves(board::MoveList& list, int* keys, int* index) const;

    board::RuleSet rules_ = board::RuleSet::Tolmira;
    std::vector<Entry> table_;
    std::uint64_t mask_;
    // Entries of earlier searches are ignored rather than wiped, which would cost a
    // short search more than its own work.
    std::uint8_t generation_ = 0;
    std::uint8_t age_ = 0;
    bool keepsDeeper_ = false;
    bool deeperReductions_ = false;
    EvalWeights weights_ = defaultWeights();
    RussianWeights russianWeights_ = engine::russianWeights();

    // Hashes of the game before the root, then of the path searched.
    std::vector<std::uint64_t> path_;
    std::size_t rootIndex_ = 0;
    std::vector<int> irreversible_; // ply of the last capture or man move, by ply
    // The draw rules' counts by ply, when the search counts them.
    bool counting_ = false;
    std::array<board::DrawCounters, maxPly + 2> counts_{};

    std::array<std::array<board::Move, 2>, 128> killers_{};
    std::array<std::array<std::array<int, board::squareCount>, board::squareCount>, 2> history_{};

    std::uint64_t nodes_ = 0;
    std::uint64_t nodeLimit_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    bool hasDeadline_ = false;
    const std::atomic<bool>* stop_ = nullptr;
    bool aborted_ = false;
    int selDepth_ = 0;
    int rootDepth_ = 1;
    board::Move rootBest_{};
    int rootScore_ = 0;
    std::vector<board::Move> rootOnly_;
};

} // namespace tolmira::engine
