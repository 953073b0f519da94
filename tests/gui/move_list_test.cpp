// SPDX-License-Identifier: GPL-3.0-or-later
// The record in the window: the move list beside the board at the screen sizes the program
// supports, the take-back and replay buttons and keys, viewing an earlier position, PDN
// files and the clipboard.
#include "app/main_layout.h"
#include "app/move_list_panel.h"
#include "app/position_editor.h"
#include "gui_support.h"
#include "gui_test_registry.h"
#include "record/pdn_reader.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace tolmira;
using namespace tolmira::guitest;

class MoveListTest : public QObject {
    Q_OBJECT

    // Plays player 1's move with the mouse and waits for the computer's answer.
    static void personMove(TestWindow& w, int fromCol, int fromRow, int toCol, int toRow) {
        pointAndClick(*w.widgets().boardGrid, fromCol, fromRow);
        pointAndClick(*w.widgets().boardGrid, toCol, toRow);
        QTRY_VERIFY(!w.game().moveInProgress() && w.game().state().currentPlayer == 1);
    }

    static void clickMove(TestWindow& w, int index) {
        QTableView* table = w.widgets().moveList->table();
        const QModelIndex cell = w.widgets().moveList->model()->cellOf(index);
        QVERIFY(cell.isValid());
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
    }

private slots:
    void fitsBesideTheBoard_data() {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void fitsBesideTheBoard() {
        QFETCH(QSize, screen);
        TestWindow w;
        QVERIFY(w.showAndWait());
        const QMargins frame = app::designFrame;
        w.setFixedSize(screen.width() - frame.left() - frame.right(),
                       screen.height() - frame.top() - frame.bottom());
        QCoreApplication::processEvents();
        const QRect list = w.widgets().moveList->geometry();
        QVERIFY(w.widgets().moveList->isVisible());
        QVERIFY2(list.width() >= 150 && list.height() >= 150,
                 qPrintable(QStringLiteral("%1x%2").arg(list.width()).arg(list.height())));
        QVERIFY(w.rect().contains(list));
        // The turn panel stands on either side, by whose move it is.
        QRect panelRight = w.widgets().turnPanel->geometry();
        panelRight.moveLeft(app::rightStripCentre(w.width(), w.widgets().boardGrid->x(),
                                                  w.widgets().boardGrid->width()) -
                            w.widgets().turnPanel->width() / 2);
        const std::pair<const char*, QRect> others[] = {
            {"board", w.widgets().boardGrid->geometry()},
            {"picture 1", w.widgets().player1Picture->geometry()},
            {"picture 2", w.widgets().player2Picture->geometry()},
            {"turn panel left", w.widgets().turnPanel->geometry()},
            {"turn panel right", panelRight},
            {"Continue", w.widgets().continueButton->geometry()},
            {"button bar", w.widgets().buttonBar->geometry()},
        };
        for (const auto& [name, r] : others)
            QVERIFY2(!list.intersects(r), name);
    }

    // A game longer than the list: the rows stay whole and the three columns side by side,
    // on the screens above and at the layout's own sizes, the tall narrow one included.
    void showsWholeRowsAndColumns_data() {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<int>("rows");
        QTest::newRow("1024x768") << QSize(1018, 743) << 13;
        QTest::newRow("1366x768") << QSize(1360, 743) << 13;
        QTest::newRow("1920x1080") << QSize(1914, 1055) << 30;
        QTest::newRow("wide screen") << QSize(1019, 716) << 13;
        QTest::newRow("tall narrow") << QSize(910, 900) << 24;
    }
    void showsWholeRowsAndColumns() {
        QFETCH(QSize, client);
        QFETCH(int, rows);
        TestWindow w;
        QVERIFY(w.showAndWait());
        w.setFixedSize(client);
        QCoreApplication::processEvents();
        const app::MoveListPanel& list = *w.widgets().moveList;
        QVERIFY(list.isVisible());
        QVERIFY2(moveListFault(list, rows).isEmpty(), qPrintable(moveListFault(list, rows)));
        QVERIFY(loadKingsToAndFro(w, 80));
        QCoreApplication::processEvents();
        QVERIFY(list.table()->verticalScrollBar()->isVisible());
        QVERIFY2(moveListFault(list, rows).isEmpty(), qPrintable(moveListFault(list, rows)));
        // Viewing a move brings the back button, and the list keeps the move in view.
        clickMove(w, 150);
        QVERIFY(list.backButton()->isVisible());
        QCoreApplication::processEvents();
        QVERIFY2(moveListFault(list, rows - 2).isEmpty(),
                 qPrintable(moveListFault(list, rows - 2)));
    }

    // Numbers of four digits and more fit whole, measured as the cell lays them out; a
    // game of fewer rows keeps the column as it was.
    void longGamesNumbersFitWhole_data() {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<int>("rows");
        QTest::newRow("999 rows") << QSize(1914, 1055) << 999;
        QTest::newRow("1000 rows") << QSize(1914, 1055) << 1000;
        QTest::newRow("1100 rows at 1024x768") << QSize(1018, 743) << 1100;
    }
    void longGamesNumbersFitWhole() {
        QFETCH(QSize, client);
        QFETCH(int, rows);
        TestWindow w;
        QVERIFY(w.showAndWait());
        w.setFixedSize(client);
        QVERIFY(loadKingsToAndFro(w, 10));
        QCoreApplication::processEvents();
        const app::MoveListPanel& list = *w.widgets().moveList;
        const QTableView* table = list.table();
        const int shortWidth = table->columnWidth(0);
        QVERIFY(loadKingsToAndFro(w, rows));
        QCoreApplication::processEvents();
        QCOMPARE(list.model()->rowCount(), rows);
        QVERIFY2(moveListFault(list, 0).isEmpty(), qPrintable(moveListFault(list, 0)));
        const int margins =
            2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
        const QString last = QString::number(rows) + QLatin1Char('.');
        const qreal needed = QFontMetricsF(table->font()).horizontalAdvance(last);
        QVERIFY2(std::ceil(needed) + margins <= table->columnWidth(0),
                 qPrintable(QStringLiteral("%1 in %2").arg(needed).arg(table->columnWidth(0))));
        if (rows < 1000)
            QCOMPARE(table->columnWidth(0), shortWidth);
    }

    // With the list's focus the keys of a game viewer step through the moves, the move
    // viewed in view; from the board the arrows stay the board's.
    void keysStepThroughTheMoves() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        QVERIFY(loadKingsToAndFro(w, 80));
        QCoreApplication::processEvents();
        app::MoveListPanel& list = *w.widgets().moveList;
        const int game = int(w.record().current());
        // A click on the list hands the panel the focus; the test's synthetic click does
        // not pass through the window system, which is what does that.
        clickMove(w, 9);
        QCOMPARE(list.viewed(), 10);
        QVERIFY(list.focusPolicy() & Qt::ClickFocus);
        list.setFocus(Qt::MouseFocusReason);
        const struct {
            Qt::Key key;
            int shown;
        } steps[] = {
            {Qt::Key_Left, 9},    {Qt::Key_Up, 8},          {Qt::Key_Right, 9},
            {Qt::Key_Down, 10},   {Qt::Key_End, game},      {Qt::Key_Home, 0},
            {Qt::Key_Left, 0},    {Qt::Key_Right, 1},       {Qt::Key_End, game},
            {Qt::Key_Down, game}, {Qt::Key_Left, game - 1}, {Qt::Key_Right, game},
        };
        for (const auto& [key, shown] : steps) {
            QTest::keyClick(&list, key);
            const QString at =
                QStringLiteral("%1 to %2").arg(QKeySequence(key).toString()).arg(shown);
            QVERIFY2(list.model()->shownMove() + 1 == shown, qPrintable(at));
            QVERIFY2(w.viewing() == (shown != game), qPrintable(at));
            QVERIFY2(w.widgets().boardGrid->shownState().board ==
                         w.record().positionAfter(std::size_t(shown)).board,
                     qPrintable(at));
            QVERIFY2(moveListFault(list, 0).isEmpty(), qPrintable(at + moveListFault(list, 0)));
            // The start has no move to show: the list shows its top, its title the start.
            if (shown == 0) {
                QVERIFY2(list.table()->rowAt(0) == 0, qPrintable(at));
                QCOMPARE(list.title()->text(), QStringLiteral("Просмотр: начало партии"));
            }
        }
        QTest::keyClick(&list, Qt::Key_Home);
        QTest::mouseClick(list.backButton(), Qt::LeftButton);
        QVERIFY(!w.viewing());

        w.widgets().boardGrid->setFocus();
        for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Home, Qt::Key_End}) {
            QTest::keyClick(w.widgets().boardGrid, key);
            QVERIFY(!w.viewing());
        }
    }

    // The list that the editor's "Отмена" brings back shows the move on the board.
    void editorsCancelKeepsTheMoveInView_data() {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<bool>("analysis");
        QTest::newRow("1024x768") << QSize(1018, 743) << false;
        QTest::newRow("1920x1080") << QSize(1914, 1055) << false;
        QTest::newRow("tall narrow") << QSize(910, 900) << false;
        QTest::newRow("1920x1080, analysis") << QSize(1914, 1055) << true;
        QTest::newRow("tall narrow, analysis") << QSize(910, 900) << true;
    }
    void editorsCancelKeepsTheMoveInView() {
        QFETCH(QSize, client);
        QFETCH(bool, analysis);
        TestWindow w;
        QVERIFY(w.showAndWait());
        w.setFixedSize(client);
        QVERIFY(loadKingsToAndFro(w, 80));
        QCoreApplication::processEvents();
        const app::MoveListPanel& list = *w.widgets().moveList;
        if (analysis)
            QTest::keyClick(w.widgets().boardGrid, Qt::Key_F2);
        QCoreApplication::processEvents();
        QVERIFY(list.table()->verticalScrollBar()->value() > 0);
        QTest::keyClick(w.widgets().boardGrid, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(w.editing());
        QVERIFY(!list.isVisible());
        QTest::mouseClick(w.positionEditor()->cancelButton, Qt::LeftButton);
        QVERIFY(!w.editing());
        QCoreApplication::processEvents();
        QVERIFY(list.isVisible());
        QVERIFY2(moveListFault(list, 0).isEmpty(), qPrintable(moveListFault(list, 0)));
    }

    void takeBackAndReplayFromButtonsAndKeys() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        QVERIFY(!w.widgets().takeBackButton->isEnabled());
        QVERIFY(!w.widgets().replayButton->isEnabled());
        const auto start = w.game().state().board;
        personMove(w, 3, 2, 4, 3);
        const auto afterOne = w.game().state().board;
        QCOMPARE(w.record().record().size(), 2u);
        QCOMPARE(w.widgets().moveList->model()->rowCount(), 1);
        QCOMPARE(w.widgets()
                     .moveList->model()
                     ->data(w.widgets().moveList->model()->cellOf(0), Qt::DisplayRole)
                     .toString(),
                 QStringLiteral("F3-E4"));
        QVERIFY(w.widgets().takeBackButton->isEnabled());
        QVERIFY(!w.widgets().replayButton->isEnabled());

        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(w.game().state().board == start);
        QVERIFY(!w.widgets().takeBackButton->isEnabled());
        QVERIFY(w.widgets().replayButton->isEnabled());
        QTest::keyClick(&w, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(w.game().state().board == afterOne);
        QTest::mouseClick(w.widgets().takeBackButton, Qt::LeftButton);
        QVERIFY(w.game().state().board == start);
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(w.game().state().board == afterOne);
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        QTest::mouseClick(w.widgets().replayButton, Qt::LeftButton);
        QVERIFY(w.game().state().board == afterOne);

        // Through the computer's pause and slide the buttons are off and the keys do nothing.
        bool offInPause = false, offInSlide = false;
        w.duringComputerPause = [&] {
            offInPause =
                !w.widgets().takeBackButton->isEnabled() && !w.widgets().replayButton->isEnabled();
            QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
            w.duringNextSlide = [&] {
                offInSlide = !w.widgets().takeBackButton->isEnabled();
                QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
            };
        };
        personMove(w, 1, 2, 2, 3);
        QVERIFY(offInPause);
        QVERIFY(offInSlide);
        QCOMPARE(w.record().record().size(), 4u);
        QCOMPARE(w.record().current(), 4u);
        QVERIFY(w.game().state().board == w.record().positionAfter(4).board);
    }

    void viewingAnEarlierPositionIsReadOnly() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        personMove(w, 3, 2, 4, 3);
        personMove(w, 1, 2, 2, 3);
        const GameState live = w.game().state();

        clickMove(w, 0);
        QVERIFY(w.viewing());
        QVERIFY(w.widgets().moveList->title()->text().startsWith(QStringLiteral("Просмотр")));
        QVERIFY(w.widgets().moveList->backButton()->isVisible());
        QVERIFY(w.widgets().boardGrid->shownState().board == w.record().positionAfter(1).board);
        // The board takes no input and the game stays as it was.
        pointAndClick(*w.widgets().boardGrid, 5, 2);
        QCOMPARE(w.game().state().selectionState, 0);
        QVERIFY(w.game().state().board == live.board);

        QTest::mouseClick(w.widgets().moveList->backButton(), Qt::LeftButton);
        QVERIFY(!w.viewing());
        QCOMPARE(w.widgets().moveList->title()->text(), QStringLiteral("Ходы"));
        QVERIFY(w.widgets().boardGrid->shownState().board == live.board);

        // A take-back also ends the viewing.
        clickMove(w, 2);
        QVERIFY(w.viewing());
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!w.viewing());
        QVERIFY(w.widgets().boardGrid->shownState().board == w.record().positionAfter(2).board);
    }

    void pdnFilesAndTheClipboard() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        TestWindow w;
        QVERIFY(w.showAndWait());
        personMove(w, 3, 2, 4, 3);
        const GameState played = w.game().state();
        const QString name = dir.filePath(QStringLiteral("game.PDN"));
        QVERIFY(w.saveToFile(name));
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.startsWith("[Event \"Tolmira\"]"));
        QVERIFY(text.contains("1. c3-d4 f6-e5 *") || text.contains("1. c3-d4"));

        w.copyGameAsPdn();
        QCOMPARE(QGuiApplication::clipboard()->text().toStdString(), w.gamePdn());

        QTest::mouseClick(w.widgets().newGameButton, Qt::LeftButton);
        QVERIFY(w.loadFromFile(name));
        QVERIFY(w.game().state().board == played.board);
        QCOMPARE(w.game().state().currentPlayer, 1);
        QCOMPARE(w.record().record().size(), 2u);
        QVERIFY(w.widgets().takeBackButton->isEnabled());

        // A refused file leaves the game as it was and says which move is at fault.
        const QString bad = dir.filePath(QStringLiteral("bad.pdn"));
        QFile badFile(bad);
        QVERIFY(badFile.open(QIODevice::WriteOnly));
        badFile.write("1. c3-d4 f6-e5 2. d4-c3 *\n");
        badFile.close();
        QVERIFY(!w.loadFromFile(bad));
        QCOMPARE(w.errors.size(), 1);
        QVERIFY(w.errors[0].contains(QStringLiteral("«d4-c3»")));
        QVERIFY(w.game().state().board == played.board);
        QCOMPARE(w.record().record().size(), 2u);

        // A game file keeps its 133 bytes.
        const QString gam = dir.filePath(QStringLiteral("game.gam"));
        QVERIFY(w.saveToFile(gam));
        QCOMPARE(QFileInfo(gam).size(), 133);
    }
};

TOLMIRA_GUI_TEST(MoveListTest);
#include "move_list_test.moc"
