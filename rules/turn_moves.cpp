// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/turn_moves.h"

#include "board/notation.h"

#include <algorithm>
#include <cassert>

namespace tolmira {

void TurnMoves::begin(const board::Position& p) {
    start_ = p;
    board::generateMoves(p, *moves_, rules_);
    paths_.clear();
    for (const board::Move& m : *moves_)
        paths_.push_back(board::moveSquares(m));
    played_.clear();
    begun_ = true;
}

void TurnMoves::clear() {
    moves_->size = 0;
    paths_.clear();
    played_.clear();
    begun_ = false;
}

template <typename Visit>
void TurnMoves::forEachMatching(const std::vector<board::Square>& prefix, Visit&& visit) const {
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        const std::vector<board::Square>& path = paths_[i];
        if (prefix.size() <= path.size() && std::equal(prefix.begin(), prefix.end(), path.begin()))
            visit((*moves_)[int(i)], path);
    }
}

bool TurnMoves::movesFrom(board::Square from) const {
    return std::any_of(moves_->begin(), moves_->end(),
                       [&](const board::Move& m) { return m.from == from.index(); });
}

bool TurnMoves::couldStepFrom(board::Square from) const {
    // Plain moves are the same under both rule sets, and the game's own rules list them
    // beside the captures.
    board::MoveList list;
    board::generateMoves(start_, list, board::RuleSet::Tolmira);
    return std::any_of(list.begin(), list.end(), [&](const board::Move& m) {
        return !m.isCapture() && m.from == from.index();
    });
}

std::vector<board::Square> TurnMoves::nextSquares(std::optional<board::Square> from) const {
    std::vector<board::Square> prefix = played_;
    if (prefix.empty()) {
        if (!from)
            return {};
        prefix.push_back(*from);
    }
    std::vector<board::Square> next;
    forEachMatching(prefix, [&](const board::Move&, const std::vector<board::Square>& path) {
        if (path.size() > prefix.size() &&
            std::find(next.begin(), next.end(), path[prefix.size()]) == next.end())
            next.push_back(path[prefix.size()]);
    });
    return next;
}

std::optional<board::Square> TurnMoves::advance(board::Square from, board::Square to) {
    if (played_.empty())
        played_.push_back(from);
    assert(played_.back() == from);
    std::optional<board::Square> taken;
    forEachMatching(played_, [&](const board::Move& m, const std::vector<board::Square>& path) {
        if (!taken && m.isCapture() && path.size() > played_.size() && path[played_.size()] == to)
            taken = board::takenBetween(m, from, to);
    });
    played_.push_back(to);
    return taken;
}

const board::Move* TurnMoves::completed() const {
    const board::Move* done = nullptr;
    forEachMatching(played_, [&](const board::Move& m, const std::vector<board::Square>& path) {
        if (path.size() == played_.size())
            done = &m;
    });
    return done;
}

} // namespace tolmira
