// SPDX-License-Identifier: GPL-3.0-or-later
// The board seen from the other side: F turns it, the mouse and the keyboard cursor follow
// the squares as shown, and the setting turns it to the person's side by itself.
#include "app/settings.h"
#include "gui_support.h"
#include "gui_test_registry.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tolmira;
using namespace tolmira::guitest;

class BoardTurnTest : public QObject {
    Q_OBJECT

private slots:
    void keyTurnsTheBoardAndTheMouseFollows() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        view::BoardGrid& grid = *w.widgets().boardGrid;
        const QRect topLeft = grid.cellRect(1, 0);
        QTest::keyClick(&grid, Qt::Key_F);
        QVERIFY(grid.turned());
        // Half a circle: the top-left square is now at the bottom right, h.. at the top left.
        QCOMPARE(grid.cellRect(8, 7), topLeft);
        QCOMPARE(grid.cellAtPoint(topLeft.center()), QPoint(8, 7));
        // The labels stay at the left and at the bottom.
        QCOMPARE(grid.cellRect(0, 0).left(), 0);
        QCOMPARE(grid.cellRect(1, 8).top(), 8 * grid.cellSize());

        // A person's move, clicked where the squares are shown now.
        const QPoint from = grid.cellRect(3, 2).center() + grid.clientOrigin();
        const QPoint to = grid.cellRect(4, 3).center() + grid.clientOrigin();
        QTest::mouseMove(&grid, from + QPoint(1, 1));
        QTest::mouseMove(&grid, from);
        QTest::mouseClick(&grid, Qt::LeftButton, {}, from);
        QTest::mouseMove(&grid, to);
        QTest::mouseClick(&grid, Qt::LeftButton, {}, to);
        const RecordedMove first = w.record().record().move(0);
        QCOMPARE(first.start, *board::Square::fromColRow(3, 2));
        QCOMPARE(first.landings.front().square, *board::Square::fromColRow(4, 3));

        QTest::keyClick(&grid, Qt::Key_F);
        QVERIFY(!grid.turned());
        QCOMPARE(grid.cellRect(1, 0), topLeft);
    }

    // Right goes right on screen and Up goes up, whichever way the board is turned.
    void cursorKeysFollowTheScreen() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        view::BoardGrid& grid = *w.widgets().boardGrid;
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_F);
        QTest::keyClick(&grid, Qt::Key_Right); // shows the cursor
        grid.setCursorCell(4, 3);              // away from the edges
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Up, Qt::Key_Left, Qt::Key_Down}) {
            const QRect before = grid.cellRect(grid.cursorCell().x(), grid.cursorCell().y());
            QTest::keyClick(&grid, key);
            const QRect after = grid.cellRect(grid.cursorCell().x(), grid.cursorCell().y());
            if (key == Qt::Key_Right)
                QVERIFY(after.left() > before.left());
            if (key == Qt::Key_Left)
                QVERIFY(after.left() < before.left());
            if (key == Qt::Key_Up)
                QVERIFY(after.top() < before.top());
            if (key == Qt::Key_Down)
                QVERIFY(after.top() > before.top());
        }
    }

    // The setting shows a person who plays one side only at the bottom, and is remembered.
    void settingTurnsToThePersonsSide() {
        QTemporaryDir dir;
        app::Settings settings(dir.filePath(QStringLiteral("tolmira.conf")));
        TestWindow w;
        w.useSettings(&settings);
        QVERIFY(w.showAndWait());
        view::BoardGrid& grid = *w.widgets().boardGrid;
        QVERIFY(!grid.turned());
        w.setTurnForSecondSide(true);
        QVERIFY(settings.turnForSecondSide());
        // Player 1 is a person and stands at the top of the game's own board.
        QVERIFY(grid.turned());
        QVERIFY(grid.cellRect(1, 0).top() > grid.cellRect(1, 7).top());
        // Swapping the sides brings player 2, now the person, to the bottom.
        QTest::mouseClick(w.widgets().player1Picture, Qt::LeftButton);
        QTest::mouseClick(w.widgets().player2Picture, Qt::LeftButton);
        QVERIFY(!grid.turned());
        QVERIFY(grid.cellRect(1, 7).top() > grid.cellRect(1, 0).top());
    }

    // New game as Black: the computer takes White and moves first, and the setting brings
    // Black, the person's side, to the bottom, where the game's own board has it already.
    void newGameAsBlack_data() {
        QTest::addColumn<bool>("official");
        QTest::addColumn<bool>("turnSetting");
        QTest::newRow("own rules") << false << false;
        QTest::newRow("own rules, turning") << false << true;
        QTest::newRow("official rules") << true << false;
        QTest::newRow("official rules, turning") << true << true;
    }
    void newGameAsBlack() {
        QFETCH(bool, official);
        QFETCH(bool, turnSetting);
        TestWindow w;
        QVERIFY(w.showAndWait());
        w.session().setRules(official ? board::RuleSet::Russian : board::RuleSet::Tolmira);
        w.setTurnForSecondSide(turnSetting);
        view::BoardGrid& grid = *w.widgets().boardGrid;
        QTest::keyClick(&grid, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        const GameState& s = w.game().state();
        QCOMPARE(s.chosenKind[1], pkComputer);
        QCOMPARE(s.chosenKind[2], pkHuman);
        QCOMPARE(w.session().rules(), official ? board::RuleSet::Russian : board::RuleSet::Tolmira);
        QTRY_COMPARE(w.record().record().size(), std::size_t{1});
        QTRY_COMPARE(s.currentPlayer, 2);
        QVERIFY(w.game().betweenMoves());
        QCOMPARE(grid.turned(), official && turnSetting);
        // Black's back row (index 7) is at the bottom wherever the board shows it so.
        const bool blackAtBottom = grid.cellRect(1, 7).top() > grid.cellRect(1, 0).top();
        QCOMPARE(blackAtBottom, !official || turnSetting);
    }
};

TOLMIRA_GUI_TEST(BoardTurnTest);
#include "board_turn_test.moc"
