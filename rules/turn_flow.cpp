// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/game.h"

#include "rules/position_check.h"

#include <cassert>
#include <utility>

namespace tolmira {

void Game::newGame(int kind1, int kind2) {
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
    // Before the board is drawn: a person playing Black alone may have it turned.
    setKinds(kind1, kind2);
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

bool Game::slide(std::uint8_t piece, int fromCol, int fromRow, int toCol, int toRow) {
    const std::uint64_t startEpoch = epoch_;
    const Sliding outerSliding = sliding_;
    sliding_ = {true, piece, fromCol, fromRow, startEpoch};
    ++busy_;
    {
        EventLevel level(*this);
        view_.animateMove(piece, fromCol, fromRow, toCol, toRow);
    }
    --busy_;
    sliding_ = outerSliding;
    s_.showSelection = true;
    return epoch_ == startEpoch;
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
    if (stopTold_)
        stopTold_();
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
    else if (start == Start::ResumeHeld)
        resumePlay(false);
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
void Game::resumePlay(bool playOnly) {
    if (kindOf(s_.currentPlayer) == pkHuman)
        markMovable(true, playOnly);
    else if (!s_.paused)
        computerTurn(false);
}

bool Game::announceDrawIfDue() {
    const char* text = turn_->drawText(drawJudge_);
    if (!text)
        return false;
    if (listener_)
        listener_->gameEnded();
    {
        EventLevel level(*this);
        ++modal_;
        view_.showDraw(text);
        --modal_;
    }
    newGame();
    return true;
}

void Game::loseOnTime(int loser) {
    if (listener_)
        listener_->gameEnded();
    {
        EventLevel level(*this);
        ++modal_;
        view_.showVictoryOnTime(loser == 1 ? 1 : 0);
        --modal_;
    }
    // A move or a thinking under way gives up once it sees the new game.
    newGame();
}

void Game::announceWinner() {
    if (listener_)
        listener_->gameEnded();
    {
        EventLevel level(*this);
        ++modal_;
        view_.showVictory(2 - s_.currentPlayer);
        --modal_;
    }
    newGame();
}

} // namespace tolmira
