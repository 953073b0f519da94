// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/position_index.h"

#include "record/pdn_reader.h"

#include <algorithm>
#include <cassert>
#include <system_error>
#include <thread>
#include <tuple>

namespace tolmira {

// Builds a sorted table of the moves that games played from each position, and answers look-ups in
// it. build shares the games out in contiguous ranges, indexGames turns each range into a sorted
// Part, and the parts are merged into one table. fromParts accepts stored tables only if they keep
// the same order, because lookUp finds a position by binary search and relies on equal moves lying
// side by side. generatedMove leads from an indexed move back to a full move of the generator.
// Entries count games from 0, while unread lists and look-up results count from 1.
static_assert(sizeof(PositionIndex::Entry) == 20, "an entry packs without padding");

namespace {

// What one range of games yields, written by a single thread. The outcomes are shared instead:
// that vector has its full size before the threads start and each thread writes only its own
// games' elements, so no lock is needed.
struct Part {
    std::vector<PositionIndex::Entry> entries;
    std::vector<std::uint32_t> unread;
};

// Games [first, last) of the collection, read and indexed, their entries sorted.
void indexGames(std::span<const std::string_view> games, std::size_t first, std::size_t last,
                std::vector<PdnOutcome>& outcomes, Part& part) {
    for (std::size_t g = first; g < last; ++g) {
        const PdnReadResult read = readPdn(games[g], "");
        // A game that was read but has no positions counts as unread too, and its outcome stays
        // none.
        if (!read.game || !read.game->record.hasPositions()) {
            part.unread.push_back(std::uint32_t(g + 1));
            continue;
        }
        outcomes[g] = outcomeOfResult(read.game->result);
        const GameRecord& record = read.game->record;
        // A move still under way is not indexed. positionAt(k) is the position before move k, so
        // the key is the one the move was played from.
        for (std::size_t k = 0; k < record.completeMoves(); ++k) {
            const std::uint64_t key = record.positionAt(k).hash;
            const board::Move& m = record.played(k).move;
            part.entries.push_back({std::uint32_t(key >> 32), std::uint32_t(key), m.captured,
                                    m.from, m.to, 0, std::uint32_t(g)});
        }
    }
    std::sort(part.entries.begin(), part.entries.end());
    // A game that came back to a position and repeated its move gives equal entries; sorting has
    // put them side by side for unique. lookUp relies on this to list a game once for a move.
    part.entries.erase(std::unique(part.entries.begin(), part.entries.end()), part.entries.end());
}

// Leaves out the key, so it tells moves apart only among entries of one position.
bool sameMove(const PositionIndex::Entry& a, const PositionIndex::Entry& b) {
    return a.from == b.from && a.to == b.to && a.captured == b.captured;
}

// Adds one to the counter that fits the outcome; lookUp uses it both for a single move and for the
// position's total.
void count(PdnOutcome outcome, std::uint32_t& whiteWon, std::uint32_t& drawn,
           std::uint32_t& blackWon, std::uint32_t& unknown) {
    switch (outcome) {
    case PdnOutcome::whiteWon:
        ++whiteWon;
        break;
    case PdnOutcome::drawn:
        ++drawn;
        break;
    case PdnOutcome::blackWon:
        ++blackWon;
        break;
    case PdnOutcome::none:
        ++unknown;
        break;
    }
}

} // namespace

PositionIndex PositionIndex::build(std::span<const std::string_view> games, int threads) {
    PositionIndex index;
    index.outcomes_.assign(games.size(), PdnOutcome::none);
    // At least one part even for no games or a thread count below 1, so bound does not divide by
    // zero, and no more parts than games otherwise.
    const std::size_t partCount = std::clamp<std::size_t>(std::size_t(std::max(threads, 1)), 1,
                                                          std::max<std::size_t>(games.size(), 1));
    std::vector<Part> parts(partCount);
    // Ten games in three parts are cut at 0, 3, 6 and 10. Neighbours share a bound, so no game is
    // skipped or read twice.
    const auto bound = [&](std::size_t i) { return games.size() * i / partCount; };
    {
        // The threads are joined when this block ends; the merging after it needs all parts
        // finished.
        std::vector<std::jthread> workers;
        for (std::size_t i = 1; i < partCount; ++i) {
            // i is copied because the loop changes it while the thread runs; the rest is held by
            // reference and outlives the block.
            const auto work = [&, i] {
                indexGames(games, bound(i), bound(i + 1), index.outcomes_, parts[i]);
            };
            // A part that gets no thread of its own is done on this one.
            try {
                workers.emplace_back(work);
            } catch (const std::system_error&) {
                work();
            }
        }
        indexGames(games, bound(0), bound(1), index.outcomes_, parts[0]);
    }
    // Each part is sorted: merged one by one into the whole, freeing each as it goes.
    std::size_t total = 0;
    for (const Part& p : parts)
        total += p.entries.size();
    index.entries_.reserve(total);
    for (Part& p : parts) {
        // Points at the first entry just added, the border between the two sorted runs that are
        // merged next.
        const auto middle =
            index.entries_.insert(index.entries_.end(), p.entries.begin(), p.entries.end());
        std::inplace_merge(index.entries_.begin(), middle, index.entries_.end());
        // Swapping with an empty vector releases the storage, which clear() would keep.
        std::vector<Entry>().swap(p.entries);
        // Parts follow the order of the games, so the numbers stay ascending, as fromParts
        // demands.
        index.unread_.insert(index.unread_.end(), p.unread.begin(), p.unread.end());
    }
    // Parts hold distinct games, so no entry of one equals an entry of another.
    assert(std::adjacent_find(index.entries_.begin(), index.entries_.end(),
                              [](const Entry& a, const Entry& b) { return !(a < b); }) ==
           index.entries_.end());
    return index;
}

std::optional<PositionIndex> PositionIndex::fromParts(std::vector<PdnOutcome> outcomes,
                                                      std::vector<std::uint32_t> unread,
                                                      std::vector<Entry> entries) {
    for (const PdnOutcome o : outcomes)
        if (o != PdnOutcome::none && o != PdnOutcome::whiteWon && o != PdnOutcome::blackWon &&
            o != PdnOutcome::drawn)
            return std::nullopt;
    // Numbers run from 1 to the number of games, strictly ascending, so repeats are refused.
    for (std::size_t i = 0; i < unread.size(); ++i)
        if (unread[i] == 0 || unread[i] > outcomes.size() || (i > 0 && unread[i] <= unread[i - 1]))
            return std::nullopt;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // The range of e.game matters to lookUp, which uses it as an index into the outcomes
        // unchecked. The strict order excludes duplicates and keeps the binary searches valid.
        if (e.game >= outcomes.size() || e.from >= board::squareCount ||
            e.to >= board::squareCount || e.spare != 0 || (i > 0 && !(entries[i - 1] < e)))
            return std::nullopt;
    }
    PositionIndex index;
    index.outcomes_ = std::move(outcomes);
    index.unread_ = std::move(unread);
    index.entries_ = std::move(entries);
    return index;
}

