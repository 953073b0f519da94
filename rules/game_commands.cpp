#include "rules/game.h"

namespace tolmira {

void Game::continuePlay() {
    s_.Paused = false;
    stopped_ = false;
    view_.setContinueVisible(false);
    s_.ActiveKind[1] = s_.ChosenKind[1];
    s_.ActiveKind[2] = s_.ChosenKind[2];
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
    if (ticked && KindOf(s_.CurPlayer) == pkHuman && busy_ == 0) {
        // Marking the pieces again plays a side's only move.
        drive([this] { playSideToMove(); });
        return;
    }
    // Otherwise a hint still on the board goes, whichever way the box was turned.
    if (s_.HintShown) {
        view_.repaintBoard();
        ClearMarks(kindsHint, true);
        s_.HintShown = false;
    }
}

void Game::toggleChosenKind(int player) {
    if (player == 1 || player == 2)
        SetChosenKind(player, otherKind(s_.ChosenKind[player]));
}

bool Game::escapePressed() {
    if (s_.Paused || KindOf(1) != pkComputer || KindOf(2) != pkComputer)
        return false;
    s_.Paused = true;
    return true;
}

void Game::resetKinds() {
    SetChosenKind(1, pkHuman);
    s_.ActiveKind[1] = pkHuman;
    SetChosenKind(2, pkComputer);
    s_.ActiveKind[2] = pkComputer;
}

void Game::showTurnPanelFor(int player) {
    view_.setTurnPicture(player - 1);
    view_.setTurnPanelVisible(true);
    view_.placeTurnPanel(player);
    SetStatus(statusMover, moverText());
    SetStatus(statusScore, scoreText());
}

void Game::loadSavedGame(const SavedGame& saved) {
    ++epoch_;
    s_.Board = saved.Board;
    s_.HoverCol = saved.HoverCol;
    s_.HoverRow = saved.HoverRow;
    s_.CurPlayer = saved.CurPlayer;
    s_.InCapture = saved.InCapture;
    s_.Score[1] = saved.Score1;
    s_.Score[2] = saved.Score2;
    s_.SelState = saved.SelState;
    s_.SelCol = saved.SelCol;
    s_.SelRow = saved.SelRow;
    s_.DestCol = saved.DestCol;
    s_.DestRow = saved.DestRow;
    SetChosenKind(1, saved.Kind1);
    s_.ActiveKind[1] = saved.Kind1;
    SetChosenKind(2, saved.Kind2);
    s_.ActiveKind[2] = saved.Kind2;
    for (TMark& m : s_.Marks)
        m.Used = false;
    view_.repaintBoard();
    if (listener_)
        listener_->gameStarted(savedGame(), true);
    // A pause asked for with Esc during a move of the game replaced here would wait for a
    // turn change that never comes, and leave the new game stuck without Continue: it
    // stops play now instead. An already stopped game just keeps its Continue.
    if (s_.Paused)
        stopPlay();
    // A computer side to move starts its turn as Continue would; marking its pieces
    // would leave it waiting for a click that the mouse ignores.
    if (handOffToDriver()) {
        showTurnPanelFor(s_.CurPlayer);
        handOff(Start::Resume);
        return;
    }
    drive([this] {
        if (KindOf(s_.CurPlayer) == pkHuman) {
            MarkMovable(true);
            showTurnPanelFor(s_.CurPlayer);
            return;
        }
        showTurnPanelFor(s_.CurPlayer);
        resumePlay();
    });
}

void Game::restoreTurn(const SavedGame& position, bool showHint) {
    s_.Board = position.Board;
    s_.HoverCol = position.HoverCol;
    s_.HoverRow = position.HoverRow;
    s_.CurPlayer = position.CurPlayer;
    s_.InCapture = position.InCapture;
    s_.Score[1] = position.Score1;
    s_.Score[2] = position.Score2;
    s_.SelState = position.SelState;
    s_.SelCol = position.SelCol;
    s_.SelRow = position.SelRow;
    s_.DestCol = position.DestCol;
    s_.DestRow = position.DestRow;
    s_.ShowSelection = true;
    for (TMark& m : s_.Marks)
        m.Used = false;
    s_.HintShown = false;
    view_.repaintBoard();
    showTurnPanelFor(s_.CurPlayer);
    if (KindOf(s_.CurPlayer) == pkHuman) {
        if (showHint)
            ComputerTurn(true);
        MarkMovable(true);
    } else if (!s_.Paused) {
        startTurnPlay();
    }
}

SavedGame Game::savedGame() const {
    SavedGame g;
    g.Board = s_.Board;
    if (sliding_.active && sliding_.epoch == epoch_)
        g.Board[sliding_.row * 9 + sliding_.col - 1] = sliding_.piece;
    g.HoverCol = s_.HoverCol;
    g.HoverRow = s_.HoverRow;
    g.CurPlayer = s_.CurPlayer;
    g.InCapture = s_.InCapture;
    g.Score1 = s_.Score[1];
    g.Score2 = s_.Score[2];
    g.SelState = s_.SelState;
    g.SelCol = s_.SelCol;
    g.SelRow = s_.SelRow;
    g.DestCol = s_.DestCol;
    g.DestRow = s_.DestRow;
    g.Kind1 = s_.ChosenKind[1];
    g.Kind2 = s_.ChosenKind[2];
    return g;
}

} // namespace tolmira
