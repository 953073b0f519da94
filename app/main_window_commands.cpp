// SPDX-License-Identifier: GPL-3.0-or-later
// The buttons, the Hint box and the kind pictures of the main window.
#include "app/main_window.h"

#include "app/analysis_panel.h"
#include "app/app_info.h"
#include "app/core_texts.h"
#include "app/position_editor.h"
#include "app/settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include <functional>
#include <utility>

namespace tolmira::app {

// The exit goes through close(), so the window's closeEvent() handles it just as it handles the
// window being closed from its frame.
void MainWindow::exitClicked() {
    if (boxOpen())
        return;
    close();
}

void MainWindow::newGameClicked() {
    if (boxOpen())
        return;
    // An empty name gives the title back its bare form; it is cleared first, because starting a
    // game may wait for a computer's move with the old name still showing.
    nameGame({});
    session_.newGame();
    boardGrid->invalidateBoard();
    boardGrid->repaint();
}

// The editor is checked here as well as the boxes, because Ctrl+Shift+N arrives through
// studyKey(), which passes the key on while a position is being set up.
void MainWindow::newGameAsBlack() {
    if (boxOpen() || editing())
        return;
    nameGame({});
    // The computer takes White and its first move at once.
    session_.newGame(pkComputer, pkHuman);
    boardGrid->invalidateBoard();
    boardGrid->repaint();
}

// A name is offered again only once it worked: a failed one would bring the dialog back
// to wherever it failed, a folder that may be unreadable or not there.
void MainWindow::loadClicked() {
    if (boxOpen())
        return;
    // The hold is a named local, so it lasts until the function returns and spans the dialog, the
    // load and any error box.
    const ClockHold hold(session_);
    const QString fileName = chooseFile(loadDialog_);
    if (!fileName.isEmpty() && loadFromFile(fileName))
        loadDialog_.remember(fileName);
}

void MainWindow::saveClicked() {
    if (boxOpen())
        return;
    const ClockHold hold(session_);
    const QString fileName = chooseFile(saveDialog_);
    if (!fileName.isEmpty() && saveToFile(fileName))
        saveDialog_.remember(fileName);
}

// The dialog counts as an open box while it is up, so that no second command starts.
QString MainWindow::chooseFile(GameFileDialog& dialog) {
    // The count drops again as this returns, so loadFromFile() and saveToFile() start with the
    // dialog no longer counted and open their own boxes under their own OpenBox.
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

// What is compared and remembered is the level the session reports after the call, not the
// argument, so choosing the level already in force renews no hint.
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

// Switching this off leaves the board as it lies, since turnForSides() returns at once then;
// switching it on may turn the board immediately.
void MainWindow::setTurnForSecondSide(bool on) {
    turnForSecondSide_ = on;
    if (settings_)
        settings_->setTurnForSecondSide(on);
    turnForSides();
}

void MainWindow::setOnlyMoveByItself(bool on) {
    session_.game().setOnlyMoveByItself(on);
    if (settings_)
        settings_->setOnlyMoveByItself(on);
}

void MainWindow::setShowLastMove(bool on) {
    showLastMove_ = on;
    if (settings_)
        settings_->setShowLastMove(on);
    frameLastMove();
}

void MainWindow::setSoundOn(bool on) {
    sounds_.setOn(on);
    if (settings_)
        settings_->setSound(on);
}

void MainWindow::turnForSides() {
    if (!turnForSecondSide_)
        return;
    // chosenKind is indexed by player number, 1 and 2. With two persons or two computers neither
    // flag below is set, and the board is left as it lies.
    const GameState& s = session_.game().state();
    const bool second = s.chosenKind[2] == pkHuman && s.chosenKind[1] == pkComputer;
    const bool first = s.chosenKind[1] == pkHuman && s.chosenKind[2] == pkComputer;
    // Player 2 is at the bottom of the game's own board unless it is turned, and at the
    // top of the official one.
    const bool secondAtBottom = !boardGrid->whiteAtBottom();
    // For example, with White at the bottom secondAtBottom is false: a person on player 2 gets
    // setTurned(true), a person on player 1 gets setTurned(false).
    if (second)
        boardGrid->setTurned(!secondAtBottom);
    else if (first)
        boardGrid->setTurned(secondAtBottom);
}

// True means the key is used up, even when the command it ran refused because a box or the editor
// was open.
bool MainWindow::studyKey(const QKeyEvent& event) {
    // Shift and the keypad flag are masked out, so digits from the number pad count as plain keys.
    // A binding that needs Shift has to test event.modifiers() itself, as Ctrl+Shift+N and
    // Ctrl+Shift+S do.
    const Qt::KeyboardModifiers held =
        event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (event.key() == Qt::Key_N && held == Qt::ControlModifier &&
        event.modifiers() & Qt::ShiftModifier) {
        newGameAsBlack();
        return true;
    }
    if (event.key() == Qt::Key_E && held == Qt::ControlModifier) {
        editPosition();
        return true;
    }
    if (event.key() == Qt::Key_R && held == Qt::ControlModifier) {
        reviewCurrentGame();
        return true;
    }
    if (event.key() == Qt::Key_L && held == Qt::ControlModifier) {
        reopenLastGame();
        return true;
    }
    // Without Shift this does not match and the function returns false, which leaves plain Ctrl+S
    // to standardKey(); Ctrl+N works the same way.
    if (event.key() == Qt::Key_S && held == Qt::ControlModifier &&
        event.modifiers() & Qt::ShiftModifier) {
        saveToCollectionClicked();
        return true;
    }
    if (event.key() == Qt::Key_F2 && held == Qt::NoModifier) {
        toggleAnalysis();
        return true;
    }
    if (event.key() == Qt::Key_F3 && held == Qt::NoModifier) {
        toggleExplorer();
        return true;
    }
    if (editing() && held == Qt::NoModifier) {
        // The key codes are consecutive, so keys 1 to 5 become choices 0 to 4: key 3 calls
        // choose(2).
        if (event.key() >= Qt::Key_1 && event.key() <= Qt::Key_5) {
            editor_->choose(event.key() - Qt::Key_1);
            return true;
        }
        if (event.key() == Qt::Key_Delete) {
            const QPoint c = boardGrid->cursorCell();
            editor_->press(c.x(), c.y(), true);
            return true;
        }
    }
    // This stands outside the editor's block, so F turns the board while a position is being set
    // up too.
    if (event.key() == Qt::Key_F && held == Qt::NoModifier) {
        turnBoard();
        return true;
    }
    return false;
}

// The menu is built afresh each time it opens, so its ticks and disabled entries need no updating
// elsewhere: they are read from the present state here.
void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    // The menu counts as an open box until it has closed, and a command refuses while a box
    // is open: each one runs once the menu is gone.
    const auto afterMenu = [this](std::function<void()> command) {
        // The zero timer puts the command off until control is back in the event loop. Giving the
        // window as its context drops the command if the window is destroyed first.
        return [this, command = std::move(command)] { QTimer::singleShot(0, this, command); };
    };
    QAction* asBlack =
        menu.addAction(tr("Новая партия чёрными"), this, afterMenu([this] { newGameAsBlack(); }));
    asBlack->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    asBlack->setEnabled(!editing());
    QAction* edit = menu.addAction(tr("Расстановка"), this, afterMenu([this] { editPosition(); }));
    edit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    edit->setEnabled(!editing());
    QAction* analysis = menu.addAction(tr("Анализ"), this, afterMenu([this] { toggleAnalysis(); }));
    analysis->setShortcut(QKeySequence(Qt::Key_F2));
    analysis->setCheckable(true);
    // The command hangs on the action's triggered signal, which setChecked() does not emit, so
    // setting the tick does not toggle the analysis.
    analysis->setChecked(analysisOn_);
    QAction* explorer =
        menu.addAction(tr("Из этой позиции"), this, afterMenu([this] { toggleExplorer(); }));
    explorer->setShortcut(QKeySequence(Qt::Key_F3));
    explorer->setCheckable(true);
    explorer->setChecked(explorerOn_);
    QAction* review =
        menu.addAction(tr("Разбор партии"), this, afterMenu([this] { reviewCurrentGame(); }));
    review->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    review->setEnabled(!editing() && !session_.record().record().empty());
    QAction* last =
        menu.addAction(tr("Последняя партия"), this, afterMenu([this] { reopenLastGame(); }));
    last->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    last->setEnabled(!editing() && session_.hasLastGame());
    QAction* collection = menu.addAction(tr("Сохранить в сборник…"), this,
                                         afterMenu([this] { saveToCollectionClicked(); }));
    collection->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    collection->setEnabled(!editing());
    QAction* myGames = menu.addAction(tr("Мои партии"), this, afterMenu([this] { openArchive(); }));
    // archive_ stays null until useArchive() is called, and the entry is greyed out until then.
    myGames->setEnabled(!editing() && archive_);
    if (collectionOpen()) {
        QAction* list =
            menu.addAction(tr("Сборник"), this, afterMenu([this] { showCollection(); }));
        list->setEnabled(!editing());
    }
    QAction* turn =
        menu.addAction(tr("Перевернуть доску"), this, afterMenu([this] { turnBoard(); }));
    turn->setShortcut(QKeySequence(Qt::Key_F));
    QAction* follow = menu.addAction(tr("Поворачивать доску стороной человека вниз"));
    follow->setCheckable(true);
    follow->setChecked(turnForSecondSide_);
    // Connected after setChecked(), since toggled fires on a change made in code too: the other
    // way round, opening the menu would write the setting again. This setter does not look at
    // boxOpen(), so it can run straight from the menu without afterMenu; the three entries below
    // that use toggled work alike.
    connect(follow, &QAction::toggled, this, &MainWindow::setTurnForSecondSide);
    QAction* onlyMove = menu.addAction(tr("Единственный ход — сам"));
    onlyMove->setCheckable(true);
    onlyMove->setChecked(playsOnlyMove());
    connect(onlyMove, &QAction::toggled, this, &MainWindow::setOnlyMoveByItself);
    // The official rules always frame the last move: their entry stays ticked and fixed.
    const bool official = session_.rules() == board::RuleSet::Russian;
    QAction* lastMove = menu.addAction(tr("Показывать последний ход"));
    lastMove->setCheckable(true);
    // The tick may differ from showLastMove_ under the official rules, but the entry is disabled
    // then, so the player's own choice is kept for other games.
    lastMove->setChecked(official || showLastMove_);
    lastMove->setEnabled(!official);
    connect(lastMove, &QAction::toggled, this, &MainWindow::setShowLastMove);
    addTimeMenu(menu);
    QAction* sound = menu.addAction(tr("Звук"));
    sound->setCheckable(true);
    sound->setChecked(soundOn());
    connect(sound, &QAction::toggled, this, &MainWindow::setSoundOn);
    const OpenBox open(*this);
    menu.exec(event->globalPos());
}

bool MainWindow::reopenLastGame() {
    // A move under way, the computer's thinking included, finishes first, as the buttons
    // wait for it.
    if (boxOpen() || editing() || !session_.hasLastGame() || !session_.game().betweenMoves())
        return false;
    if (viewing())
        backToGame();
    if (!session_.reopenLastGame())
        return false;
    // The name changes only after the session has reopened the game; a refusal leaves the title of
    // the game on the board.
    nameGame(lastGameName_.fileName, lastGameName_.players, lastGameName_.inCollection);
    return true;
}

void MainWindow::toggleAnalysis() {
    analysisOn_ = !analysisOn_;
    // The panel and its timer are made on first use and then kept, so the timeout is connected
    // once only.
    if (!analysisPanel_) {
        analysisPanel_ = new AnalysisPanel(this);
        analysisFollow_ = new QTimer(this);
        // Every 30 ms: a change of the position shown restarts the study well within 50 ms.
        analysisFollow_->setInterval(30);
        connect(analysisFollow_, &QTimer::timeout, this, &MainWindow::followShownPosition);
    }
    // The panel is placed before the study starts, because followShownPosition() does nothing
    // while the panel is hidden.
    placeMoveList();
    if (analysisOn_) {
        analysisFollow_->start();
        // Called directly as well, so that the study need not wait for the first tick of the
        // timer.
        followShownPosition();
    } else {
        analysisFollow_->stop();
        study_.stopAnalysis();
    }
}

void MainWindow::followShownPosition() {
    if (analysisPanel_ && !analysisPanel_->isHidden())
        study_.followShownPosition();
}

bool MainWindow::editing() const {
    return study_.editing();
}

void MainWindow::editPosition() {
    if (boxOpen() || !study_.mayStart(StudyTool::editor))
        return;
    if (viewing())
        backToGame();
    // The editor is built once and reused. The connections belong inside this block: made at each
    // opening, they would add up and run each slot several times.
    if (!editor_) {
        editor_ = new PositionEditor(piecePictures_, this);
        connect(editor_, &PositionEditor::squareChanged, boardGrid, &view::BoardGrid::drawCell);
        connect(editor_, &PositionEditor::boardChanged, boardGrid,
                &view::BoardGrid::invalidateBoard);
        connect(editor_, &PositionEditor::playRequested, this, &MainWindow::playEditedPosition);
        connect(editor_, &PositionEditor::cancelRequested, this, &MainWindow::leaveEditor);
        connect(editor_, &PositionEditor::problemChanged, this, &MainWindow::placeMoveList);
    }
    // The room is measured as if the editor were already open, before the clock is held or the
    // board switched. A refusal therefore has nothing to undo in the game.
    const MainLayout withEditor = studyLayoutWith(studyNeeds(true));
    if (withEditor.editor.height() < editor_->minimumSizeHint().height()) {
        reportError(tr("Расстановке не хватает места в окне."));
        return;
    }
    // The hold has to outlast this function, so it lives in a member until leaveEditor() resets
    // it.
    editorClockHold_.emplace(session_);
    const SavedGame now = study_.beginEditing(editor_->position());
    editor_->begin(now.board, now.currentPlayer);
    // The board is given a pointer to the editor's own position, not a copy, so it draws edits as
    // they are made. leaveEditor() must set it back to null to show the game again.
    boardGrid->setShownState(&editor_->position());
    frameLastMove();
    editor_->show();
    editor_->raise();
    placeMoveList();
    enableGameCommands(false);
    boardGrid->setFocus();
}

bool MainWindow::playEditedPosition() {
    if (!editing())
        return false;
    // A null result means the position is being played. Otherwise the result is the reason for the
    // refusal, which the editor shows. The callback closes the editor and drops the old game's
    // name from the title.
    if (const char* problem = study_.playEditedPosition([this] {
            leaveEditor();
            nameGame({});
        })) {
        editor_->showProblem(coreText(problem));
        return false;
    }
    return true;
}

void MainWindow::leaveEditor() {
    if (!editing())
        return;
    // Editing ends first, so that the layout and the controls are brought up to date below for a
    // window without the editor.
    study_.endEditing();
    editorClockHold_.reset();
    editor_->hide();
    boardGrid->setShownState(nullptr);
    frameLastMove();
    placeMoveList();
    enableGameCommands(true);
}

// Only the widgets are handled here. Commands that also come by key or menu, such as
// newGameAsBlack() and reopenLastGame(), check editing() themselves.
void MainWindow::enableGameCommands(bool enabled) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{newGameButton, loadButton, saveButton, hintBox})
        w->setEnabled(enabled);
    updateRecordControls();
}

