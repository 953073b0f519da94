// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/game.h"

#include "rules/board_position.h"
#include "rules/texts.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <utility>

namespace tolmira {

namespace {

// Plays a turn under the official rules, keeping the board, marks, screen, score and listener in
// step with official_, which holds the legal moves and the squares played so far.
// beginOfficialTurn fills it from the board, and the marking and checking methods read it.
// makeOfficialStep carries out one landing at a time; captured pieces stay on the board in
// takenPieces until official_ reports a completed move, when endOfficialMove lifts them and adds
// the score.
std::optional<board::Square> squareOf(int col, int row) {
    return board::Square::fromColRow(col, row);
}

const char* drawText(board::DrawReason reason, const board::Position& p) {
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
    // The unchanged-force text depends on the pieces left: five on the board give drawForce30, six
    // give drawForce60.
    return std::popcount(p.occupied()) <= 5 ? texts::drawForce30 : texts::drawForce60;
}

} // namespace

void Game::setRules(board::RuleSet rules) {
    rules_ = rules;
    // A half-played official move and its taken pieces mean nothing under another rule set; the
    // board itself stays as it is.
    official_.clear();
    s_.takenPieces = 0;
}

void Game::beginOfficialTurn() {
    const std::optional<board::Position> p = boardPosition(s_.board, s_.currentPlayer);
    // A loaded board always converts; one that would not leaves the side without a move.
    official_.begin(p ? *p : board::Position{});
}

// With `redraw` this also acts on the result, announcing a winner or playing an only move; without
// it, marks are placed and nothing more happens.
void Game::markMovableOfficial(bool redraw) {
    if (redraw)
        clearMarks(kindsMovable, true);
    // A move under way keeps its list, since beginning again would forget the squares already
    // played.
    if (!official_.underWay())
        beginOfficialTurn();
    int slot = 1;
    while (slot <= markSlots && s_.marks[slot].used)
        ++slot;
    // One kind serves the whole side: when a capture is due, the list holds no plain moves to
    // mark.
    const std::uint8_t kind = official_.captureDue() ? mkCanCapture : mkCanStep;
    for (int row = 0; row <= 7; ++row)
        for (int col = 1; col <= 8; ++col)
            if (const auto sq = squareOf(col, row); sq && official_.movesFrom(*sq))
                putMark(slot++, col, row, kind, 0, redraw);
    if (!redraw)
        return;
    if (!official_.hasMove()) {
        announceWinner();
        return;
    }
    // A side's only move is played by itself, landing by landing.
    if (const board::Move* only = official_.onlyMove()) {
        clearMarks(kindsAll, true);
        const board::Square from = board::Square::fromIndex(only->from);
        const board::Square first = official_.nextSquares(from).front();
        // Set right before makeMove, because makeOfficialStep reads the flag once and resets it.
        autoMove_ = true;
        makeMove(from.col(), from.row(), first.col(), first.row());
    }
}

void Game::markOfficialTargets(int col, int row, bool redraw) {
    const auto from = squareOf(col, row);
    // Returns before the marks are touched, so choosing a square without an own piece leaves the
    // earlier targets standing.
    if (!from || !isOwnPiece(s_.at(col, row), s_.currentPlayer))
        return;
    int slot = 1;
    for (int i = 1; i <= markSlots; ++i) {
        Mark& m = s_.marks[i];
        if (!m.used)
            continue;
        if (m.kind == mkCanCapture || m.kind == mkCanStep || m.kind == mkHintPath)
            slot = i + 1;
        else
            m.used = false;
    }
    const bool capture = official_.captureDue();
    // played() includes the starting square: before the move it is empty and gives depth 1, and
    // after one landing it holds two squares and gives depth 2.
    const int depth = int(std::max<std::size_t>(official_.played().size(), 1));
    for (const board::Square to : official_.nextSquares(from))
        putMark(slot++, to.col(), to.row(), capture ? mkLanding : mkStep, depth, redraw);
}

bool Game::canMoveOfficially(int col, int row, bool capture) {
    const auto from = squareOf(col, row);
    if (!from || official_.underWay())
        return false;
    // The list is built on the first question of the turn and then reused for the other squares.
    if (!official_.begun())
        beginOfficialTurn();
    return official_.captureDue() == capture && official_.movesFrom(*from);
}

bool Game::isOfficialTarget(int fromCol, int fromRow, int toCol, int toRow) const {
    const auto from = squareOf(fromCol, fromRow);
    const auto to = squareOf(toCol, toRow);
    if (!from || !to || !official_.begun())
        return false;
    // Once a move is under way nextSquares goes by the played squares and ignores `from`, so a
    // different piece has to be refused here.
    if (official_.underWay() && official_.played().back() != *from)
        return false;
    const std::vector<board::Square> next = official_.nextSquares(from);
    return std::find(next.begin(), next.end(), *to) != next.end();
}

// The message appears only for a piece that could have made a plain move, not for one that is
// blocked anyway.
void Game::refuseIfCaptureDue(int col, int row) {
    const auto sq = squareOf(col, row);
    if (sq && official_.begun() && !official_.underWay() && official_.captureDue() &&
        isOwnPiece(s_.at(col, row), s_.currentPlayer) && official_.couldStepFrom(*sq))
        setStatus(statusMover, texts::captureDue);
}

bool Game::makeOfficialStep(int fromCol, int fromRow, int toCol, int toRow) {
    const bool automatic = std::exchange(autoMove_, false);
    // Has to happen while the piece still stands on its square, since the move list is made from
    // the board.
    if (!official_.underWay())
        beginOfficialTurn();
    const auto from = squareOf(fromCol, fromRow);
    const auto to = squareOf(toCol, toRow);
    assert(from && to);
    const std::optional<board::Square> taken = official_.advance(*from, *to);
    s_.showSelection = false;
    clearMarks(kindsMovable, true);
    setStatus(statusMover, moverText());
    const std::uint8_t m = s_.at(fromCol, fromRow);
    s_.at(fromCol, fromRow) = pcEmpty;

    // The slide lets window events run, so another game may start meanwhile; a changed epoch_
    // reveals that. The outer slide is kept because slides can nest.
    const std::uint64_t startEpoch = epoch_;
    const Sliding outerSliding = sliding_;
    sliding_ = {true, m, fromCol, fromRow, startEpoch};
    ++busy_;
    {
        EventLevel level(*this);
        view_.animateMove(m, fromCol, fromRow, toCol, toRow);
    }
    --busy_;
    sliding_ = outerSliding;
    s_.showSelection = true;
    // The board now belongs to another game, so the piece must not be set down on it.
    if (epoch_ != startEpoch)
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
    if (listener_) {
        // A man going from column 3 to 5 over column 4 reports 0, 0; a king landing on column 7
        // after taking on column 4 reports the square, as 4 and 7 are three apart.
        const bool adjacent = taken && std::abs(taken->col() - toCol) == 1;
        listener_->stepMade({s_.currentPlayer, fromCol, fromRow, toCol, toRow, takenCode, crowned,
                             kindOf(s_.currentPlayer) == pkHuman, automatic,
                             taken && !adjacent ? taken->col() : 0,
                             taken && !adjacent ? taken->row() : 0});
    }

    if (const board::Move* done = official_.completed()) {
        endOfficialMove(*done);
        // For the computer the caller goes on: playOneComputerMove hands over the turn itself
        // after the whole path.
        if (kindOf(s_.currentPlayer) != pkHuman)
            return true;
        s_.selectedCol = toCol;
        s_.selectedRow = toRow;
        // Selection is switched off just for this repaint, so the landing cell is drawn without
        // it.
        s_.showSelection = false;
        view_.repaintCell(toCol, toRow);
        s_.showSelection = true;
        nextTurn();
        return true;
    }
    if (kindOf(s_.currentPlayer) != pkHuman)
        return true;
    s_.selectedCol = toCol;
    s_.selectedRow = toRow;
    const std::vector<board::Square> next = official_.nextSquares();
    // A lone way on is taken by itself; otherwise the person chooses the landing.
    if (next.size() == 1) {
        // Later landings of an only move stay automatic, while a forced continuation of a person's
        // own choice does not become so.
        autoMove_ = automatic;
        return makeMove(toCol, toRow, next.front().col(), next.front().row());
    }
    markOfficialTargets(toCol, toRow, true);
    return true;
}

void Game::endOfficialMove(const board::Move& move) {
    const board::Bits taken = s_.takenPieces;
    // Reset before the repaints below, or the cells would still count as taken while being drawn.
    s_.takenPieces = 0;
    // b &= b - 1 drops the lowest set bit: binary 1010 yields index 1, then 1000 yields index 3.
    for (board::Bits b = taken; b; b &= b - 1) {
        const board::Square sq = board::Square::fromIndex(std::countr_zero(b));
        s_.at(sq.col(), sq.row()) = pcEmpty;
        view_.repaintCell(sq.col(), sq.row());
    }
    if (move.isCapture()) {
        s_.score[s_.currentPlayer] += std::popcount(move.captured);
        setStatus(statusScore, scoreText());
    }
    // Comes last because `move` refers into the list that this empties.
    official_.clear();
}

// True means that a new game has already replaced this one, so the caller must not carry on with
// the old turn.
bool Game::announceDrawIfDue() {
    if (rules_ != board::RuleSet::Russian || !drawJudge_)
        return false;
    const std::optional<board::DrawReason> reason = drawJudge_();
    if (!reason)
        return false;
    const std::optional<board::Position> p = boardPosition(s_.board, s_.currentPlayer);
    {
        EventLevel level(*this);
        ++modal_;
        view_.showDraw(drawText(*reason, p ? *p : board::Position{}));
        --modal_;
    }
    newGame();
    return true;
}

} // namespace tolmira
