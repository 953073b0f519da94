// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/generated_turn.h"

#include "rules/board_position.h"
#include "rules/texts.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdlib>
#include <utility>

namespace tolmira {

namespace {

// Plays a turn from a list of legal moves instead of working the rules out on the board. beginTurn
// converts the board bytes to a position and fills moves_; marking, target checks and makeMove
// then answer from moves_, while s_ holds the board that is shown. makeMove advances both, one
// landing at a time, and once moves_ reports the move complete, endMove lifts the taken pieces,
// adds to the score and clears moves_. Targets can be found only after moves_ has been filled.
std::optional<board::Square> squareOf(int col, int row) {
    return board::Square::fromColRow(col, row);
}

const char* drawReasonText(board::DrawReason reason, const board::Position& p) {
    switch (reason) {
    case board::DrawReason::Repetition:
        return texts::drawRepetition;
    case board::DrawReason::KingsOnly:
        return texts::drawKingsOnly;
    case board::DrawReason::LoneKingHolds:
        return texts::drawLoneKing;
    case board::DrawReason::ForceUnchanged:
        break;
    }
    // ForceUnchanged has two wordings, told apart by the number of pieces of both sides: 5 pieces
    // give drawForce30, 6 give drawForce60.
    return std::popcount(p.occupied()) <= 5 ? texts::drawForce30 : texts::drawForce60;
}

} // namespace

void GeneratedTurn::beginTurn() {
    const std::optional<board::Position> p = boardPosition(s_.board, s_.currentPlayer);
    // A loaded board always converts; one that would not leaves the side without a move.
    moves_.begin(p ? *p : board::Position{});
}

// With `redraw` false this merely adds marks after those already in use; announcing a winner and
// playing a lone move belong to the redrawing call.
void GeneratedTurn::markMovable(bool redraw, bool playOnly) {
    if (redraw)
        clearMarks(kindsMovable, true);
    if (!moves_.underWay())
        beginTurn();
    int slot = 1;
    while (slot <= markSlots && s_.marks[slot].used)
        ++slot;
    const std::uint8_t kind = moves_.captureDue() ? mkCanCapture : mkCanStep;
    for (int row = 0; row <= 7; ++row)
        for (int col = 1; col <= 8; ++col)
            if (const auto sq = squareOf(col, row); sq && moves_.movesFrom(*sq))
                putMark(slot++, col, row, kind, 0, redraw);
    if (!redraw)
        return;
    if (!moves_.hasMove()) {
        host_.announceWinner();
        return;
    }
    // A side's only move is played by itself, landing by landing.
    if (const board::Move* only = playOnly ? moves_.onlyMove() : nullptr) {
        clearMarks(kindsAll, true);
        const board::Square from = board::Square::fromIndex(only->from);
        const board::Square first = moves_.nextSquares(from).front();
        autoMove_ = true;
        host_.makeMove(from.col(), from.row(), first.col(), first.row());
    }
}

void GeneratedTurn::markTargets(int col, int row, bool redraw) {
    const auto from = squareOf(col, row);
    if (!from || !isOwnPiece(s_.at(col, row), s_.currentPlayer))
        return;
    int slot = dropTargetMarks(s_);
    const bool capture = moves_.captureDue();
    // An empty list of played squares would give depth 0, so it is raised to 1; three played
    // squares give depth 3.
    const int depth = int(std::max<std::size_t>(moves_.played().size(), 1));
    for (const board::Square to : moves_.nextSquares(from))
        putMark(slot++, to.col(), to.row(), capture ? mkLanding : mkStep, depth, redraw);
}

bool GeneratedTurn::canMove(int col, int row, bool capture) {
    const auto from = squareOf(col, row);
    if (!from || moves_.underWay())
        return false;
    if (!moves_.begun())
        beginTurn();
    return moves_.captureDue() == capture && moves_.movesFrom(*from);
}

bool GeneratedTurn::canStep(int col, int row) {
    // onBoard has to come first, because at() indexes the board bytes without a check of its own.
    if (!onBoard(col, row) || !isOwnPiece(s_.at(col, row), s_.currentPlayer))
        return false;
    return canMove(col, row, false);
}

bool GeneratedTurn::canCapture(int col, int row) {
    if (!onBoard(col, row) || !isOwnPiece(s_.at(col, row), s_.currentPlayer))
        return false;
    return canMove(col, row, true);
}

// Serves first steps and continuations alike. Being const, it cannot begin the turn, so before
// beginTurn the answer is false; during a move, only the square the piece last reached counts as a
// start.
bool GeneratedTurn::isTarget(int fromCol, int fromRow, int toCol, int toRow) const {
    const auto from = squareOf(fromCol, fromRow);
    const auto to = squareOf(toCol, toRow);
    if (!from || !to || !moves_.begun())
        return false;
    if (moves_.underWay() && moves_.played().back() != *from)
        return false;
    const std::vector<board::Square> next = moves_.nextSquares(from);
    return std::find(next.begin(), next.end(), *to) != next.end();
}

void GeneratedTurn::refuse(int col, int row) {
    const auto sq = squareOf(col, row);
    if (sq && moves_.begun() && !moves_.underWay() && moves_.captureDue() &&
        isOwnPiece(s_.at(col, row), s_.currentPlayer) && moves_.couldStepFrom(*sq))
        view_.setStatus(statusMover, texts::captureDue);
}

bool GeneratedTurn::makeMove(int fromCol, int fromRow, int toCol, int toRow) {
    // Read and cleared in one go, so the flag covers this call alone and a person's later move is
    // not reported as automatic.
    const bool automatic = std::exchange(autoMove_, false);
    if (!moves_.underWay())
        beginTurn();
    const auto from = squareOf(fromCol, fromRow);
    const auto to = squareOf(toCol, toRow);
    assert(from && to);
    // The move list advances before the board does; `taken` stays empty for a plain step. Both
    // squares must exist, since the optionals are dereferenced here.
    const std::optional<board::Square> taken = moves_.advance(*from, *to);
    s_.showSelection = false;
    clearMarks(kindsMovable, true);
    view_.setStatus(statusMover, host_.moverText());
    const std::uint8_t m = s_.at(fromCol, fromRow);
    s_.at(fromCol, fromRow) = pcEmpty;

    if (!host_.slide(m, fromCol, fromRow, toCol, toRow))
        return false;

    std::uint8_t takenCode = pcEmpty;
    if (taken) {
        // The piece stays on the board, shown as taken, until the move ends.
        takenCode = s_.at(taken->col(), taken->row());
        s_.takenPieces |= taken->bit();
        view_.repaintCell(taken->col(), taken->row());
        s_.inCapture = 1;
        s_.selectionState = selCapturing;
    }
    s_.destCol = 0;
    s_.at(toCol, toRow) = m;
    // A man crowned on the way goes on capturing as a king.
    const bool crowned = crownedCode(m, toRow) != m;
    if (crowned)
        s_.at(toCol, toRow) = crownedCode(m, toRow);
    view_.repaintCell(toCol, toRow);
    // A piece taken in column 4 with a landing in column 5 differs by 1, so the step carries 0 and
    // 0 for the taken square; a king landing in column 7 differs by 3, and the square is written
    // out. Playing columns start at 1, so column 0 cannot be mistaken for one.
    const bool adjacent = taken && std::abs(taken->col() - toCol) == 1;
    const MoveStep step{s_.currentPlayer,
                        fromCol,
                        fromRow,
                        toCol,
                        toRow,
                        takenCode,
                        crowned,
                        host_.kindOf(s_.currentPlayer) == pkHuman,
                        automatic,
                        taken && !adjacent ? taken->col() : 0,
                        taken && !adjacent ? taken->row() : 0};
    view_.stepLanded(step);
    if (MoveListener* listener = host_.listener())
        listener->stepMade(step);

    if (const board::Move* done = moves_.completed()) {
        endMove(*done);
        if (host_.kindOf(s_.currentPlayer) != pkHuman)
            return true;
        s_.selectedCol = toCol;
        s_.selectedRow = toRow;
        s_.showSelection = false;
        // Painted while showSelection is false and before the flag is set again, so the landing is
        // drawn here without the selection.
        view_.repaintCell(toCol, toRow);
        s_.showSelection = true;
        host_.nextTurn();
        return true;
    }
    if (host_.kindOf(s_.currentPlayer) != pkHuman)
        return true;
    s_.selectedCol = toCol;
    s_.selectedRow = toRow;
    const std::vector<board::Square> next = moves_.nextSquares();
    // A lone way on is taken by itself where the setting asks; otherwise the person chooses the
    // landing.
    if (next.size() == 1 && host_.playsOnlyMove()) {
        // Hands the flag on to the next call, which would otherwise find it cleared, so a
        // continuation is reported the same way as the step before it.
        autoMove_ = automatic;
        return host_.makeMove(toCol, toRow, next.front().col(), next.front().row());
    }
    markTargets(toCol, toRow, true);
    return true;
}

void GeneratedTurn::endMove(const board::Move& move) {
    const board::Bits taken = s_.takenPieces;
    // Cleared before the repainting, so that the cells are no longer drawn as taken; the loop
    // works on the copy. `b &= b - 1` drops the lowest set bit: with bits 2 and 4 set, the loop
    // visits index 2, then 4.
    s_.takenPieces = 0;
    for (board::Bits b = taken; b; b &= b - 1) {
        const board::Square sq = board::Square::fromIndex(std::countr_zero(b));
        s_.at(sq.col(), sq.row()) = pcEmpty;
        view_.repaintCell(sq.col(), sq.row());
    }
    if (move.isCapture()) {
        s_.score[s_.currentPlayer] += std::popcount(move.captured);
        view_.setStatus(statusScore, host_.scoreText());
    }
    // Comes last, because `move` was obtained from moves_ and is still read above.
    moves_.clear();
}

const char* GeneratedTurn::drawText(const DrawJudge& judge) const {
    if (!judge)
        return nullptr;
    const std::optional<board::DrawReason> reason = judge();
    if (!reason)
        return nullptr;
    const std::optional<board::Position> p = boardPosition(s_.board, s_.currentPlayer);
    return drawReasonText(*reason, p ? *p : board::Position{});
}

void GeneratedTurn::placed() {
    moves_.clear();
    s_.inCapture = 0;
    s_.selectionState = selNone;
    s_.selectedCol = s_.selectedRow = s_.destCol = s_.destRow = 0;
}

// The score needs no rewinding: it grows in endMove, so during a move it still fits the starting
// position. When no move is under way, `g` is left untouched and the result is false.
bool GeneratedTurn::savePositionBefore(SavedGame& g) const {
    if (!moves_.underWay())
        return false;
    g.board = boardBytes(moves_.start());
    g.inCapture = 0;
    g.selectionState = selNone;
    g.selectedCol = g.selectedRow = g.destCol = g.destRow = 0;
    return true;
}

} // namespace tolmira
