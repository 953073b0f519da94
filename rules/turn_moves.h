// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/move_generator.h"
#include "board/rule_set.h"
#include "board/square.h"

#include <memory>
#include <optional>
#include <vector>

namespace tolmira {

// One side's turn under rules the move generator plays: the moves its position allows and
// how far the move under way has gone. A move is followed square by square, so that a person can
// choose each landing of a capture, and the pieces it takes are known before they leave.
class TurnMoves {
public:
    explicit TurnMoves(board::RuleSet rules) : rules_(rules) {}

    // Starts the turn of the side to move in `p`, nothing played yet.
    void begin(const board::Position& p);
    // No turn under way.
    void clear();
    bool begun() const { return begun_; }
    const board::Position& start() const { return start_; }

    // The squares played so far: the piece's square, then each square reached.
    const std::vector<board::Square>& played() const { return played_; }
    // A piece has left its square.
    bool underWay() const { return played_.size() > 1; }

    bool hasMove() const { return moves_->size > 0; }
    // A capture is due: every move of the turn is one.
    bool captureDue() const { return hasMove() && (*moves_)[0].isCapture(); }
    // The move when the turn has exactly one.
    const board::Move* onlyMove() const { return moves_->size == 1 ? &(*moves_)[0] : nullptr; }
    // Whether a move of the turn starts from `from`.
    bool movesFrom(board::Square from) const;
    // Whether the side could make a plain move from `from` were no capture due.
    bool couldStepFrom(board::Square from) const;

    // The squares the piece can go to next: from `from` when nothing is played yet,
    // otherwise from the last square played. Each at most once, in the generator's order.
    std::vector<board::Square> nextSquares(std::optional<board::Square> from = {}) const;
    // Plays the piece on to `to`, one of nextSquares(from) (from as there); returns the
    // square of the piece this step takes, if it takes one.
    std::optional<board::Square> advance(board::Square from, board::Square to);
    // The move played, once it is complete.
    const board::Move* completed() const;

private:
    // The moves whose squares begin with `prefix`: visit(move, its squares).
    template <typename Visit>
    void forEachMatching(const std::vector<board::Square>& prefix, Visit&& visit) const;

    board::RuleSet rules_;
    board::Position start_{};
    std::unique_ptr<board::MoveList> moves_ = std::make_unique<board::MoveList>();
    std::vector<std::vector<board::Square>> paths_; // each move's squares, as moveSquares

    std::vector<board::Square> played_;
    bool begun_ = false;
};

} // namespace tolmira
