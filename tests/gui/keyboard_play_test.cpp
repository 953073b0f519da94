// SPDX-License-Identifier: GPL-3.0-or-later
// A person playing with the keyboard alone: the cursor over the dark squares, Enter and
// Space as clicks on its square, and the cursor shown only while the keyboard is in use.
#include "gui_support.h"
#include "gui_test_registry.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace tolmira;
using namespace tolmira::guitest;

namespace {

// Records the winner instead of showing the victory window.
class KeyboardWindow : public TestWindow {
public:
    int winnerPicture = -1;
    void showVictory(int picture) override { winnerPicture = picture; }
};

} // namespace

class KeyboardPlayTest : public QObject {
    Q_OBJECT

    KeyboardWindow* w = nullptr;

    view::BoardGrid& grid() { return *w->widgets().boardGrid; }
    const GameState& state() { return w->game().state(); }

    // Walks the cursor to a dark square with arrow keys only.
    void cursorTo(int col, int row) {
        for (int presses = 0; grid().cursorCell() != QPoint(col, row); ++presses) {
            QVERIFY2(presses < 20, "the cursor does not reach its square");
            const QPoint c = grid().cursorCell();
            Qt::Key key = c.y() < row   ? Qt::Key_Down
                          : c.y() > row ? Qt::Key_Up
                          : c.x() < col ? Qt::Key_Right
                                        : Qt::Key_Left;
            QTest::keyClick(&grid(), key);
        }
    }
    void keyClickOn(int col, int row, Qt::Key key = Qt::Key_Return) {
        cursorTo(col, row);
        QTest::keyClick(&grid(), key);
    }
    // The pixel of a grabbed grid at a cell's top-left corner, where the cursor draws.
    QColor cursorCorner(int col, int row) {
        const QImage shot = grid().grab().toImage();
        return shot.pixelColor(grid().cellRect(col, row).topLeft() + grid().clientOrigin() +
                               QPoint(2, 2));
    }

private slots:
    void init() {
        w = new KeyboardWindow;
        QVERIFY(w->showAndWait());
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(grid().hasFocus());
    }
    void cleanup() { delete w; }

    // Two people play a game to its end with key presses only: a capture whose sequence
    // waits for the next landing, a plain move, a capture finished automatically, victory.
    void wholeGameWithKeys() {
        w->game().loadSavedGame(test::savedPosition("W:Wc3:Bd4,d6,e7,f6", pkHuman, pkHuman));
        QTest::keyClick(&grid(), Qt::Key_Down); // shows the cursor
        QVERIFY(grid().cursorShown());

        keyClickOn(3, 2, Qt::Key_Space); // select
        QCOMPARE(state().selectionState, 1);
        keyClickOn(5, 4); // capture; two landings follow
        QCOMPARE(state().selectionState, 2);
        QCOMPARE(state().at(4, 3), pcEmpty);
        keyClickOn(4, 1); // no landing: nothing happens
        QCOMPARE(state().selectionState, 2);
        keyClickOn(7, 6, Qt::Key_Enter); // the next capture
        QCOMPARE(state().at(6, 5), pcEmpty);
        QCOMPARE(state().at(7, 6), pcMan1);
        QCOMPARE(state().currentPlayer, 2);

        keyClickOn(5, 6);
        keyClickOn(6, 5);
        QCOMPARE(state().at(6, 5), pcMan2);
        QCOMPARE(state().currentPlayer, 1);

        keyClickOn(7, 6);
        keyClickOn(5, 4); // and on over (4, 5) by itself
        QCOMPARE(w->winnerPicture, 0);
        // The victory is over and a new game waits for player 1.
        QCOMPARE(countPieces(state(), pcMan1), 12);
        QCOMPARE(countPieces(state(), pcMan2), 12);
        QCOMPARE(state().currentPlayer, 1);
    }

    void arrowsKeepToDarkSquares_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("right two columns") << QPoint(1, 2) << int(Qt::Key_Right) << QPoint(3, 2);
        QTest::newRow("left edge stays") << QPoint(1, 2) << int(Qt::Key_Left) << QPoint(1, 2);
        QTest::newRow("right edge stays") << QPoint(8, 1) << int(Qt::Key_Right) << QPoint(8, 1);
        QTest::newRow("up from odd column") << QPoint(3, 4) << int(Qt::Key_Up) << QPoint(4, 3);
        QTest::newRow("up from even column") << QPoint(4, 3) << int(Qt::Key_Up) << QPoint(3, 2);
        QTest::newRow("down") << QPoint(8, 5) << int(Qt::Key_Down) << QPoint(7, 6);
        QTest::newRow("top edge stays") << QPoint(1, 0) << int(Qt::Key_Up) << QPoint(1, 0);
        QTest::newRow("bottom edge stays") << QPoint(2, 7) << int(Qt::Key_Down) << QPoint(2, 7);
    }
    void arrowsKeepToDarkSquares() {
        QFETCH(QPoint, from);
        QFETCH(int, key);
        QFETCH(QPoint, to);
        QTest::keyClick(&grid(), Qt::Key_Down); // shows the cursor
        grid().setCursorCell(from.x(), from.y());
        QTest::keyClick(&grid(), Qt::Key(key));
        QCOMPARE(grid().cursorCell(), to);
    }

    // The first key shows the cursor where it stands; a mouse click or the focus leaving
    // hides it; Tab back shows it again. It never touches Buffer.
    void cursorShownOnlyWhileTheKeyboardIsUsed() {
        const QPoint c = grid().cursorCell();
        const QImage before = grid().buffer();
        QVERIFY(!grid().cursorShown());
        QVERIFY(cursorCorner(c.x(), c.y()) != QColor(Qt::white));

        QTest::keyClick(&grid(), Qt::Key_Down);
        QCOMPARE(grid().cursorCell(), c);
        QVERIFY(grid().cursorShown());
        QCOMPARE(cursorCorner(c.x(), c.y()), QColor(Qt::white));
        QCOMPARE(grid().buffer(), before);

        QTest::mouseClick(&grid(), Qt::LeftButton, {}, cellCentre(grid(), 5, 4));
        QVERIFY(!grid().cursorShown());
        QVERIFY(cursorCorner(c.x(), c.y()) != QColor(Qt::white));

        QTest::keyClick(&grid(), Qt::Key_Space);
        QVERIFY(grid().cursorShown());
        QCOMPARE(state().selectionState, 0); // the key that shows the cursor clicks nothing

        w->widgets().exitButton->setFocus(Qt::TabFocusReason);
        QVERIFY(!grid().cursorShown());
        QVERIFY(cursorCorner(c.x(), c.y()) != QColor(Qt::white));
        grid().setFocus(Qt::BacktabFocusReason);
        QVERIFY(grid().cursorShown());
    }

    // Tab reaches the kind pictures; Space and Enter click them as the mouse does.
    void kindPicturesClickedWithKeys() {
        QWidget* picture = w->widgets().player2Picture;
        for (int tabs = 0; tabs < 30 && QApplication::focusWidget() != picture; ++tabs)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), picture);
        QCOMPARE(state().chosenKind[2], pkComputer);
        QTest::keyClick(picture, Qt::Key_Space);
        QCOMPARE(state().chosenKind[2], pkHuman);
        QTest::keyClick(picture, Qt::Key_Return);
        QCOMPARE(state().chosenKind[2], pkComputer);
        w->widgets().player1Picture->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->widgets().player1Picture, Qt::Key_Enter);
        QCOMPARE(state().chosenKind[1], pkComputer);
    }
};

TOLMIRA_GUI_TEST(KeyboardPlayTest);
#include "keyboard_play_test.moc"
