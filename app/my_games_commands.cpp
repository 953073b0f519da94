// SPDX-License-Identifier: GPL-3.0-or-later
// The player's games outside the one on the board: the game added to a PDN collection,
// and the archive of every game played («Мои партии»).
#include "app/core_texts.h"
#include "app/main_window.h"
#include "engine/levels.h"
#include "record/collection_file.h"
#include "view/log_category.h"

#include <QFile>
#include <QFileInfo>

namespace tolmira::app {

void MainWindow::saveToCollectionClicked() {
    if (boxOpen() || editing())
        return;
    const ClockHold hold(session_);
    const QString fileName = chooseFile(collectionDialog_);
    if (!fileName.isEmpty() && saveToCollection(fileName))
        collectionDialog_.remember(fileName);
}

bool MainWindow::saveToCollection(const QString& fileName) {
    const QString fullName = QFileInfo(fileName).absoluteFilePath();
    if (const auto error = appendGame(QFile::encodeName(fullName).toStdString(), gamePdn())) {
        reportError(coreText(error->ru));
        return false;
    }
    rememberFolderOf(fullName);
    return true;
}

void MainWindow::useArchive(const QString& fileName) {
    archive_ = std::make_unique<GameArchive>(QFile::encodeName(fileName).toStdString());
    // Nobody waits for the archive: a game that could not go into it is only logged.
    archive_->written = [name = archive_->fileName()](const std::optional<FileError>& error) {
        if (error)
            qCWarning(lcTolmira, "a game was not added to the archive %s: %s", name.c_str(),
                      error->en.c_str());
    };
    session_.gamePlayed = [this](std::string pdn) { archive_->add(std::move(pdn)); };
    // The archive tells the computer's games at each level apart.
    session_.playedPlayerName = [this](int player, int kind) {
        if (kind != pkComputer)
            return session_.playerName(player, kind);
        return tr("Компьютер (%1)", "a side in the player's archive, with its level")
            .arg(coreText(engine::levelName(session_.level())))
            .toStdString();
    };
}

bool MainWindow::openArchive() {
    if (!archive_ || boxOpen() || editing() || !session_.game().betweenMoves())
        return false;
    // The game that ended a moment ago is in it.
    archive_->flush();
    GameFileRead read = readArchivedGame(archive_->fileName());
    if (!read.game) {
        reportError(coreText(read.error.ru));
        return false;
    }
    if (viewing())
        backToGame();
    const QString fileName = QFile::decodeName(QByteArray::fromStdString(archive_->fileName()));
    nameGame(fileName, pdnPlayers(read.game->white, read.game->black));
    // The archive opens as a collection: the explorer looks into it next.
    collectionFile_ = archive_->fileName();
    if (explorerOn_)
        explorer_.open(collectionFile_);
    session_.load(std::move(*read.game));
    hideCollection();
    return true;
}

} // namespace tolmira::app
