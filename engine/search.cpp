// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/search.h"

#include <algorithm>
#include <bit>

namespace tolmira::engine {

using namespace board;

namespace {

// A ply of searchNode keeps a move list and two arrays of ints for its order on the
// stack; with 1 KiB for the rest of its frame, all plies and the searcher's own tables
// must stay within the work that memoryBound allows.
static_assert(maxPly * (sizeof(MoveList) + 2 * sizeof(int) * moveListCapacity + 1024) +
                  (std::size_t{16} << 10) <=
              Searcher::workBytes);
static_assert(sizeof(Searcher) <= std::size_t{16} << 10);

constexpr int infinity = winScore + 1;
constexpr std::uint8_t boundExact = 1, boundLower = 2, boundUpper = 3;

// Wins are stored relative to the node, so that a table hit at another ply reads right.
int toTable(int score, int ply) {
    return score > winBound ? score + ply : score < -winBound ? score - ply : score;
}
int fromTable(int score, int ply) {
    return score > winBound ? score - ply : score < -winBound ? score + ply : score;
}

bool irreversible(const Position& p, const Move& m) {
    return m.isCapture() || !(p.kings & bit(m.from));
}

} // namespace

Searcher::Searcher(int tableBits)
    : table_(std::size_t{1} << tableBits), mask_((std::uint64_t{1} << tableBits) - 1) {}

bool Searcher::timeUp() {
    if (stop_ && stop_->load(std::memory_order_relaxed))
        return true;
    if (nodeLimit_ && nodes_ >= nodeLimit_)
        return true;
    return hasDeadline_ && std::chrono::steady_clock::now() >= deadline_;
}

bool Searcher::countNodeAndStop() {
    ++nodes_;
    // The limits are looked at every 1,024 nodes: the clock costs more than a node.
    if ((nodes_ & 1023) == 0 && timeUp())
        aborted_ = true;
    return aborted_;
}

bool Searcher::repeated(std::uint64_t hash, int ply) const {
    const std::size_t here = rootIndex_ + std::size_t(ply);
    const std::size_t first = std::size_t(irreversible_[ply]);
    int count = 0;
    for (std::size_t i = here; i >= first + 2;) {
        i -= 2;
        if (path_[i] == hash) {
            // Once inside the search, a side that can repeat can repeat again.
            if (i >= rootIndex_ || ++count >= 2)
                return true;
        }
    }
    return false;
}

void Searcher::orderMoves(const Position& p, MoveList& list, int ply, int ttMove, int* keys) {
    const auto& killers = killers_[std::min(ply, 127)];
    for (int i = 0; i < list.size; ++i) {
        const Move& m = list[i];
        int key;
        if (i == ttMove)
            key = 1 << 30;
        else if (m.isCapture())
            key = (1 << 28) + countOf(m.captured) * 1000 + (m.crowned ? 500 : 0);
        else if (m.crowned)
            key = 1 << 27;
        else if (m.sameEffect(killers[0]) && m.length == 0)
            key = (1 << 26) + 1;
        else if (m.sameEffect(killers[1]) && m.length == 0)
            key = 1 << 26;
        else
            key = history_[p.side][m.from][m.to];
        keys[i] = key;
    }
}

namespace {

// Brings the best-keyed remaining move to position i (moves and keys swapped together,
// with the original index kept for the table).
void pickNext(MoveList& list, int* keys, int* index, int i) {
    int best = i;
    for (int j = i + 1; j < list.size; ++j)
        if (keys[j] > keys[best])
            best = j;
    if (best != i) {
        std::swap(list[i], list[best]);
        std::swap(keys[i], keys[best]);
        std::swap(index[i], index[best]);
    }
}

} // namespace

// Leaves in the root's list only the moves asked for, each with its key and its index in
// the full list, so that the table still names moves as the position's generator lists
// them.
void Searcher::keepRootMoves(MoveList& list, int* keys, int* index) const {
    int kept = 0;
    for (int i = 0; i < list.size; ++i) {
        if (std::find(rootOnly_.begin(), rootOnly_.end(), list[i]) == rootOnly_.end())
            continue;
        list[kept] = list[i];
        keys[kept] = keys[i];
        index[kept] = index[i];
        ++kept;
    }
    list.size = kept;
}

int Searcher::quiesce(const Position& p, int alpha, int beta, int ply, int threatBudget) {
    if (countNodeAndStop())
        return 0;
    if (ply >= maxPly - 1)
        return evaluateHere(p);

    // Under a capture threat every answer is tried and standing still is no option;
    // otherwise the side may stand on its value or capture. Where capturing is compulsory,
    // a side that can capture must, so it cannot stand either.
    const bool threatened = threatBudget > 0 && canCapture(p, p.side ^ 1, rules_);
    MoveList list;
    bool mayStand = !threatened;
    if (rules_ == RuleSet::Russian) {
        // Under a threat the full list is its captures when it has any, else its plain
        // moves: one walk of the capture trees instead of two.
        if (threatened) {
            generateMoves(p, list, rules_);
        } else {
            generateCaptures(p, list, rules_);
            mayStand = list.size == 0;
        }
    } else if (threatened) {
        generateMoves(p, list, rules_);
    } else {
        generateCaptures(p, list, rules_);
    }
    if (list.size == 0 && !mayStand)
        return -winScore + ply;
    if (list.size == 0 && !hasPlainMove(p, rules_))
        return -winScore + ply;

    int best = -infinity;
    if (mayStand) {
        const int stand = evaluateHere(p);
        if (stand >= beta)
            return stand;
        best = stand;
        alpha = std::max(alpha, stand);
    }
    const int budget = threatened ? threatBudget - 1 : threatBudget;
    for (const Move& m : list) {
        const int score = -quiesce(makeMove(p, m), -beta, -alpha, ply + 1, budget);
        if (aborted_)
            return 0;
        if (score > best) {
            best = score;
            if (score > alpha) {
                alpha = score;
                if (alpha >= beta)
                    break;
            }
        }
    }
    return best;
}

int Searcher::searchNode(const Position& p, int depth, int alpha, int beta, int ply, bool pvNode) {
    if (ply > 0 && repeated(p.hash, ply))
        return 0;
    if (ply > 0 && counting_ && countsMayEnd(counts_[std::size_t(ply)]) &&
        countedDraw(p, counts_[std::size_t(ply)]))
        return 0;
    if (depth <= 0)
        return quiesce(p, alpha, beta, ply, 2);
    if (countNodeAndStop())
        return 0;
    if (ply >= maxPly - 1)
        return evaluateHere(p);

    Entry& entry = table_[p.hash & mask_];
    int ttMove = -1;
    if (entry.key == p.hash && entry.generation == generation_) {
        ttMove = entry.move;
        if (!pvNode && ply > 0 && entry.depth >= depth) {
            const int score = fromTable(entry.score, ply);
            if (entry.bound == boundExact || (entry.bound == boundLower && score >= beta) ||
                (entry.bound == boundUpper && score <= alpha))
                return score;
        }
    }

    MoveList list;
    generateMoves(p, list, rules_);
    if (list.size == 0)
        return -winScore + ply;
    if (ttMove >= list.size)
        ttMove = -1;
    int keys[moveListCapacity];
    int index[moveListCapacity];
    for (int i = 0; i < list.size; ++i)
        index[i] = i;
    orderMoves(p, list, ply, ttMove, keys);

    const int alphaIn = alpha;
    int best = -infinity;
    int bestIndex = -1;
    // A single answer costs nothing to look at one ply further.
    const int extension = list.size == 1 && ply < 2 * rootDepth_ ? 1 : 0;
    if (ply == 0 && !rootOnly_.empty())
        keepRootMoves(list, keys, index);
    for (int i = 0; i < list.size; ++i) {
        pickNext(list, keys, index, i);
        const Move& m = list[i];
        const Position child = makeMove(p, m);
        if (counting_)
            counts_[std::size_t(ply + 1)] = nextCounters(counts_[std::size_t(ply)], p, m);
        // The child reads its table entry first thing: asking for it now hides part of
        // the wait for memory behind the work in between.
        __builtin_prefetch(&table_[child.hash & mask_]);
        path_[rootIndex_ + ply + 1] = child.hash;
        irreversible_[ply + 1] =
            irreversible(p, m) ? int(rootIndex_) + ply + 1 : irreversible_[ply];
        const int next = depth - 1 + extension;
        int score;
        if (i == 0) {
            score = -searchNode(child, next, -beta, -alpha, ply + 1, pvNode);
        } else {
            const bool quiet = !m.isCapture() && !m.crowned && extension == 0;
            const int reduction = depth >= 3 && i >= 3 && quiet
                                      ? (deeperReductions_ && depth >= 5 && i >= 6 ? 2 : 1)
                                      : 0;
            score = -searchNode(child, next - reduction, -alpha - 1, -alpha, ply + 1, false);
            if (score > alpha && reduction)
                score = -searchNode(child, next, -alpha - 1, -alpha, ply + 1, false);
            if (score > alpha && score < beta)
                score = -searchNode(child, next, -beta, -alpha, ply + 1, true);
        }
        if (aborted_)
            return 0;
        if (score > best) {
            best = score;
            bestIndex = index[i];
            // Under a narrow window a root move that fails low is no better than the
            // first.
            if (ply == 0 && (score > alpha || i == 0)) {
                rootBest_ = m;
                rootScore_ = score;
            }
            if (score > alpha) {
                alpha = score;
                if (alpha >= beta) {
                    if (!m.isCapture()) {
                        auto& k = killers_[std::min(ply, 127)];
                        if (!m.sameEffect(k[0])) {
                            k[1] = k[0];
                            k[0] = m;
                        }
                        int& h = history_[p.side][m.from][m.to];
                        h = std::min(h + depth * depth, 1 << 25);
                    }
                    break;
                }
            }
        }
    }

    // Within one search a deeper entry of another position is worth more than this one.
    if (keepsDeeper_ && entry.key != p.hash && entry.generation == generation_ &&
        entry.age == age_ && entry.depth > depth + 2)
        return best;
    entry.key = p.hash;
    entry.generation = generation_;
    entry.age = age_;
    entry.score = std::int16_t(toTable(best, ply));
    entry.depth = std::int8_t(depth);
    entry.bound = best >= beta ? boundLower : best > alphaIn ? boundExact : boundUpper;
    entry.move = std::uint16_t(bestIndex);
    return best;
}

SearchResult Searcher::search(const Position& root, const std::vector<std::uint64_t>& earlier,
                              const SearchLimits& limits, const std::atomic<bool>* stop,
                              RuleSet rules,
                              const std::function<void(const SearchResult&)>& finishedDepth) {
    rules_ = rules;
    // A second look at the same root reads what the first one stored.
    const bool keepTable = limits.sameTable && generation_ != 0;
    if (!keepTable && ++generation_ == 0) {
        std::fill(table_.begin(), table_.end(), Entry{});
        generation_ = 1;
    }
    ++age_;
    keepsDeeper_ = limits.keepsDeeper;
    deeperReductions_ = limits.deeperReductions;
    for (auto& k : killers_)
        k = {};
    // The moves that refuted others a move ago mostly still do.
    const bool fade = keepTable && limits.keepsDeeper;
    for (auto& side : history_)
        for (auto& from : side)
            for (int& h : from)
                h = fade ? h / 8 : 0;
    path_ = earlier;
    rootIndex_ = path_.size();
    path_.push_back(root.hash);
    path_.resize(rootIndex_ + maxPly + 2);
    irreversible_.assign(maxPly + 2, 0);
    counting_ = rules == RuleSet::Russian && limits.counters.has_value();
    if (counting_)
        counts_[0] = *limits.counters;
    nodes_ = 0;
    nodeLimit_ = limits.nodes;
    hasDeadline_ = limits.time.count() > 0;
    const auto started = std::chrono::steady_clock::now();
    deadline_ = started + limits.time;
    stop_ = stop;
    aborted_ = false;
    rootOnly_ = limits.rootMoves;

    SearchResult result;
    MoveList rootMoves;
    generateMoves(root, rootMoves, rules_);
    if (rootMoves.size == 0) {
        result.score = -winScore;
        return result;
    }
    result.hasMove = true;
    result.move = rootOnly_.empty() ? rootMoves[0] : rootOnly_.front();
    const int maxDepth = std::clamp(limits.depth, 1, maxPly / 2);
    // How often the choice changed of late, recent changes counting most.
    double unsettled = 0;
    for (int depth = 1; depth <= maxDepth; ++depth) {
        rootDepth_ = depth;
        selDepth_ = 0;
        rootBest_ = {};
        rootScore_ = -infinity;
        // Shallow iterations cost too little to gain from a window, and a forced end's
        // score moves in steps of a ply.
        const bool narrow = limits.aspiration && depth >= 5 && std::abs(result.score) < winBound;
        const int score = narrow ? aspire(root, depth, result.score)
                                 : searchNode(root, depth, -infinity, infinity, 0, true);
        if (aborted_) {
            // A move searched to the end in this iteration beat the ones before it.
            if (rootScore_ > -infinity && !(stop && stop->load()))
                result.move = rootBest_;
            break;
        }
        const bool changed = depth > 1 && !(rootBest_ == result.move);
        const int drop = depth > 1 ? result.score - score : 0;
        result.move = rootBest_;
        result.score = score;
        result.depth = depth;
        if (finishedDepth) {
            result.nodes = nodes_;
            finishedDepth(result);
        }
        // A forced win or loss found needs no deeper look; one move needs no look at all
        // when only the move is wanted.
        if (std::abs(score) > winBound || (rootMoves.size == 1 && !limits.throughSingleMove))
            break;
        if (limits.target.count() > 0) {
            unsettled = unsettled * 0.6 + (changed ? 1 : 0);
            // A settled choice takes half its share, a changing one up to twice and a
            // half; a score that falls buys time to find a way out.
            double share = 0.5 + unsettled;
            if (drop > 20)
                share += std::min(1.0, drop / 100.0);
            share = std::clamp(share, 0.4, 2.5);
            // The next iteration takes about as long as all before it, and more: one
            // started past half the share would end beyond it.
            const std::chrono::duration<double, std::milli> spent =
                std::chrono::steady_clock::now() - started;
            if (spent.count() >= 0.5 * share * double(limits.target.count()))
                break;
        }
    }
    result.nodes = nodes_;
    result.stopped = stop && stop->load();
    return result;
}

int Searcher::aspire(const Position& root, int depth, int last) {
    int delta = 25;
    int alpha = last - delta, beta = last + delta;
    for (;;) {
        const int score = searchNode(root, depth, alpha, beta, 0, true);
        if (aborted_ || (score > alpha && score < beta))
            return score;
        const bool high = score >= beta;
        const Move failedHigh = rootBest_;
        delta *= 3;
        if (high)
            beta = std::min(score + delta, infinity);
        else
            alpha = std::max(score - delta, -infinity);
        if (delta > 400) {
            alpha = -infinity;
            beta = infinity;
        }
        // A move that beat the window stays the choice if the search ends before the
        // wider look gets as far.
        rootBest_ = high ? failedHigh : Move{};
        rootScore_ = high ? score : -infinity;
    }
}

} // namespace tolmira::engine
