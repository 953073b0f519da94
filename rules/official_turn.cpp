// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/official_turn.h"

#include "board/notation.h"

#include <algorithm>
#include <cassert>

namespace tolmira {

namespace {

constexpr board::RuleSet official = board::RuleSet::Russian;

// The square a move reaches after `steps` steps: its start for 0.
board::Square squareAt(const board::Move& m, std::size_t steps) {
    if (steps == 0)
        return board::Square::fromIndex(m.from);
    return board::Square::fromIndex(m.isCapture() ? m.path[steps - 1] : m.to);
}

std::size_t stepsOf(const board::Move& m) {
    return m.isCapture() ? m.length : 1;
}

} // namespace

void OfficialTurn::begin(const board::Position& p) {
    start_ = p;
    board::generateMoves(p, *moves_, official);
    played_.clear();
    begun_ = true;
}

void OfficialTurn::clear() {
    moves_->size = 0;
    played_.clear();
    begun_ = false;
}

template <typename Visit>
void OfficialTurn::forEachMatching(const std::vector<board::Square>& prefix, Visit&& visit) const {
    for (const board::Move& m : *moves_) {
        if (prefix.size() > stepsOf(m) + 1)
            continue;
        bool match = true;
        for (std::size_t i = 0; i < prefix.size() && match; ++i)
            match = squareAt(m, i) == prefix[i];
        if (match)
            visit(m);
    }
}

bool OfficialTurn::movesFrom(board::Square from) const {
    return std::any_of(moves_->begin(), moves_->end(),
                       [&](const board::Move& m) { return m.from == from.index(); });
}

bool OfficialTurn::couldStepFrom(board::Square from) const {
    // Plain moves are the same under both rule sets, and the game's own rules list them
    // beside the captures.
    board::MoveList list;
    board::generateMoves(start_, list, board::RuleSet::Tolmira);
    return std::any_of(list.begin(), list.end(), [&](const board::Move& m) {
        return !m.isCapture() && m.from == from.index();
    });
}

std::vector<board::Square> OfficialTurn::nextSquares(std::optional<board::Square> from) const {
    std::vector<board::Square> prefix = played_;
    if (prefix.empty()) {
        if (!from)
            return {};
        prefix.push_back(*from);
    }
    std::vector<board::Square> next;
    forEachMatching(prefix, [&](const board::Move& m) {
        if (prefix.size() > stepsOf(m))
            return;
        const board::Square sq = squareAt(m, prefix.size());
        if (std::find(next.begin(), next.end(), sq) == next.end())
            next.push_back(sq);
    });
    return next;
}

std::optional<board::Square> OfficialTurn::advance(board::Square from, board::Square to) {
    if (played_.empty())
        played_.push_back(from);
    assert(played_.back() == from);
    std::optional<board::Square> taken;
    forEachMatching(played_, [&](const board::Move& m) {
        if (!taken && m.isCapture() && played_.size() <= stepsOf(m) &&
            squareAt(m, played_.size()) == to)
            taken = board::takenBetween(m, from, to);
    });
    played_.push_back(to);
    return taken;
}

const board::Move* OfficialTurn::completed() const {
    const board::Move* done = nullptr;
    forEachMatching(played_, [&](const board::Move& m) {
        if (played_.size() == stepsOf(m) + 1)
            done = &m;
    });
    return done;
}

board::Bits OfficialTurn::taken() const {
    board::Bits bits = 0;
    bool found = false;
    forEachMatching(played_, [&](const board::Move& m) {
        if (found || !m.isCapture())
            return;
        found = true;
        for (std::size_t i = 1; i < played_.size(); ++i)
            bits |= board::takenBetween(m, played_[i - 1], played_[i]).bit();
    });
    return bits;
}

} // namespace tolmira
