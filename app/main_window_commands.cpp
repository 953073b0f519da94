// SPDX-License-Identifier: GPL-3.0-or-later
// The buttons, the Hint box and the kind pictures of the main window.
#include "app/main_window.h"

#include "app/app_info.h"
#include "app/core_texts.h"
#include "app/settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>

#include <utility>

namespace tolmira::app {

void MainWindow::exitClicked() {
    if (boxOpen())
        return;
    close();
}

void MainWindow::newGameClicked() {
    if (boxOpen())
        return;
    session_.newGame();
    boardGrid->invalidateBoard();
    boardGrid->repaint();
}

// A name is offered again only once it worked: a failed one would bring the dialog back
// to wherever it failed, a folder that may be unreadable or not there.
void MainWindow::loadClicked() {
    if (boxOpen())
        return;
    const QString fileName = chooseFile(loadDialog_);
    if (!fileName.isEmpty() && loadFromFile(fileName))
        loadDialog_.remember(fileName);
}

void MainWindow::saveClicked() {
    if (boxOpen())
        return;
    const QString fileName = chooseFile(saveDialog_);
    if (!fileName.isEmpty() && saveToFile(fileName))
        saveDialog_.remember(fileName);
}

// The dialog counts as an open box while it is up, so that no second command starts.
QString MainWindow::chooseFile(GameFileDialog& dialog) {
    const OpenBox open(*this);
    return dialog.choose();
}

void MainWindow::continueClicked() {
    if (boxOpen())
        return;
    session_.continuePlay();
}

void MainWindow::hintToggled(bool ticked) {
    if (settings_)
        settings_->setHintBox(ticked);
    session_.hintBoxClicked(ticked);
}

void MainWindow::levelChosen(int level) {
    const int before = session_.level();
    session_.setLevel(level);
    if (settings_)
        settings_->setLevel(session_.level());
    // The hint on the board is the old level's; an earlier position being viewed shows
    // none.
    if (session_.level() != before && !viewing())
        session_.renewHint();
}

void MainWindow::turnBoard() {
    boardGrid->setTurned(!boardGrid->turned());
}

void MainWindow::setTurnForSecondSide(bool on) {
    turnForSecondSide_ = on;
    if (settings_)
        settings_->setTurnForSecondSide(on);
    turnForSides();
}

void MainWindow::turnForSides() {
    if (!turnForSecondSide_)
        return;
    const GameState& s = session_.game().state();
    const bool second = s.chosenKind[2] == pkHuman && s.chosenKind[1] == pkComputer;
    const bool first = s.chosenKind[1] == pkHuman && s.chosenKind[2] == pkComputer;
    // Player 2 is at the bottom of the game's own board unless it is turned, and at the
    // top of the official one.
    const bool secondAtBottom = !boardGrid->whiteAtBottom();
    if (second)
        boardGrid->setTurned(!secondAtBottom);
    else if (first)
        boardGrid->setTurned(secondAtBottom);
}

bool MainWindow::studyKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held =
        event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (event.key() == Qt::Key_F && held == Qt::NoModifier) {
        turnBoard();
        return true;
    }
    return false;
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* turn = menu.addAction(tr("Перевернуть доску"), this, &MainWindow::turnBoard);
    turn->setShortcut(QKeySequence(Qt::Key_F));
    QAction* follow = menu.addAction(tr("Поворачивать доску стороной человека вниз"));
    follow->setCheckable(true);
    follow->setChecked(turnForSecondSide_);
    connect(follow, &QAction::toggled, this, &MainWindow::setTurnForSecondSide);
    const OpenBox open(*this);
    menu.exec(event->globalPos());
}

void MainWindow::rulesChosen(int index) {
    const auto rules = board::RuleSet(rulesBox->itemData(index).toInt());
    session_.setRules(rules);
    if (settings_)
        settings_->setRules(rules);
}

void MainWindow::useSettings(Settings* settings) {
    settings_ = settings;
    if (!settings_)
        return;
    session_.setRules(settings_->rules());
    turnForSecondSide_ = settings_->turnForSecondSide();
    turnForSides();
    rulesBox->setCurrentIndex(rulesBox->findData(int(session_.chosenRules())));
    session_.setLevel(settings_->level(0, engine::levelCount - 1, engine::defaultLevel));
    levelBox->setCurrentIndex(session_.level());
    const QString folder = settings_->lastFolder();
    loadDialog_.setLastFolder(folder);
    saveDialog_.setLastFolder(folder);
    if (settings_->hintBox() && !hintBox->isChecked()) {
        hintBox->setChecked(true);
        // The hint the box would have shown for the turn already under way.
        session_.hintBoxClicked(true);
    }
}

void MainWindow::player1PictureClicked() {
    session_.toggleKind(1);
}

void MainWindow::player2PictureClicked() {
    session_.toggleKind(2);
}

bool MainWindow::loadFromFile(const QString& fileName) {
    GameFileRead read = readGameFile(QFile::encodeName(fileName).toStdString());
    if (!read.game) {
        reportError(coreText(read.error.ru));
        return false;
    }
    // Before the game starts, which may wait for the computer's move.
    rememberFolderOf(fileName);
    session_.load(std::move(*read.game));
    return true;
}

bool MainWindow::saveToFile(const QString& fileName) {
    const QString fullName = QFileInfo(fileName).absoluteFilePath();
    if (QFileInfo::exists(fullName)) {
        const OpenBox open(*this);
        if (!askOverwrite(fullName))
            return false;
    }
    if (const auto error = session_.save(QFile::encodeName(fullName).toStdString())) {
        reportError(coreText(error->ru));
        return false;
    }
    rememberFolderOf(fullName);
    return true;
}

void MainWindow::rememberFolderOf(const QString& fileName) {
    const QString folder = QFileInfo(fileName).absolutePath();
    loadDialog_.setLastFolder(folder);
    saveDialog_.setLastFolder(folder);
    if (settings_)
        settings_->setLastFolder(folder);
}

void MainWindow::reportError(const QString& text) {
    const OpenBox open(*this);
    showError(text);
}

QString overwriteQuestion(const QString& fullName) {
    QString upper = fullName;
    // Only the letters a to z are raised: letters of other scripts keep their case.
    for (QChar& c : upper)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return MainWindow::tr("Файл \"%1\" уже существует!\nПерезаписать?").arg(upper);
}

} // namespace tolmira::app