PositionLookUp PositionIndex::lookUp(const board::Position& position) const {
    const std::uint64_t key = position.hash;
    const auto first = std::partition_point(entries_.begin(), entries_.end(),
                                            [key](const Entry& e) { return e.key() < key; });
    // From `first` on no key is smaller, so the equal ones come first and this finds where they
    // end.
    const auto last = std::partition_point(first, entries_.end(),
                                           [key](const Entry& e) { return e.key() == key; });
    PositionLookUp out;
    // A game may have left the position by two moves when it came back to it: it counts
    // once in the total.
    std::vector<bool> counted(first == last ? 0 : outcomes_.size());
    // Each round takes the run of entries with one move. If games 0 and 2 played one move and game
    // 2 later another, the moves list games 1, 3 and 3, while the total is 2.
    for (auto at = first; at != last;) {
        MoveFromPosition move;
        move.move = {at->from, at->to, at->captured};
        auto end = at;
        for (; end != last && sameMove(*at, *end); ++end) {
            const PdnOutcome outcome = outcomes_[end->game];
            move.games.push_back(end->game + 1);
            count(outcome, move.whiteWon, move.drawn, move.blackWon, move.unknown);
            if (!counted[end->game]) {
                counted[end->game] = true;
                ++out.games;
                count(outcome, out.whiteWon, out.drawn, out.blackWon, out.unknown);
            }
        }
        out.moves.push_back(std::move(move));
        at = end;
    }
    std::sort(out.moves.begin(), out.moves.end(),
              [](const MoveFromPosition& a, const MoveFromPosition& b) {
                  // Ties are settled by the move itself, since std::sort promises no order for
                  // equal elements.
                  if (a.games.size() != b.games.size())
                      return a.games.size() > b.games.size();
                  return std::tie(a.move.from, a.move.to, a.move.captured) <
                         std::tie(b.move.from, b.move.to, b.move.captured);
              });
    return out;
}

std::size_t PositionIndex::memoryBytes() const {
    return sizeof(*this) + outcomes_.capacity() * sizeof(PdnOutcome) +
           unread_.capacity() * sizeof(std::uint32_t) + entries_.capacity() * sizeof(Entry);
}

// Tries the Russian rules first, so a move known to both sets comes back as that list has it.
// Nothing comes back when neither list holds a move with the same squares and captures.
std::optional<board::Move> generatedMove(const board::Position& position, IndexedMove move) {
    for (const board::RuleSet rules : {board::RuleSet::Russian, board::RuleSet::Tolmira}) {
        board::MoveList list;
        board::generateMoves(position, list, rules);
        for (const board::Move& m : list)
            if (m.from == move.from && m.to == move.to && m.captured == move.captured)
                return m;
    }
    return std::nullopt;
}

} // namespace tolmira
