// SPDX-License-Identifier: GPL-3.0-or-later
// The game's record in the window: the move list, take-back and replay, viewing an
// earlier position, and PDN files.
#include "app/core_texts.h"
#include "app/main_window.h"
#include "app/move_list_panel.h"
#include "app/panel.h"
#include "app/pictures.h"
#include "record/move_names.h"
#include "record/pdn_reader.h"
#include "record/pdn_texts.h"
#include "record/pdn_writer.h"
#include "rules/file_access.h"
#include "rules/game_file.h"

#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace tolmira::app {

void MainWindow::createRecordControls() {
    takeBackButton = new QPushButton(glyph("back", QSize(16, 16)), tr("Ход назад"), buttonBar);
    // Past the level selector, whose width follows the language's texts.
    const int left = levelBox->geometry().right() + 7;
    takeBackButton->setGeometry(left, 4, 111, 23);
    takeBackButton->setToolTip(tr("Ход назад (Ctrl+Z)"));
    replayButton = new QPushButton(glyph("forward", QSize(16, 16)), tr("Ход вперёд"), buttonBar);
    replayButton->setGeometry(left + 114, 4, 111, 23);
    replayButton->setToolTip(tr("Ход вперёд (Ctrl+Y, Ctrl+Shift+Z)"));
    connect(takeBackButton, &QPushButton::clicked, this, &MainWindow::takeBack);
    connect(replayButton, &QPushButton::clicked, this, &MainWindow::replay);

    moveList = new MoveListPanel(keeper_, this);
    connect(moveList, &MoveListPanel::viewRequested, this, &MainWindow::viewMove);
    connect(moveList, &MoveListPanel::backToGameRequested, this, &MainWindow::backToGame);
    connect(moveList, &MoveListPanel::copyRequested, this, &MainWindow::copyGameAsPdn);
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
    takeBackButton->setEnabled(keeper_.canTakeBack());
    replayButton->setEnabled(keeper_.canReplay());
}

void MainWindow::recordChanged() {
    // A New game, Load or take-back replaced the position a computer may be thinking on.
    computer_.stopStale(game_.epoch());
    if (!moveList)
        return;
    // Any move, take-back or new game brings the game itself back on the board.
    if (viewing())
        backToGame();
    moveList->refresh();
    updateRecordControls();
}

void MainWindow::takeBack() {
    keeper_.takeBack();
    updateRecordControls();
}

void MainWindow::replay() {
    keeper_.replay();
    updateRecordControls();
}

void MainWindow::viewMove(int count) {
    if (count < 0 || count > static_cast<int>(keeper_.record().size()))
        return;
    if (count == static_cast<int>(keeper_.current()) && !keeper_.record().lastOpen()) {
        backToGame();
        return;
    }
    const SavedGame position = keeper_.positionAfter(static_cast<std::size_t>(count));
    viewedState_ = GameState{};
    viewedState_.board = position.board;
    viewedState_.currentPlayer = position.currentPlayer;
    viewed_ = count;
    boardGrid->setShownState(&viewedState_);
    const RecordedMove move = keeper_.record().move(static_cast<std::size_t>(count - 1));
    moveList->setViewed(count, QString::fromStdString(boardMoveText(move)));
}

void MainWindow::backToGame() {
    if (!viewing())
        return;
    viewed_ = -1;
    boardGrid->setShownState(nullptr);
    moveList->setViewed(-1, {});
}

std::string MainWindow::gamePdn() const {
    PdnTags tags;
    tags.date = QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")).toStdString();
    tags.kind1 = game_.state().chosenKind[1];
    tags.kind2 = game_.state().chosenKind[2];
    return writePdn(keeper_.record(), keeper_.current(), tags);
}

void MainWindow::copyGameAsPdn() {
    QGuiApplication::clipboard()->setText(QString::fromStdString(gamePdn()));
}

bool MainWindow::loadPdnFile(const QString& fileName) {
    PdnReadResult result = loadPdn(QFile::encodeName(fileName).toStdString());
    if (!result.game) {
        reportError(coreText(result.error.ru));
        return false;
    }
    rememberFolderOf(fileName);
    keeper_.adoptOnNextStart(std::move(result.game->record));
    game_.loadSavedGame(result.game->final);
    return true;
}

bool MainWindow::savePdnFile(const QString& fullName) {
    if (const int error = replaceFile(QFile::encodeName(fullName).toStdString(), gamePdn())) {
        reportError(coreText(
            texts::fill(texts::pdnSaveFailed, {fullName.toStdString(), systemReason(error)})));
        return false;
    }
    rememberFolderOf(fullName);
    return true;
}

bool isPdnName(const QString& fileName) {
    return QFileInfo(fileName).suffix().compare(QLatin1String("pdn"), Qt::CaseInsensitive) == 0;
}

} // namespace tolmira::app
