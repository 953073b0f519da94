// SPDX-License-Identifier: GPL-3.0-or-later
// The player's games outside the one on the board: the game added to a PDN collection,
// and the archive of every game played («Мои партии»).
#include "app/collection_panel.h"
#include "app/core_texts.h"
#include "app/main_window.h"
#include "app/message_boxes.h"
#include "engine/levels.h"
#include "record/collection_file.h"
#include "view/log_category.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace tolmira::app {

void MainWindow::saveToCollectionClicked() {
    if (boxOpen() || editing())
        return;
    const ClockHold hold(session_);
    if (!hasMovesToSave())
        return;
    if (const auto& opened = gameName_.inCollection) {
        const CollectionSave choice = [&] {
            const OpenBox open(*this);
            return askCollectionSave(opened->fileName, opened->game + 1);
        }();
        if (choice == CollectionSave::replace)
            replaceInCollection();
        if (choice != CollectionSave::add)
            return;
    }
    const QString fileName = chooseFile(collectionDialog_);
    if (!fileName.isEmpty() && saveToCollection(fileName))
        collectionDialog_.remember(fileName);
}

bool MainWindow::hasMovesToSave() {
    if (!session_.record().record().empty())
        return true;
    reportError(tr("В партии нет ни одного хода; в сборник она не записана."));
    return false;
}

bool MainWindow::saveToCollection(const QString& fileName) {
    if (!hasMovesToSave())
        return false;
    const QString fullName = QFileInfo(fileName).absoluteFilePath();
    const std::string name = QFile::encodeName(fullName).toStdString();
    const std::string game = gamePdn();
    // Added to the file the game was opened from, as that file stood when it was listed,
    // the game's place there holds: it can still be replaced.
    std::optional<CollectionGamePlace>& opened = gameName_.inCollection;
    const bool fromHere = opened && QFileInfo(opened->fileName) == QFileInfo(fullName) &&
                          !appendGame(name, game, opened->place.readAs);
    if (fromHere) {
        opened->place.readAs = fileState(name).value_or(FileState{});
    } else if (const auto error = appendGame(name, game)) {
        reportError(coreText(error->ru));
        return false;
    }
    rememberFolderOf(fullName);
    listAgain(fullName);
    return true;
}

void MainWindow::listAgain(const QString& fileName, std::optional<int> current) {
    // A list of a file that no longer holds its games where they were would refuse to open
    // any: it is read again as the file is now, as it was shown.
    if (!collectionPanel_ || collectionPanel_->fileName().isEmpty() ||
        QFileInfo(collectionPanel_->fileName()) != QFileInfo(fileName))
        return;
    CollectionListView view = collectionPanel_->view();
    if (current)
        view.current = *current;
    view.again = true;
    collectionPanel_->list(collectionPanel_->fileName(), view);
}

bool MainWindow::replaceInCollection() {
    if (!gameName_.inCollection || !hasMovesToSave())
        return false;
    CollectionGamePlace& opened = *gameName_.inCollection;
    const std::string name = QFile::encodeName(opened.fileName).toStdString();
    if (const auto error = replaceGame(name, opened.place, gamePdn())) {
        reportError(coreText(error->ru) + QLatin1Char(' ') +
                    tr("Партию можно добавить в сборник как новую."));
        return false;
    }
    // The list shows the new game in the old one's place.
    listAgain(opened.fileName, opened.game);
    if (explorerOn_ && collectionFile_ == name)
        explorer_.open(collectionFile_);
    return true;
}

MainWindow::CollectionSave MainWindow::askCollectionSave(const QString& fileName, int number) {
    QMessageBox box(QMessageBox::Question, tr("Сохранить в сборник"),
                    wrappable(tr("Партия открыта из сборника «%1» (партия %2). Заменить её там "
                                 "или добавить как новую?")
                                  .arg(QFileInfo(fileName).fileName())
                                  .arg(number)),
                    QMessageBox::NoButton, this);
    QPushButton* replace = box.addButton(tr("Заменить"), QMessageBox::AcceptRole);
    QPushButton* add = box.addButton(tr("Добавить как новую…"), QMessageBox::ActionRole);
    QPushButton* cancel = box.addButton(tr("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(replace);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == replace)
        return CollectionSave::replace;
    return box.clickedButton() == add ? CollectionSave::add : CollectionSave::cancel;
}

void MainWindow::useArchive(const QString& fileName) {
    archive_ = std::make_unique<GameArchive>(QFile::encodeName(fileName).toStdString());
    // Nobody waits for the archive: a game that could not go into it is only logged.
    archive_->written = [this, name = archive_->fileName()](const std::optional<FileError>& error) {
        if (error)
            qCWarning(lcTolmira, "a game was not added to the archive %s: %s", name.c_str(),
                      error->en.c_str());
        else
            QMetaObject::invokeMethod(this, &MainWindow::archiveWritten, Qt::QueuedConnection);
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

void MainWindow::archiveWritten() {
    if (archive_)
        listAgain(QFile::decodeName(QByteArray::fromStdString(archive_->fileName())));
}

bool MainWindow::openArchive() {
    if (!archive_ || boxOpen() || editing() || !session_.game().betweenMoves())
        return false;
    // The game that ended a moment ago is in it.
    archive_->flush();
    if (const std::optional<FileError> problem = archiveProblem(archive_->fileName())) {
        reportError(coreText(problem->ru));
        return false;
    }
    if (viewing())
        backToGame();
    // The archive opens as a collection, the most recent game current, so that Enter
    // plays on a game left at the exit; a single game opens at once.
    CollectionPanel::View newest;
    newest.current = CollectionPanel::lastGame;
    listCollectionFile(QFile::decodeName(QByteArray::fromStdString(archive_->fileName())), newest);
    return true;
}

} // namespace tolmira::app
