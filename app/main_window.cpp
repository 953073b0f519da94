// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"

#include "app/analysis_panel.h"
#include "app/app_info.h"
#include "app/clock_face.h"
#include "app/collection_panel.h"
#include "app/core_texts.h"
#include "app/explorer_panel.h"
#include "app/main_layout.h"
#include "app/message_boxes.h"
#include "app/move_list_panel.h"
#include "app/panel.h"
#include "app/picture_box.h"
#include "app/pictures.h"
#include "app/position_editor.h"
#include "app/review_graph.h"
#include "app/status_bar.h"
#include "app/study_layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace tolmira::app {

namespace {

QFont arialCyr(int pixels, bool bold, bool italic) {
    QFont f(QStringLiteral("Arial Cyr"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QPushButton* makeButton(QWidget* parent, const QString& caption, const QIcon& icon, QRect place) {
    auto* b = new QPushButton(icon, caption, parent);
    b->setGeometry(place);
    return b;
}

// The window's green is for its background only; buttons drawn with it get green frames.
// A palette equal to the desktop's would count as unset and inherit the green, so the
// desktop's window colour is set on `w` role by role.
void keepDesktopColours(QWidget& w) {
    const QPalette desktop = QApplication::palette();
    QPalette pal = w.palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setBrush(group, QPalette::Window, desktop.brush(group, QPalette::Window));
    w.setPalette(pal);
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent), piecePictures_(loadPiecePictures()), kindPictures_(loadKindPictures()) {
    setWindowTitle(QString::fromUtf8(windowCaption));
    // A fixed frame whose title bar offers only the close box.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setFont(arialCyr(13, false, false));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 0));
    setPalette(pal);
    setAutoFillBackground(true);

    session_.recordChanged = [this] { recordChanged(); };
    // The new game that follows the end is nobody's; the ended one keeps its name for
    // when it is reopened.
    session_.gameEnded = [this] {
        lastGameName_ = gameName_;
        nameGame({});
    };
    // A game saved from the window names its sides in the window's language.
    session_.playerName = [](int player, int kind) {
        const QString name = kind == pkComputer
                                 ? tr("Компьютер", "a side in a saved game")
                                 : tr("Игрок %1", "a side in a saved game").arg(player);
        return name.toStdString();
    };
    session_.computer().thinking = [this](int player, bool thinking) {
        showThinking(player, thinking);
    };
    session_.clockChanged = [this] { clockChanged(); };
    study_.analysisFound = [this](const engine::Analysis& found, board::RuleSet rules) {
        if (analysisPanel_)
            analysisPanel_->showAnalysis(found, rules);
    };
    study_.analysisCleared = [this] {
        if (analysisPanel_)
            analysisPanel_->clearAnalysis();
    };
    createComponents();
    nameControls();
    // The window sees every key before the focused control does.
    qApp->installEventFilter(this);
    setUpWindow();
}

MainWindow::~MainWindow() {
    // The list reads the record, which goes before the window's children do.
    delete moveList;
}

// Creation order is stacking order: the pictures lie below the grid, the panels and the
// buttons.
void MainWindow::createComponents() {
    backgroundPicture = new PictureBox(this);
    backgroundPicture->setCentred(true);
    player2Picture = new PictureBox(this);
    player2Picture->resize(170, 150);
    player2Picture->setCentred(true);
    player1Picture = new PictureBox(this);
    player1Picture->resize(171, 142);
    player1Picture->setCentred(true);

    boardGrid = new view::BoardGrid(session_.game().state(), piecePictures_, this);

    statusBar = new StatusBar(this);

    turnPanel = new Panel(this);
    turnPanel->resize(113, 133);
    turnPanel->setBevels(Panel::Bevel::Raised, Panel::Bevel::Raised, 3);
    turnPanel->setColor(QColor(192, 192, 192));
    turnPanel->setFont(arialCyr(21, true, true));
    turnLabel = new QLabel(tr("Ходят"), turnPanel);
    turnLabel->setGeometry(28, 12, 62, 24);
    turnLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    turnLabel->setFont(arialCyr(21, true, false));
    // The place is the Russian word's; another language's may need more of the panel.
    fitLabelInside(*turnLabel, turnPanel->alignRect());
    turnPicture = new PictureBox(turnPanel);
    turnPicture->setGeometry(20, 44, 75, 75);

    createButtonBar();
    createRecordControls();

    continueButton = makeButton(this, tr("&9 Продолжить"), glyph("continue", QSize(24, 22)),
                                QRect(2, 2, 143, 37));
    continueButton->setIconSize(QSize(24, 22));
    keepDesktopColours(*continueButton);
    continueButton->hide();

    // The kind pictures are reached with Tab too, so that a side can change hands without
    // a mouse.
    player1Picture->setKeyboardClickable(true);
    player2Picture->setKeyboardClickable(true);
    QWidget::setTabOrder(player1Picture, player2Picture);
    connect(player1Picture, &PictureBox::clicked, this, &MainWindow::player1PictureClicked);
    connect(player2Picture, &PictureBox::clicked, this, &MainWindow::player2PictureClicked);
    // A position being viewed is not the game's: the board takes no input then.
    connect(boardGrid, &view::BoardGrid::pointerMoved, this, [this](int col, int row) {
        if (!viewing() && !editing())
            session_.pointerMoved(col, row);
    });
    connect(boardGrid, &view::BoardGrid::pointerPressed, this, [this](int col, int row) {
        if (editing())
            editor_->press(col, row, boardGrid->pressButton() == Qt::RightButton);
        else if (!viewing())
            session_.pointerPressed(col, row);
    });
    connect(exitButton, &QPushButton::clicked, this, &MainWindow::exitClicked);
    connect(newGameButton, &QPushButton::clicked, this, &MainWindow::newGameClicked);
    connect(loadButton, &QPushButton::clicked, this, &MainWindow::loadClicked);
    connect(saveButton, &QPushButton::clicked, this, &MainWindow::saveClicked);
    connect(continueButton, &QPushButton::clicked, this, &MainWindow::continueClicked);
    connect(hintBox, &QCheckBox::clicked, this, &MainWindow::hintToggled);

    setTabOrder(boardGrid, exitButton);
    setTabOrder(exitButton, newGameButton);
    setTabOrder(newGameButton, loadButton);
    setTabOrder(loadButton, saveButton);
    setTabOrder(saveButton, hintBox);
    setTabOrder(hintBox, levelBox);
    setTabOrder(levelBox, rulesBox);
    setTabOrder(rulesBox, takeBackButton);
    setTabOrder(takeBackButton, replayButton);
    setTabOrder(replayButton, continueButton);
}

void MainWindow::createButtonBar() {
    buttonBar = new Panel(this);
    keepDesktopColours(*buttonBar);
    buttonBar->setBevels(Panel::Bevel::None, Panel::Bevel::Lowered, 2);
    exitBar = new Panel(buttonBar);
    exitBar->setBevels(Panel::Bevel::None, Panel::Bevel::None, 0);
    exitButton =
        makeButton(exitBar, tr("&0 Выход"), glyph("exit", QSize(16, 16)), QRect(6, 1, 75, 23));
    newGameButton = makeButton(buttonBar, tr("&1 Новая игра"), glyph("new", QSize(16, 16)),
                               QRect(6, 4, 111, 23));
    loadButton = makeButton(buttonBar, tr("&2 Загрузить"), glyph("load", QSize(16, 16)),
                            QRect(120, 4, 111, 23));
    saveButton = makeButton(buttonBar, tr("&3 Сохранить"), glyph("save", QSize(16, 16)),
                            QRect(234, 4, 111, 23));
    hintBox = new QCheckBox(tr("Подсказка"), buttonBar);
    hintBox->setGeometry(350, 8, 99, 17);

    levelLabel = new QLabel(tr("Сила:"), buttonBar);
    levelLabel->setGeometry(455, 4, levelLabel->sizeHint().width(), 23);
    levelBox = new QComboBox(buttonBar);
    for (int level = 0; level < engine::levelCount; ++level)
        levelBox->addItem(coreText(engine::levelName(level)));
    levelBox->setCurrentIndex(session_.level());
    levelBox->setGeometry(levelLabel->geometry().right() + 5, 4,
                          std::max(levelBox->sizeHint().width(), 110), 23);
    levelLabel->setBuddy(levelBox);
    connect(levelBox, &QComboBox::activated, this, &MainWindow::levelChosen);

    rulesLabel = new QLabel(tr("Правила:"), buttonBar);
    rulesLabel->setGeometry(levelBox->geometry().right() + 7, 4, rulesLabel->sizeHint().width(),
                            23);
    rulesBox = new QComboBox(buttonBar);
    // The game's own rules come first: they are the default.
    rulesBox->addItem(tr("Толмира"), int(board::RuleSet::Tolmira));
    rulesBox->addItem(tr("Русские шашки"), int(board::RuleSet::Russian));
    rulesBox->setToolTip(tr("Правила действуют со следующей новой игры или загрузки"));
    rulesBox->setGeometry(rulesLabel->geometry().right() + 5, 4, rulesBox->sizeHint().width(), 23);
    rulesLabel->setBuddy(rulesBox);
    connect(rulesBox, &QComboBox::activated, this, &MainWindow::rulesChosen);
}

void MainWindow::setUpWindow() {
    fitToScreen();
    layOutWindow();
    session_.newGame();
    loadBackground();
    boardGrid->setFocus();
}

// The frame the window system puts around the window, once it is known.
QMargins MainWindow::windowFrame() const {
    const QRect inner = geometry();
    const QRect outer = frameGeometry();
    if (!isVisible() || inner == outer)
        return designFrame;
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void MainWindow::fitToScreen() {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect available = s->availableGeometry();
    setFixedSize(clientSizeFor(available, windowFrame()));
    move(available.topLeft());
}

void MainWindow::layOutWindow() {
    const MainLayout l = settledLayout();
    layout_ = l;
    laidOutFor_ = size();
    boardGrid->setCellSize(l.cell);
    boardGrid->setGeometry(l.grid);
    player1Picture->move(l.image1);
    player2Picture->move(l.image2);
    turnPanel->show();
    turnPanel->move(l.panel1);
    placeTools();

    // The controls aligned to the window's edges.
    statusBar->setGeometry(l.statusBar);
    buttonBar->setGeometry(l.buttonBar);
    const QRect inside = buttonBar->alignRect();
    exitBar->setGeometry(inside.right() + 1 - 84, inside.top(), 84, inside.height());
    placeRecordButtons(exitBar->x() - 4);
    if (backgroundPicture)
        backgroundPicture->setGeometry(0, 0, width(), buttonBar->y());
}

MainLayout MainWindow::studyLayoutWith(const StudyNeeds& needs) const {
    const QMargins frame = windowFrame();
    return studyLayoutFor(size(), height() + frame.top() + frame.bottom(), player1Picture->size(),
                          player2Picture->size(), turnPanel->size(), needs);
}

StudyNeeds MainWindow::studyNeeds(bool editorOpen) const {
    StudyNeeds needs;
    if (analysisOn_)
        needs.analysis = minimumAnalysis;
    if (explorerOn_)
        needs.explorer = minimumExplorer;
    // The graph is the game's, as the list is: the editor takes the place of both.
    if (reviewGraphOn() && !editorOpen)
        needs.reviewGraph = minimumReviewGraph;
    needs.moveList = QSize(moveList->usefulWidth(), minimumMoveList.height());
    if (!editorOpen && collectionShown())
        needs.collection = minimumCollectionList;
    if (editorOpen && editor_) {
        needs.editor = editor_->minimumSizeHint();
        needs.editorHeightFor = [editor = editor_](int width) {
            return editor->heightForWidth(width);
        };
    }
    needs.steadyWidth =
        std::max({minimumAnalysis.width(), minimumReviewGraph.width(), needs.moveList.width(),
                  editor_ ? editor_->minimumSizeHint().width() : 0,
                  collectionOpen() ? minimumCollectionList.width() : 0});
    return needs;
}

bool MainWindow::studyOpen() const {
    return analysisOn_ || explorerOn_ || editing() || reviewGraphOn() || collectionShown();
}

bool MainWindow::reviewGraphOn() const {
    return reviewGraph_ && reviewGraphWanted_ && study_.review();
}

// A tool that has no room even beside the smallest board goes, and the window says so
// once the layout is done; the others then share the column.
MainLayout MainWindow::settledLayout() {
    const auto tellLater = [this](const QString& text) {
        QTimer::singleShot(0, this, [this, text] { reportError(text); });
    };
    for (;;) {
        if (!studyOpen()) {
            const QMargins frame = windowFrame();
            return layoutFor(size(), height() + frame.top() + frame.bottom(),
                             player1Picture->size(), player2Picture->size(), turnPanel->size(),
                             moveList->usefulWidth(),
                             clocksShown() ? ClockFace::faceSize.height() + 4 : 0);
        }
        const MainLayout l = studyLayoutWith(studyNeeds(editing()));
        if (analysisOn_ && l.analysis.isEmpty()) {
            analysisOn_ = false;
            if (analysisFollow_)
                analysisFollow_->stop();
            study_.stopAnalysis();
            tellLater(tr("Анализу не хватает места в окне, он выключен."));
            continue;
        }
        if (explorerOn_ && l.explorer.isEmpty()) {
            explorerOn_ = false;
            if (explorerFollow_)
                explorerFollow_->stop();
            tellLater(tr("Панели «Из этой позиции» не хватает места в окне, она закрыта."));
            continue;
        }
        if (reviewGraphOn() && !editing() && l.reviewGraph.isEmpty()) {
            reviewGraphWanted_ = false;
            tellLater(tr("Графику разбора не хватает места в окне; слабые ходы отмечены в "
                         "списке."));
            continue;
        }
        if (editing() && l.editor.isEmpty()) {
            // Leaving the editor changes the layout again: after this one is done.
            QTimer::singleShot(0, this, [this] { leaveEditor(); });
            tellLater(tr("Расстановке не хватает места в окне."));
        }
        return l;
    }
}

// The analysis, the graph and the list or the editor, after any of them came or went or
// the turn panel moved.
void MainWindow::placeMoveList() {
    if (!studyOpen() && !layout_.study) {
        placeTools();
        return;
    }
    // A study tool opened or closed: the board makes room or takes it back, and the turn
    // panel keeps its side.
    const bool panelOnSide2 = turnPanel->x() > boardGrid->x();
    const MainLayout l = settledLayout();
    layout_ = l;
    if (boardGrid->cellSize() != l.cell)
        boardGrid->setCellSize(l.cell);
    boardGrid->setGeometry(l.grid);
    player1Picture->move(l.image1);
    player2Picture->move(l.image2);
    turnPanel->move(panelOnSide2 ? l.panel2 : l.panel1);
    placeTools();
}

void MainWindow::placeTools() {
    if (layout_.study)
        placeStudyTools();
    else
        placePlayList();
    placeClocks();
}

// The list gives way to the turn panel while the panel stands on the list's strip.
void MainWindow::placePlayList() {
    const bool panelBeside = !turnPanel->isHidden() && turnPanel->x() > boardGrid->x();
    const QRect place = panelBeside ? layout_.moveListAbovePanel : layout_.moveList;
    for (QWidget* tool : std::initializer_list<QWidget*>{analysisPanel_, explorerPanel_,
                                                         reviewGraph_, collectionPanel_})
        if (tool)
            tool->hide();
    moveList->setGeometry(place);
    moveList->setVisible(!place.isEmpty());
    study_.stopAnalysis();
}

void MainWindow::placeStudyTools() {
    if (analysisPanel_) {
        analysisPanel_->setGeometry(layout_.analysis);
        analysisPanel_->setVisible(!layout_.analysis.isEmpty());
    }
    if (explorerPanel_) {
        explorerPanel_->setGeometry(layout_.explorer);
        explorerPanel_->setVisible(!layout_.explorer.isEmpty());
    }
    if (reviewGraph_) {
        reviewGraph_->setGeometry(layout_.reviewGraph);
        reviewGraph_->setVisible(!layout_.reviewGraph.isEmpty());
    }
    moveList->setGeometry(layout_.moveList);
    moveList->setVisible(!layout_.moveList.isEmpty() && !editing());
    if (editor_ && editing())
        editor_->setGeometry(layout_.editor);
    if (collectionPanel_) {
        collectionPanel_->setGeometry(layout_.collection);
        collectionPanel_->setVisible(!layout_.collection.isEmpty());
    }
    if (layout_.analysis.isEmpty())
        study_.stopAnalysis();
}

// A computer's turn gives up at once: its search is stopped and its thread ended before
// the window's game goes.
void MainWindow::closeEvent(QCloseEvent* event) {
    session_.close();
    QWidget::closeEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (size() != laidOutFor_)
        layOutWindow();
}

// The picture in the folder the program starts in, or else in the user's data folder,
// where an installed program's user puts it.
void MainWindow::loadBackground() {
    QString name = QStringLiteral("backgr.bmp");
    if (!QFileInfo::exists(name))
        name = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
               QStringLiteral("/tolmira/backgr.bmp");
    if (!QFileInfo::exists(name)) {
        delete backgroundPicture;
        backgroundPicture = nullptr;
        return;
    }
    QImage picture;
    if (!picture.load(name)) {
        reportError(tr("Файл «%1» не удалось прочитать как картинку.")
                        .arg(QFileInfo(name).absoluteFilePath()));
        return;
    }
    backgroundPicture->setImage(picture);
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
        activated_ = true;
        // Only now does the window system tell the true size of its frame.
        if (windowFrame() != designFrame)
            fitToScreen();
        resetKindsOnce();
    }
}

// Runs once, when the window first becomes the active one: message boxes, dialogs and
// other programs hand the focus back without resetting the kinds the user chose.
void MainWindow::resetKindsOnce() {
    if (std::exchange(kindsReset_, true))
        return;
    session_.resetKinds();
}

void MainWindow::openAtStart(const QString& fileName) {
    // The reset of the first activation is done now, so that it cannot undo the kinds
    // the file holds when the window becomes active later (or never, with no window
    // manager to activate it).
    resetKindsOnce();
    // From the event loop: loading may show a box or start the computer's move.
    QTimer::singleShot(
        0, this, [this, name = QFileInfo(fileName).absoluteFilePath()] { loadFromFile(name); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (w && w->window() == this && !(collectionPanel_ && collectionPanel_->takesKey(*key)) &&
            (recordKey(*key) || studyKey(*key) || standardKey(*key) || handleKey(key->key())))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// True when the key was used up.
bool MainWindow::handleKey(int key) {
    return key == Qt::Key_Escape && session_.escapePressed();
}

bool MainWindow::askOverwrite(const QString& fullName) {
    QMessageBox box(QMessageBox::Warning, tr("Предупреждение"),
                    wrappable(overwriteQuestion(fullName)), QMessageBox::Yes | QMessageBox::Cancel,
                    this);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Yes;
}

void MainWindow::showError(const QString& text) {
    errorBox(this, text)->exec();
}

} // namespace tolmira::app