void MainWindow::rulesChosen(int index) {
    // The rule set is read from the item's data, so the order of the entries in the box need not
    // match the enum's values.
    const auto rules = board::RuleSet(rulesBox->itemData(index).toInt());
    session_.setRules(rules);
    if (settings_)
        settings_->setRules(rules);
}

void MainWindow::showRulesOfNewGame() {
    // The count of games tells a new game from a repeated call. With 3 games counted and 3 already
    // shown this returns, so a choice made for the next game during play is not overwritten; at 4
    // the box follows the new game.
    if (!rulesBox || session_.record().games() == rulesShownForGame_)
        return;
    rulesShownForGame_ = session_.record().games();
    const int index = rulesBox->findData(int(session_.rules()));
    rulesBox->setCurrentIndex(index);
    if (session_.chosenRules() != session_.rules())
        rulesChosen(index);
}

void MainWindow::useSettings(Settings* settings) {
    settings_ = settings;
    if (!settings_)
        return;
    session_.setRules(settings_->rules());
    // The first game of a run, not yet begun, is played under the rules remembered.
    if (session_.rules() != session_.chosenRules() && session_.record().record().empty() &&
        session_.game().betweenMoves())
        session_.newGame();
    // The members and the session are set directly rather than through the window's own setters,
    // which would write each value just read back to the settings.
    turnForSecondSide_ = settings_->turnForSecondSide();
    session_.game().setOnlyMoveByItself(settings_->onlyMoveByItself());
    moveList->setShowEvaluations(settings_->moveEvaluations());
    showLastMove_ = settings_->showLastMove();
    sounds_.setOn(settings_->sound());
    frameLastMove();
    turnForSides();
    rulesBox->setCurrentIndex(rulesBox->findData(int(session_.chosenRules())));
    session_.chooseTimeControl(settings_->timeControl());
    session_.startChosenClock();
    // The arguments are the lowest and highest level and the default. The box below then takes its
    // index from the session, so both show the same level.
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
    // The condition tests whether there is an answer, not whether it is true: a refused collection
    // (false) ends here as well, and only an empty result goes on to read the file as one game.
    if (const std::optional<bool> listed = loadAsCollection(fileName))
        return *listed;
    GameFileRead read = readGameFile(QFile::encodeName(fileName).toStdString());
    // Up to here nothing has changed, so a file that cannot be read leaves the game, the title and
    // the remembered folder as they were.
    if (!read.game) {
        reportError(coreText(read.error.ru));
        return false;
    }
    // Before the game starts, which may wait for the computer's move.
    rememberFolderOf(fileName);
    // The players' names must be taken before session_.load() below, which moves the game out of
    // `read`.
    nameGame(fileName, pdnPlayers(read.game->white, read.game->black));
    if (isPdnName(fileName.toStdString())) {
        // The path is made absolute because it may be opened much later, when the explorer is
        // first shown; only an explorer already open indexes the file now.
        collectionFile_ = QFile::encodeName(QFileInfo(fileName).absoluteFilePath()).toStdString();
        if (explorerOn_)
            explorer_.open(collectionFile_);
    }
    session_.load(std::move(*read.game));
    hideCollection();
    return true;
}

bool MainWindow::saveToFile(const QString& fileName) {
    // One absolute path serves the question, the save and the remembered folder, so all three mean
    // the same file.
    const QString fullName = QFileInfo(fileName).absoluteFilePath();
    if (QFileInfo::exists(fullName)) {
        // The box counts as open only inside this block, and the count drops on the early return
        // too.
        const OpenBox open(*this);
        if (!askOverwrite(fullName))
            return false;
    }
    // A value here is the error; an empty result means the file was written, and only then is its
    // folder remembered.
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
    // The count is held around the virtual showError(), so an override that answers in place of a
    // real box is covered as well.
    const OpenBox open(*this);
    showError(text);
}

QString overwriteQuestion(const QString& fullName) {
    // For example "games/Партия1.pdn" is shown as "GAMES/Партия1.PDN". Only this copy is changed,
    // and the question's own words are added afterwards, so they keep their case.
    QString upper = fullName;
    // Only the letters a to z are raised: letters of other scripts keep their case.
    for (QChar& c : upper)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return MainWindow::tr("Файл \"%1\" уже существует!\nПерезаписать?").arg(upper);
}

} // namespace tolmira::app
