// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the game's view: what the turn flow asks of the screen.
#include "app/announce.h"
#include "app/core_texts.h"
#include "app/main_layout.h"
#include "app/main_window.h"
#include "app/move_list_panel.h"
#include "app/panel.h"
#include "app/picture_box.h"
#include "app/status_bar.h"
#include "app/victory_window.h"
#include "board/notation.h"
#include "rules/move_listener.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

namespace tolmira::app {

void MainWindow::repaintCell(int col, int row) {
    boardGrid->drawCell(col, row);
}

void MainWindow::repaintBoard() {
    // Every new position comes here first: a new game or a load may have changed the rules.
    showRulesInPlay();
    frameLastMove();
    boardGrid->invalidateBoard();
}

void MainWindow::showRulesInPlay() {
    const bool official = session_.rules() == board::RuleSet::Russian;
    // The side at the bottom stays where it was when the rules turn the board.
    if (boardGrid->whiteAtBottom() != official)
        boardGrid->setTurned(false);
    boardGrid->setWhiteAtBottom(official);
    turnForSides();
    if (moveList)
        moveList->setNaming(board::moveNaming(session_.rules()));
    // The status bar's first panel names the official rules; under the game's own it
    // stays empty, as it always was.
    statusBar->setPanelText(
        statusRules, official ? tr("Русские шашки", "the rules in play, status bar") : QString());
}

void MainWindow::animateMove(int piece, int fromCol, int fromRow, int toCol, int toRow) {
    // A move on the board ends any viewing of an earlier position.
    if (viewing())
        backToGame();
    updateRecordControls();
    // The pace of one frame: long enough for the slide to be seen.
    // A slide of a game replaced meanwhile stops where it is.
    const std::uint64_t epoch = session_.game().epoch();
    boardGrid->slidePiece(piece, fromCol, fromRow, toCol, toRow, [this, epoch] {
        waitLoop_.waitMs(framePause_);
        return session_.game().epoch() == epoch;
    });
}

void MainWindow::stepLanded(const MoveStep& step) {
    sounds_.stepLanded(step.taken != pcEmpty, step.crowned);
}

void MainWindow::waitMs(int ms) {
    updateRecordControls();
    waitLoop_.waitMs(ms);
}

void MainWindow::setStatus(int index, const std::string& text) {
    const QString shown = coreText(text);
    if (gameStatus_ && index == statusScore)
        gameStatus_->score = shown;
    else if (gameStatus_ && index == statusMover)
        gameStatus_->mover = shown;
    else
        statusBar->setPanelText(index, shown);
    if (index == statusMover)
        announceChange(shown);
}

void MainWindow::setTurnPanelVisible(bool visible) {
    turnPanel->setVisible(visible);
    placeMoveList();
}

void MainWindow::setTurnPicture(int picture) {
    turnPicture->setImage(picture >= 0 && picture < 4
                              ? piecePictures_.picture(picture, devicePixelRatioF())
                              : QImage());
}

void MainWindow::placeTurnPanel(int player) {
    turnPanel->move((player == 1 ? layout_.panel1 : layout_.panel2).x(), turnPanel->y());
    placeMoveList();
}

void MainWindow::showKindPicture(int player, int kind) {
    updateRecordControls();
    PictureBox* image = player == 1 ? player1Picture : player == 2 ? player2Picture : nullptr;
    if (!image)
        return;
    image->setImage(kind == pkComputer || kind == pkHuman ? kindPictures_[kind - 1] : QImage());
    image->setAccessibleName(kindName(player, kind));
    turnForSides();
}

void MainWindow::setContinueVisible(bool visible) {
    continueButton->setVisible(visible);
    updateRecordControls();
}

bool MainWindow::askInterrupt() {
    updateRecordControls();
    const OpenBox open(*this);
    const ClockHold hold(session_);
    return askInterruptQuestion();
}

bool MainWindow::askInterruptQuestion() {
    QMessageBox box(QMessageBox::Question, tr("Подтверждение"), tr("Прервать партию?"),
                    QMessageBox::Yes | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Yes;
}

void MainWindow::showVictory(int winnerPicture) {
    updateRecordControls();
    if (winnerPicture < 0 || winnerPicture >= 4)
        return;
    sounds_.gameEnded();
    // The panel that tells whose move it is tells the result too; the victory window
    // carries it for a reader that looks at the window.
    announceChange(winnerText(winnerPicture));
    if (!victoryWindow_ && victoryWindowWanted_)
        victoryWindow_ = new VictoryWindow(this);
    if (!victoryWindow_)
        return;
    victoryWindow_->setAccessibleDescription(winnerText(winnerPicture));
    const OpenBox open(*this);
    victoryWindow_->showWinner(
        piecePictures_.picture(winnerPicture, victoryWindow_->devicePixelRatioF()));
}

void MainWindow::showVictoryOnTime(int winnerPicture) {
    updateRecordControls();
    if (winnerPicture < 0 || winnerPicture >= 4)
        return;
    sounds_.gameEnded();
    const QString why = tr("Время истекло");
    announceChange(winnerText(winnerPicture) + QStringLiteral(". ") + why);
    if (!victoryWindow_ && victoryWindowWanted_)
        victoryWindow_ = new VictoryWindow(this);
    if (!victoryWindow_)
        return;
    victoryWindow_->setAccessibleDescription(winnerText(winnerPicture) + QStringLiteral(". ") +
                                             why);
    const OpenBox open(*this);
    victoryWindow_->showWinner(
        piecePictures_.picture(winnerPicture, victoryWindow_->devicePixelRatioF()), why);
}

void MainWindow::showDraw(const std::string& reason) {
    updateRecordControls();
    sounds_.gameEnded();
    const QString why = coreText(reason);
    announceChange(tr("Ничья") + QStringLiteral(". ") + why);
    if (!victoryWindow_ && victoryWindowWanted_)
        victoryWindow_ = new VictoryWindow(this);
    if (!victoryWindow_)
        return;
    victoryWindow_->setAccessibleDescription(tr("Ничья") + QStringLiteral(". ") + why);
    const OpenBox open(*this);
    victoryWindow_->showDrawn(why);
}

// Only the side's picture tells: the status panels keep what the turn flow wrote.
void MainWindow::showThinking(int player, bool thinking) {
    if (PictureBox* image = player == 1 ? player1Picture : player == 2 ? player2Picture : nullptr)
        image->setThinking(thinking);
    // Take-back is open while the computer thinks on a copy.
    updateRecordControls();
}

bool MainWindow::hintBoxTicked() const {
    return hintBox->isChecked();
}

void MainWindow::endWaits() {
    waitLoop_.endAll();
}

} // namespace tolmira::app
