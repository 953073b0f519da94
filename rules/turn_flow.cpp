// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/game.h"

#include "rules/position_check.h"

#include <cassert>
#include <cstdlib>
#include <utility>

namespace tolmira {

void Game::newGame() {
    ++epoch_;
    s_.paused = false;
    stopped_ = false;
    view_.setContinueVisible(false);
    s_.showSelection = true;
    s_.selectionState = selNone;
    s_.selectedCol = s_.selectedRow = s_.destCol = s_.destRow = 0;
    s_.currentPlayer = 1;
    s_.score[1] = s_.score[2] = 0;
    s_.inCapture = 0;
    s_.hoverCol = s_.hoverRow = 0;
    setKinds(pkHuman, pkComputer);
    for (Mark& m : s_.marks)
        m.used = false;
    setRules(chosenRules_);
    s_.setStartPosition();
    setStatus(statusMover, moverText());
    setStatus(statusScore, scoreText());
    view_.setTurnPanelVisible(true);
    view_.setTurnPicture(0);
    view_.placeTurnPanel(1);
    view_.repaintBoard();
    if (listener_)
        listener_->gameStarted(savedGame(), false);
    if (handOffToDriver())
        handOff(Start::Turn);
    else
        drive([this] { playSideToMove(); });
}

void Game::markMovable(bool redraw) {
    if (rules_ == board::RuleSet::Russian) {
        markMovableOfficial(redraw);
        return;
    }
    if (redraw)
        clearMarks(kindsMovable, true);
    int slot = 1;
    while (slot <= markSlots && s_.marks[slot].used)
        ++slot;
    int stepTotal = 0;
    int captureTotal = 0;
    int stepCol = 0, stepRow = 0, captureCol = 0, captureRow = 0;
    for (int row = 0; row <= 7; ++row) {
        for (int col = 1; col <= 8; ++col) {
            if (ownerOf(s_.at(col, row)) != s_.currentPlayer)
                continue;
            const bool steps = canStep(col, row);
            const bool captures = canCapture(col, row);
            if (steps) {
                stepTotal += s_.stepCount;
                stepCol = col;
                stepRow = row;
            }
            if (captures) {
                captureTotal += s_.captureCount;
                captureCol = col;
                captureRow = row;
            }
            if (steps || captures)
                putMark(slot++, col, row, captures ? mkCanCapture : mkCanStep, 0, redraw);
        }
    }
    if (!redraw)
        return;
    // The totals count destinations: exactly one in all means lastCol/lastRow hold it.
    if (stepTotal == 0 && captureTotal == 0) {
        announceWinner();
    } else if (stepTotal == 0 && captureTotal == 1) {
        clearMarks(kindsAll, true);
        autoMove_ = true;
        makeMove(captureCol, captureRow, s_.lastCol, s_.lastRow);
    } else if (stepTotal == 1 && captureTotal == 0) {
        clearMarks(kindsAll, true);
        autoMove_ = true;
        makeMove(stepCol, stepRow, s_.lastCol, s_.lastRow);
    }
}

bool Game::makeMove(int fromCol, int fromRow, int toCol, int toRow) {
    if (rules_ == board::RuleSet::Russian)
        return makeOfficialStep(fromCol, fromRow, toCol, toRow);
    const bool automatic = std::exchange(autoMove_, false);
    s_.showSelection = false;
    clearMarks(kindsMovable, true);
    const int dc = toCol > fromCol ? 1 : -1;
    const int dr = toRow > fromRow ? 1 : -1;
    const int bCol = toCol - dc;
    const int bRow = toRow - dr;
    const std::uint8_t m = s_.at(fromCol, fromRow);
    const std::uint8_t b = s_.pieceAt(bCol, bRow);
    s_.at(fromCol, fromRow) = pcEmpty;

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
    // New game or Load ran during the slide: this move belongs to a position that is gone.
    if (epoch_ != startEpoch)
        return false;

    const bool captures = std::abs(toCol - fromCol) > 1 && std::abs(toRow - fromRow) > 1 &&
                          ownerOf(b) == opponentOf(s_.currentPlayer);
    if (captures) {
        s_.at(bCol, bRow) = pcEmpty;
        view_.repaintCell(bCol, bRow);
        ++s_.score[s_.currentPlayer];
        setStatus(statusScore, scoreText());
        s_.inCapture = 1;
        s_.selectedCol = s_.destCol;
        s_.selectedRow = s_.destRow;
        s_.selectionState = selCapturing;
    }
    s_.destCol = 0;
    s_.at(toCol, toRow) = m;
    view_.repaintCell(toCol, toRow);
    const bool crowned = crownedCode(m, toRow) != m;
    if (crowned) {
        s_.at(toCol, toRow) = crownedCode(m, toRow);
        view_.repaintCell(toCol, toRow);
    }
    if (listener_) {
        listener_->stepMade({s_.currentPlayer, fromCol, fromRow, toCol, toRow,
                             captures ? b : pcEmpty, crowned, kindOf(s_.currentPlayer) == pkHuman,
                             automatic});
    }

    if (kindOf(s_.currentPlayer) != pkHuman)
        return true;
    s_.selectedCol = toCol;
    s_.selectedRow = toRow;
    if (s_.inCapture == 1 && canCapture(toCol, toRow)) {
        if (s_.captureCount == 1) {
            s_.destCol = s_.lastCol;
            s_.destRow = s_.lastRow;
            return makeMove(toCol, toRow, s_.lastCol, s_.lastRow);
        }
        markTargets(toCol, toRow, true);
        return true;
    }
    s_.showSelection = false;
    view_.repaintCell(s_.selectedCol, s_.selectedRow);
    s_.showSelection = true;
    nextTurn();
    return true;
}

void Game::nextTurn() {
    if (listener_)
        listener_->turnEnded();
    s_.selectionState = selNone;
    s_.selectedCol = s_.selectedRow = s_.destCol = s_.destRow = 0;
    s_.hoverCol = 0;
    s_.currentPlayer = s_.currentPlayer % 2 + 1;
    s_.activeKind[1] = s_.chosenKind[1];
    s_.activeKind[2] = s_.chosenKind[2];
    // Only the board check: a loaded game may hold scores and far-row men that play
    // never makes, and keeps them.
    assert(!boardFault(s_.board) && (s_.currentPlayer == 1 || s_.currentPlayer == 2));
    view_.setTurnPanelVisible(false);
    view_.setTurnPicture(s_.currentPlayer - 1);
    setStatus(statusMover, moverText());
    view_.placeTurnPanel(s_.currentPlayer);
    const bool bothComputer = kindOf(1) == pkComputer && kindOf(2) == pkComputer;
    if (!bothComputer)
        view_.setTurnPanelVisible(true);
    s_.inCapture = 0;
    if (s_.paused) {
        if (!bothComputer) {
            // A side became human while the pause was pending: stop here as after a Yes,
            // so that Continue can resume the game (the mouse ignores a paused game).
            stopPlay();
        } else {
            bool stop;
            {
                EventLevel level(*this);
                ++modal_;
                stop = view_.askInterrupt();
                --modal_;
            }
            if (stop)
                stopPlay();
            else
                s_.paused = false;
        }
    }
    if (!s_.paused)
        startTurnPlay();
}

void Game::close() {
    closed_ = true;
    view_.endWaits();
}

void Game::stopPlay() {
    stopped_ = true;
    view_.setContinueVisible(true);
    view_.setTurnPanelVisible(true);
}

// The next side's play is started by the innermost running driver loop when there is one
// at this event level, not by a nested call, so that between two computer sides the stack
// stays flat however long the game. Nothing runs between the request and the driver
// picking it up, so everything the user sees comes in the order of nested calls.
void Game::startTurnPlay() {
    if (externalDriver_ || driverLevel_ == eventLevel_) {
        pending_ = Start::Turn;
        return;
    }
    drive([this] { playSideToMove(); });
}

void Game::drive(const std::function<void()>& first) {
    if (externalDriver_ || driverLevel_ == eventLevel_) {
        first();
        return;
    }
    const int outerDriver = driverLevel_;
    const Start outerPending = pending_;
    driverLevel_ = eventLevel_;
    pending_ = Start::None;
    first();
    while (pending_ != Start::None)
        play(std::exchange(pending_, Start::None));
    driverLevel_ = outerDriver;
    pending_ = outerPending;
}

// New game or Load in the middle of a move: the moves under way belong to the replaced
// game and give up as soon as their wait or slide returns, back to the driver that runs
// them. Starting the new game's play right here, inside that wait, would nest it deeper
// with every such command; the driver starts it instead, once the old move is gone.
bool Game::handOffToDriver() const {
    return !externalDriver_ && busy_ > 0 && driverLevel_ >= 0 && driverLevel_ < eventLevel_;
}

void Game::handOff(Start start) {
    pending_ = start;
    view_.endWaits();
}

void Game::play(Start start) {
    if (start == Start::Turn)
        playSideToMove();
    else if (start == Start::Resume)
        resumePlay();
}

void Game::playSideToMove() {
    if (announceDrawIfDue())
        return;
    if (kindOf(s_.currentPlayer) == pkHuman) {
        const std::uint64_t startEpoch = epoch_;
        computerTurn(true);
        // The hint's thinking let a New game or Load in.
        if (epoch_ == startEpoch)
            markMovable(true);
    } else {
        computerTurn(false);
    }
}

// A person to move finds the pieces marked (a stopped game too, so that Continue shows
// them); the computer moves unless play is stopped.
void Game::resumePlay() {
    if (kindOf(s_.currentPlayer) == pkHuman)
        markMovable(true);
    else if (!s_.paused)
        computerTurn(false);
}

void Game::announceWinner() {
    {
        EventLevel level(*this);
        ++modal_;
        view_.showVictory(2 - s_.currentPlayer);
        --modal_;
    }
    newGame();
}

} // namespace tolmira
