// SPDX-License-Identifier: GPL-3.0-or-later
// A PDN file of many games opened as a list («Сборник») beside the board, and its games
// opened from there.
#include "app/collection_panel.h"
#include "app/core_texts.h"
#include "app/main_window.h"
#include "app/move_list_panel.h"
#include "record/pdn_reader.h"
#include "session/game_files.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>

#include <filesystem>
#include <system_error>

namespace tolmira::app {

std::optional<bool> MainWindow::loadAsCollection(const QString& fileName) {
    const std::string name = QFile::encodeName(fileName).toStdString();
    if (!isPdnName(name))
        return std::nullopt;
    std::error_code failed;
    if (!std::filesystem::is_regular_file(name, failed))
        return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(name, failed);
    if (failed)
        return std::nullopt;
    if (size > collectionListMaxSize) {
        // Refused before a byte is read.
        const CollectionListing refused = listCollection(name);
        reportError(coreText(refused.error ? refused.error->ru : std::string()));
        return false;
    }
    // A file the size of one game is read whole in a moment, as Load always read it: it
    // opens as before unless it holds a second game.
    if (size <= pdnMaxSize) {
        ListingOptions firstTwo;
        firstTwo.enough = 2;
        if (listCollection(name, firstTwo).games.size() < 2)
            return std::nullopt;
    }
    listCollectionFile(fileName);
    return true;
}

void MainWindow::listCollectionFile(const QString& fileName, const CollectionPanel::View& view) {
    if (!collectionPanel_) {
        collectionPanel_ = new CollectionPanel(this);
        collectionPanel_->hide();
        connect(collectionPanel_, &CollectionPanel::collectionFound, this,
                &MainWindow::showCollection);
        connect(collectionPanel_, &CollectionPanel::listed, this, &MainWindow::collectionListed);
        connect(collectionPanel_, &CollectionPanel::openRequested, this,
                &MainWindow::openCollectionGame);
        connect(collectionPanel_, &CollectionPanel::closeRequested, this,
                &MainWindow::hideCollection);
    }
    rememberFolderOf(fileName);
    // The explorer looks into the collection listed.
    collectionFile_ = QFile::encodeName(QFileInfo(fileName).absoluteFilePath()).toStdString();
    if (explorerOn_)
        explorer_.open(collectionFile_);
    collectionPanel_->list(fileName, view);
    // The list shows once the file has a second game; until then the move list stays.
    if (collectionWanted_)
        hideCollection();
}

void MainWindow::collectionListed() {
    const int games = collectionPanel_->gameCount();
    if (games >= 2) {
        if (const std::optional<int> game = collectionPanel_->takeWaitingGame())
            openCollectionGame(*game);
        // A list read again may have given up its place meanwhile, while it had no games.
        else if (collectionWanted_)
            placeMoveList();
        return;
    }
    // Not a collection: its one game opens as Load opens a PDN game, and nothing of the
    // file stays listed.
    if (games == 1) {
        openCollectionGame(0);
    } else {
        const std::optional<FileError> error = collectionPanel_->listing().error;
        if (error)
            reportError(coreText(error->ru));
    }
    collectionPanel_->clear();
    hideCollection();
}

bool MainWindow::collectionOpen() const {
    return collectionPanel_ && collectionPanel_->gameCount() >= 2;
}

bool MainWindow::collectionShown() const {
    return collectionWanted_ && collectionOpen() && !editing();
}

void MainWindow::showCollection() {
    if (!collectionOpen())
        return;
    if (viewing())
        backToGame();
    collectionWanted_ = true;
    placeMoveList();
    if (collectionPanel_->isVisible())
        collectionPanel_->table->setFocus();
}

void MainWindow::hideCollection() {
    if (!collectionWanted_)
        return;
    collectionWanted_ = false;
    placeMoveList();
    if (collectionPanel_)
        collectionPanel_->hide();
    boardGrid->setFocus();
}

bool MainWindow::openCollectionGame(int game) {
    if (boxOpen() || editing() || !collectionPanel_ || game < 0 ||
        game >= collectionPanel_->gameCount())
        return false;
    const QString fileName = collectionPanel_->fileName();
    GameFileRead read = gameFromPdn(readCollectionGame(
        QFile::encodeName(fileName).toStdString(), collectionPanel_->listing(), std::size_t(game)));
    if (!read.game) {
        reportError(coreText(read.error.ru));
        return false;
    }
    if (viewing())
        backToGame();
    nameGame(fileName, pdnPlayers(read.game->white, read.game->black),
             CollectionGamePlace{QFileInfo(fileName).absoluteFilePath(), game,
                                 placeOf(collectionPanel_->listing(), std::size_t(game))});
    session_.load(std::move(*read.game));
    hideCollection();
    return true;
}

} // namespace tolmira::app
