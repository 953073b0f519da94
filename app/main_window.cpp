// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"

#include "app/app_info.h"
#include "app/core_texts.h"
#include "app/main_layout.h"
#include "app/message_boxes.h"
#include "app/move_list_panel.h"
#include "app/panel.h"
#include "app/picture_box.h"
#include "app/pictures.h"
#include "app/status_bar.h"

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
    : QWidget(parent), IL(loadPiecePictures()), IL3(loadKindPictures()) {
    setWindowTitle(QString::fromUtf8(windowCaption));
    // A fixed frame whose title bar offers only the close box.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setFont(arialCyr(13, false, false));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 0));
    setPalette(pal);
    setAutoFillBackground(true);

    keeper_.changed = [this] { recordChanged(); };
    computer_.history = [this] { return repeatablePositions(keeper_, game_); };
    computer_.thinking = [this](int player, bool thinking) { showThinking(player, thinking); };
    createComponents();
    nameControls();
    // The window sees every key before the focused control does.
    qApp->installEventFilter(this);
    FormCreate();
}

MainWindow::~MainWindow() {
    // The list reads the record, which goes before the window's children do.
    delete MoveList;
}

// Creation order is stacking order: the pictures lie below the grid, the panels and the
// buttons.
void MainWindow::createComponents() {
    Image4 = new PictureBox(this);
    Image4->setCentred(true);
    Image2 = new PictureBox(this);
    Image2->resize(170, 150);
    Image2->setCentred(true);
    Image1 = new PictureBox(this);
    Image1->resize(171, 142);
    Image1->setCentred(true);

    DG = new view::BoardGrid(game_.state(), IL, this);

    SB = new StatusBar(this);

    Panel1 = new Panel(this);
    Panel1->resize(113, 133);
    Panel1->setBevels(Panel::Bevel::Raised, Panel::Bevel::Raised, 3);
    Panel1->setColor(QColor(192, 192, 192));
    Panel1->setFont(arialCyr(21, true, true));
    Label1 = new QLabel(tr("Ходят"), Panel1);
    Label1->setGeometry(28, 12, 62, 24);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setFont(arialCyr(21, true, false));
    // The place is the Russian word's; another language's may need more of the panel.
    fitLabelInside(*Label1, Panel1->alignRect());
    Image3 = new PictureBox(Panel1);
    Image3->setGeometry(20, 44, 75, 75);

    createButtonBar();
    createRecordControls();

    BitBtn5 = makeButton(this, tr("&9 Продолжить"), glyph("continue", QSize(24, 22)),
                         QRect(2, 2, 143, 37));
    BitBtn5->setIconSize(QSize(24, 22));
    keepDesktopColours(*BitBtn5);
    BitBtn5->hide();

    // The kind pictures are reached with Tab too, so that a side can change hands without
    // a mouse.
    Image1->setKeyboardClickable(true);
    Image2->setKeyboardClickable(true);
    QWidget::setTabOrder(Image1, Image2);
    connect(Image1, &PictureBox::clicked, this, &MainWindow::Image1Click);
    connect(Image2, &PictureBox::clicked, this, &MainWindow::Image2Click);
    // A position being viewed is not the game's: the board takes no input then.
    connect(DG, &view::BoardGrid::pointerMoved, this, [this](int col, int row) {
        if (!viewing())
            game_.pointerMoved(col, row);
    });
    connect(DG, &view::BoardGrid::pointerPressed, this, [this](int col, int row) {
        if (!viewing())
            game_.pointerPressed(col, row);
    });
    connect(BitBtn1, &QPushButton::clicked, this, &MainWindow::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &MainWindow::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &MainWindow::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &MainWindow::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &MainWindow::BitBtn5Click);
    connect(CB, &QCheckBox::clicked, this, &MainWindow::CBClick);

    setTabOrder(DG, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    setTabOrder(BitBtn2, BitBtn3);
    setTabOrder(BitBtn3, BitBtn4);
    setTabOrder(BitBtn4, CB);
    setTabOrder(CB, LevelBox);
    setTabOrder(LevelBox, BackButton);
    setTabOrder(BackButton, ForwardButton);
    setTabOrder(ForwardButton, BitBtn5);
}

void MainWindow::createButtonBar() {
    Panel3 = new Panel(this);
    keepDesktopColours(*Panel3);
    Panel3->setBevels(Panel::Bevel::None, Panel::Bevel::Lowered, 2);
    Panel4 = new Panel(Panel3);
    Panel4->setBevels(Panel::Bevel::None, Panel::Bevel::None, 0);
    BitBtn1 = makeButton(Panel4, tr("&0 Выход"), glyph("exit", QSize(16, 16)), QRect(6, 1, 75, 23));
    BitBtn2 =
        makeButton(Panel3, tr("&1 Новая игра"), glyph("new", QSize(16, 16)), QRect(6, 4, 111, 23));
    BitBtn3 = makeButton(Panel3, tr("&2 Загрузить"), glyph("load", QSize(16, 16)),
                         QRect(120, 4, 111, 23));
    BitBtn4 = makeButton(Panel3, tr("&3 Сохранить"), glyph("save", QSize(16, 16)),
                         QRect(234, 4, 111, 23));
    CB = new QCheckBox(tr("Подсказка"), Panel3);
    CB->setGeometry(350, 8, 99, 17);

    LevelLabel = new QLabel(tr("Сила:"), Panel3);
    LevelLabel->setGeometry(455, 4, LevelLabel->sizeHint().width(), 23);
    LevelBox = new QComboBox(Panel3);
    for (int level = 0; level < engine::levelCount; ++level)
        LevelBox->addItem(coreText(engine::levelName(level)));
    LevelBox->setCurrentIndex(computer_.level());
    LevelBox->setGeometry(LevelLabel->geometry().right() + 5, 4,
                          std::max(LevelBox->sizeHint().width(), 110), 23);
    LevelLabel->setBuddy(LevelBox);
    connect(LevelBox, &QComboBox::activated, this, &MainWindow::levelChosen);
}

void MainWindow::FormCreate() {
    fitToScreen();
    FormResize();
    game_.NewGame();
    loadBackground();
    DG->setFocus();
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

void MainWindow::FormResize() {
    const QMargins frame = windowFrame();
    const MainLayout l = layoutFor(size(), height() + frame.top() + frame.bottom(), Image1->size(),
                                   Image2->size(), Panel1->size(), MoveList->usefulWidth());
    layout_ = l;
    laidOutFor_ = size();
    DG->setCellSize(l.cell);
    DG->setGeometry(l.grid);
    Image1->move(l.image1);
    Image2->move(l.image2);
    Panel1->show();
    Panel1->move(l.panel1);
    placeMoveList();

    // The controls aligned to the window's edges.
    SB->setGeometry(l.statusBar);
    Panel3->setGeometry(l.buttonBar);
    const QRect inside = Panel3->alignRect();
    Panel4->setGeometry(inside.right() + 1 - 84, inside.top(), 84, inside.height());
    if (Image4)
        Image4->setGeometry(0, 0, width(), Panel3->y());
}

// The list gives way to the turn panel while the panel stands on the list's strip.
void MainWindow::placeMoveList() {
    const bool panelBeside = !Panel1->isHidden() && Panel1->x() > DG->x();
    const QRect place = panelBeside ? layout_.moveListAbovePanel : layout_.moveList;
    MoveList->setGeometry(place);
    MoveList->setVisible(!place.isEmpty());
}

// A computer's turn gives up at once: its search is stopped and its thread ended before
// the window's game goes.
void MainWindow::closeEvent(QCloseEvent* event) {
    game_.close();
    computer_.stopAll();
    QWidget::closeEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (size() != laidOutFor_)
        FormResize();
}

// The picture in the folder the program starts in, or else in the user's data folder,
// where an installed program's user puts it.
void MainWindow::loadBackground() {
    QString name = QStringLiteral("backgr.bmp");
    if (!QFileInfo::exists(name))
        name = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
               QStringLiteral("/tolmira/backgr.bmp");
    if (!QFileInfo::exists(name)) {
        delete Image4;
        Image4 = nullptr;
        return;
    }
    QImage picture;
    if (!picture.load(name)) {
        reportError(tr("Файл «%1» не удалось прочитать как картинку.")
                        .arg(QFileInfo(name).absoluteFilePath()));
        return;
    }
    Image4->setImage(picture);
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
        activated_ = true;
        // Only now does the window system tell the true size of its frame.
        if (windowFrame() != designFrame)
            fitToScreen();
        FormActivate();
    }
}

// Runs once, when the window first becomes the active one: message boxes, dialogs and
// other programs hand the focus back without resetting the kinds the user chose.
void MainWindow::FormActivate() {
    if (std::exchange(kindsReset_, true))
        return;
    game_.resetKinds();
}

void MainWindow::openAtStart(const QString& fileName) {
    // The reset of the first activation is done now, so that it cannot undo the kinds
    // the file holds when the window becomes active later (or never, with no window
    // manager to activate it).
    FormActivate();
    // From the event loop: loading may show a box or start the computer's move.
    QTimer::singleShot(
        0, this, [this, name = QFileInfo(fileName).absoluteFilePath()] { loadFromFile(name); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (w && w->window() == this && (recordKey(*key) || FormKeyDown(key->key())))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// True when the key was used up.
bool MainWindow::FormKeyDown(int key) {
    return key == Qt::Key_Escape && game_.escapePressed();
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
