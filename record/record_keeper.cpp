// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/record_keeper.h"

#include "rules/board_position.h"
#include "rules/game.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace tolmira {

namespace {

// The turn flow moves only between playing squares.
board::Square playingSquare(int col, int row) {
    const std::optional<board::Square> square = board::Square::fromColRow(col, row);
    assert(square);
    return *square;
}

} // namespace

RecordKeeper::RecordKeeper(Game& game) : game_(game) {
    game_.setMoveListener(this);
    record_.start(game_.savedGame());
}

RecordKeeper::~RecordKeeper() {
    game_.setMoveListener(nullptr);
}

void RecordKeeper::adoptOnNextStart(GameRecord record, bool endedGame) {
    adopt_ = std::move(record);
    adoptEnded_ = endedGame;
}

void RecordKeeper::gameStarted(const SavedGame& start, bool loaded) {
    endedAtEnd_ = adopt_ && adoptEnded_;
    if (adopt_) {
        record_ = std::move(*adopt_);
        adopt_.reset();
    } else {
        record_.start(start);
    }
    current_ = record_.size();
    startLoaded_ = loaded;
    ++games_;
    stepsThisGame_ = 0;
    notify();
}

void RecordKeeper::stepMade(const MoveStep& step) {
    // The game goes on: its end is no longer the one it had.
    endedAtEnd_ = false;
    ++stepsThisGame_;
    // A new move replaces whatever could have been replayed.
    if (current_ < record_.size() && !record_.lastOpen()) {
        record_.truncate(current_);
    }
    const bool opens = !record_.lastOpen();
    const Mover mover = !step.byPerson   ? Mover::Computer
                        : step.automatic ? Mover::PersonForced
                                         : Mover::Person;
    const std::optional<board::Square> takenAt =
        step.takenCol > 0 ? std::optional(playingSquare(step.takenCol, step.takenRow))
                          : std::nullopt;
    record_.addStep(step.side, mover, playingSquare(step.fromCol, step.fromRow),
                    playingSquare(step.toCol, step.toRow), step.taken, step.crowned, takenAt);
    if (opens)
        current_ = record_.size();
    notify();
}

void RecordKeeper::turnEnded() {
    if (record_.lastOpen()) {
        record_.endMove();
        notify();
    }
}

void RecordKeeper::gameEnded() {
    if (ended)
        ended();
}

SavedGame RecordKeeper::positionAfter(std::size_t count) const {
    assert(count <= record_.size());
    const std::size_t complete = std::min(count, record_.completeMoves());
    SavedGame p = record_.startPosition();
    if (complete > 0) {
        // Each capture took one of the other side's pieces and counted it for the mover.
        const board::Position& start = record_.positionAt(0);
        const board::Position& at = record_.positionAt(complete);
        p.score1 += board::countOf(start.pieces[1]) - board::countOf(at.pieces[1]);
        p.score2 += board::countOf(start.pieces[0]) - board::countOf(at.pieces[0]);
        p = savedTurn(at, p);
    }
    // A move under way is on the board as far as it went.
    if (count > complete)
        GameRecord::apply(record_.move(complete), p);
    return p;
}

bool RecordKeeper::isDecision(std::size_t index) const {
    const RecordedMove m = record_.move(index);
    return game_.kindOf(m.side) == pkHuman && m.mover != Mover::PersonForced;
}

std::optional<std::size_t> RecordKeeper::takeBackTarget() const {
    // A computer thinking on a copy leaves the position as it was after the last move.
    if (!(game_.betweenMoves() || game_.onlyThinking()) || current_ == 0)
        return std::nullopt;
    if (game_.kindOf(1) == pkComputer && game_.kindOf(2) == pkComputer) {
        if (!game_.playStopped())
            return std::nullopt;
        return current_ - 1;
    }
    for (std::size_t k = current_; k-- > 0;)
        if (isDecision(k))
            return k;
    return std::nullopt;
}

std::optional<std::size_t> RecordKeeper::replayTarget() const {
    if (!game_.betweenMoves() || current_ >= record_.size() || record_.lastOpen())
        return std::nullopt;
    if (game_.kindOf(1) == pkComputer && game_.kindOf(2) == pkComputer) {
        if (!game_.playStopped())
            return std::nullopt;
        return current_ + 1;
    }
    for (std::size_t k = current_ + 1; k < record_.size(); ++k)
        if (isDecision(k))
            return k;
    return record_.size();
}

bool RecordKeeper::takeBack() {
    const std::optional<std::size_t> target = takeBackTarget();
    if (!target)
        return false;
    restore(*target);
    return true;
}

bool RecordKeeper::replay() {
    const std::optional<std::size_t> target = replayTarget();
    if (!target)
        return false;
    restore(*target);
    return true;
}

void RecordKeeper::restore(std::size_t count) {
    SavedGame p = game_.savedGame();
    const auto scoreOf = [&p](const RecordedMove& m) -> std::int32_t& {
        return m.side == 1 ? p.score1 : p.score2;
    };
    // The scores are worked out from the board as it stands, so that they are exact
    // whatever the start was; a move under way is undone too and cannot be replayed.
    std::size_t at = current_;
    if (record_.lastOpen()) {
        const RecordedMove open = record_.move(record_.size() - 1);
        scoreOf(open) -= open.captures();
        record_.truncate(record_.size() - 1);
        at = record_.size();
    }
    if (count == 0) {
        p = record_.startPosition();
    } else {
        for (; at > count; --at) {
            const RecordedMove m = record_.move(at - 1);
            scoreOf(m) -= m.captures();
        }
        for (; at < count; ++at) {
            const RecordedMove m = record_.move(at);
            scoreOf(m) += m.captures();
        }
        p = savedTurn(record_.positionAt(count), p);
    }
    current_ = count;
    notify();
    // The end of a loaded game stands as Load left it, a person's only move there waiting.
    const bool loadedEnd = startLoaded_ && count == record_.size();
    if (restoring)
        restoring(count, loadedEnd && endedAtEnd_);
    game_.restoreTurn(p, !(count == 0 && startLoaded_), !loadedEnd, loadedEnd && endedAtEnd_);
}

void RecordKeeper::notify() {
    if (changed)
        changed();
}

} // namespace tolmira
