// SPDX-License-Identifier: GPL-3.0-or-later
// The game's record in the window: the move list, take-back and replay, viewing an
// earlier position, and the game copied as PDN.
#include "app/main_window.h"
#include "app/move_list_panel.h"
#include "app/panel.h"
#include "app/pictures.h"
#include "record/move_names.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <limits>

namespace tolmira::app {

void MainWindow::createRecordControls() {
    takeBackButton = new QPushButton(glyph("back", QSize(16, 16)), tr("Ход назад"), buttonBar);
    takeBackButton->setToolTip(tr("Ход назад (Ctrl+Z)"));
    replayButton = new QPushButton(glyph("forward", QSize(16, 16)), tr("Ход вперёд"), buttonBar);
    replayButton->setToolTip(tr("Ход вперёд (Ctrl+Y, Ctrl+Shift+Z)"));
    placeRecordButtons(std::numeric_limits<int>::max());
    connect(takeBackButton, &QPushButton::clicked, this, &MainWindow::takeBack);
    connect(replayButton, &QPushButton::clicked, this, &MainWindow::replay);

    moveList = new MoveListPanel(session_.record(), this);
    connect(moveList, &MoveListPanel::viewRequested, this, &MainWindow::viewMove);
    connect(moveList, &MoveListPanel::backToGameRequested, this, &MainWindow::backToGame);
    connect(moveList, &MoveListPanel::copyRequested, this, &MainWindow::copyGameAsPdn);
}

// Past the selectors, whose widths follow the language's texts. A bar too narrow for the
// captions up to `right` keeps the buttons' pictures only; their tooltips still name them.
void MainWindow::placeRecordButtons(int right) {
    constexpr int wide = 111, narrow = 32, gap = 3;
    const int left = rulesBox->geometry().right() + 7;
    const bool captions = left + 2 * wide + gap <= right;
    const int width = captions ? wide : narrow;
    takeBackButton->setText(captions ? tr("Ход назад") : QString());
    replayButton->setText(captions ? tr("Ход вперёд") : QString());
    takeBackButton->setGeometry(left, 4, width, 23);
    replayButton->setGeometry(left + width + gap, 4, width, 23);
}

bool MainWindow::recordKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held =
        event.modifiers() &
        (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool ctrl = held == Qt::ControlModifier;
    const bool ctrlShift = held == (Qt::ControlModifier | Qt::ShiftModifier);
    if (event.key() == Qt::Key_Z && ctrl) {
        takeBack();
        return true;
    }
    if ((event.key() == Qt::Key_Y && ctrl) || (event.key() == Qt::Key_Z && ctrlShift)) {
        replay();
        return true;
    }
    return false;
}

void MainWindow::updateRecordControls() {
    if (!takeBackButton)
        return;
    takeBackButton->setEnabled(!editing() && session_.record().canTakeBack());
    replayButton->setEnabled(!editing() && session_.record().canReplay());
}

void MainWindow::recordChanged() {
    if (!moveList)
        return;
    // Any move, take-back or new game brings the game itself back on the board.
    if (viewing())
        backToGame();
    moveList->refresh();
    updateRecordControls();
}

void MainWindow::takeBack() {
    session_.takeBack();
    updateRecordControls();
}

void MainWindow::replay() {
    session_.replay();
    updateRecordControls();
}

void MainWindow::viewMove(int count) {
    const RecordKeeper& keeper = session_.record();
    if (count < 0 || count > static_cast<int>(keeper.record().size()))
        return;
    if (count == static_cast<int>(keeper.current()) && !keeper.record().lastOpen()) {
        backToGame();
        return;
    }
    const SavedGame position = keeper.positionAfter(static_cast<std::size_t>(count));
    viewedState_ = GameState{};
    viewedState_.board = position.board;
    viewedState_.currentPlayer = position.currentPlayer;
    viewed_ = count;
    boardGrid->setShownState(&viewedState_);
    const RecordedMove move = keeper.record().move(static_cast<std::size_t>(count - 1));
    moveList->setViewed(count, QString::fromStdString(recordedMoveText(move, session_.rules())));
}

void MainWindow::backToGame() {
    if (!viewing())
        return;
    viewed_ = -1;
    boardGrid->setShownState(nullptr);
    moveList->setViewed(-1, {});
}

std::string MainWindow::gamePdn() const {
    return session_.pdnText();
}

void MainWindow::copyGameAsPdn() {
    QGuiApplication::clipboard()->setText(QString::fromStdString(gamePdn()));
}

} // namespace tolmira::app
