// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/game.h"

#include "board/move_generator.h"
#include "rules/board_position.h"
#include "rules/saved_state.h"

namespace tolmira {

namespace {

// A game that ended goes on from its last position where a person to move has a move.
bool playsOn(const SavedGame& last, int kind, board::RuleSet rules) {
    const std::optional<board::Position> at = boardPosition(last.board, last.currentPlayer);
    return kind == pkHuman && at && board::hasMove(*at, rules);
}

} // namespace

void Game::continuePlay() {
    s_.paused = false;
    stopped_ = false;
    view_.setContinueVisible(false);
    s_.activeKind[1] = s_.chosenKind[1];
    s_.activeKind[2] = s_.chosenKind[2];
    if (stopTold_)
        stopTold_();
    // During a move play is under way already: either that move goes on to its turn
    // change, or it belongs to a game replaced by Load, whose start is already handed to
    // the driver and now finds play no longer stopped.
    if (handOffToDriver())
        return;
    drive([this] { resumePlay(); });
}

void Game::hintBoxClicked(bool ticked) {
    // During a move the board lacks the moving piece; the box is read again at the next
    // human turn, so nothing is lost by waiting.
    // A game that ended stands without a move: marking its pieces would announce it won
    // again.
    const auto withoutMove = [this] {
        const std::optional<board::Position> at = position();
        return at && !board::hasMove(*at, rules_);
    };
    if (ticked && kindOf(s_.currentPlayer) == pkHuman && busy_ == 0 && !turn_->moveUnderWay() &&
        !withoutMove()) {
        // Marking the pieces again plays a side's only move.
        drive([this] { playSideToMove(); });
        return;
    }
    // Otherwise a hint still on the board goes, whichever way the box was turned.
    if (s_.hintShown) {
        view_.repaintBoard();
        clearMarks(kindsHint, true);
        s_.hintShown = false;
    }
}

void Game::toggleChosenKind(int player) {
    if (player == 1 || player == 2)
        setChosenKind(player, otherKind(s_.chosenKind[player]));
}

bool Game::escapePressed() {
    if (s_.paused || kindOf(1) != pkComputer || kindOf(2) != pkComputer)
        return false;
    s_.paused = true;
    return true;
}

void Game::resetKinds() {
    setKinds(pkHuman, pkComputer);
}

void Game::showTurnPanelFor(int player) {
    view_.setTurnPicture(player - 1);
    view_.setTurnPanelVisible(true);
    view_.placeTurnPanel(player);
    setStatus(statusMover, moverText());
    setStatus(statusScore, scoreText());
}

void Game::loadSavedGame(const SavedGame& saved, bool playOnly) {
    ++epoch_;
    placeTurn(saved);
    setKinds(saved.kind1, saved.kind2);
    for (Mark& m : s_.marks)
        m.used = false;
    view_.repaintBoard();
    if (listener_)
        listener_->gameStarted(savedGame(), true);
    // A pause asked for with Esc during a move of the game replaced here would wait for a
    // turn change that never comes, and leave the new game stuck without Continue: it
    // stops play now instead. An already stopped game just keeps its Continue.
    if (s_.paused)
        stopPlay();
    // A computer side to move starts its turn as Continue would; marking its pieces
    // would leave it waiting for a click that the mouse ignores.
    if (handOffToDriver()) {
        showTurnPanelFor(s_.currentPlayer);
        handOff(playOnly ? Start::Resume : Start::ResumeHeld);
        return;
    }
    drive([this, playOnly] {
        if (kindOf(s_.currentPlayer) == pkHuman) {
            markMovable(true, playOnly);
            showTurnPanelFor(s_.currentPlayer);
            return;
        }
        showTurnPanelFor(s_.currentPlayer);
        resumePlay(playOnly);
    });
}

void Game::loadEndedGame(const SavedGame& saved) {
    if (playsOn(saved, saved.currentPlayer == 2 ? saved.kind2 : saved.kind1, rules_)) {
        loadSavedGame(saved, false);
        return;
    }
    // Brought back as a game that ended is, with no side's play started.
    reopen(saved);
    // The pause asked for belonged to the game replaced.
    s_.paused = false;
    holdEndedGame();
}

void Game::holdEndedGame() {
    const std::optional<board::Position> at = position();
    // Continue would announce a game without a move as won: it goes.
    if (at && board::hasMove(*at, rules_)) {
        stopPlay();
    } else if (stopped_) {
        stopped_ = false;
        view_.setContinueVisible(false);
        if (stopTold_)
            stopTold_();
    }
    // A move under way gives up, and nothing starts after it.
    if (handOffToDriver())
        handOff(Start::None);
}

void Game::restoreTurn(const SavedGame& position, bool showHint, bool playOnly, bool ended) {
    ++epoch_;
    placeTurn(position);
    s_.showSelection = true;
    for (Mark& m : s_.marks)
        m.used = false;
    s_.hintShown = false;
    view_.repaintBoard();
    showTurnPanelFor(s_.currentPlayer);
    if (ended) {
        if (!playsOn(savedGame(), kindOf(s_.currentPlayer), rules_)) {
            holdEndedGame();
            return;
        }
        playOnly = false;
    }
    const bool person = kindOf(s_.currentPlayer) == pkHuman;
    // A take-back while a computer thinks: its turn gives up and the driver beneath it
    // starts this one.
    if (handOffToDriver()) {
        handOff(person ? (showHint   ? Start::Turn
                          : playOnly ? Start::Resume
                                     : Start::ResumeHeld)
                       : (s_.paused ? Start::None : Start::Turn));
        return;
    }
    if (person) {
        const std::uint64_t startEpoch = epoch_;
        if (showHint)
            computerTurn(true);
        if (epoch_ == startEpoch)
            markMovable(true, playOnly);
    } else if (!s_.paused) {
        startTurnPlay();
    }
}

void Game::setKinds(int kind1, int kind2) {
    setChosenKind(1, kind1);
    s_.activeKind[1] = kind1;
    setChosenKind(2, kind2);
    s_.activeKind[2] = kind2;
}

void Game::setUp(const SavedGame& position) {
    ++epoch_;
    placeTurn(position);
    setKinds(position.kind1, position.kind2);
    for (Mark& m : s_.marks)
        m.used = false;
    s_.hintShown = false;
    view_.repaintBoard();
    if (listener_)
        listener_->gameStarted(savedGame(), true);
}

void Game::reopen(const SavedGame& position) {
    setUp(position);
    showTurnPanelFor(s_.currentPlayer);
}

void Game::placeTurn(const SavedGame& position) {
    placeSavedTurn(s_, position);
    s_.takenPieces = 0;
    turn_->placed();
}

std::optional<board::Position> Game::position() const {
    return boardPosition(s_.board, s_.currentPlayer);
}

SavedGame Game::savedGame() const {
    SavedGame g = savedFromState(s_);
    // A move under way that the rules cannot write half made.
    if (turn_->savePositionBefore(g))
        return g;
    if (sliding_.active && sliding_.epoch == epoch_)
        g.board[boardByte(sliding_.col, sliding_.row)] = sliding_.piece;
    return g;
}

} // namespace tolmira
