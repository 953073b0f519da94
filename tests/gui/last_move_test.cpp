// SPDX-License-Identifier: GPL-3.0-or-later
// The last move framed on the board (always under the official rules, by a remembered
// setting under the game's own), and the status bar of a move viewed in the list.
#include "app/settings.h"
#include "gui_support.h"
#include "gui_test_registry.h"
#include "session/game_files.h"
#include "view/cell_painter.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tolmira;
using namespace tolmira::guitest;

namespace {

// The squares the board frames as the last move, by name.
QStringList framedSquares(const TestWindow& w) {
    QStringList names;
    for (const QPoint& cell : w.widgets().boardGrid->lastMoveCells())
        names << QString::fromStdString(board::Square::fromColRow(cell.x(), cell.y())->name());
    names.sort();
    return names;
}

// Pixels of the frame's colour in the board's picture of `area`, once the board is painted.
int framePixels(const TestWindow& w, const QRect& area) {
    view::BoardGrid& grid = *w.widgets().boardGrid;
    grid.repaint();
    const QImage& picture = grid.buffer();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += QColor(picture.pixel(x, y)) == view::CellPainter::lastMoveColour;
    return n;
}

int framePixels(const TestWindow& w, const char* square) {
    const QPoint c = squareCell(square);
    return framePixels(w, w.widgets().boardGrid->cellRect(c.x(), c.y()));
}

int framePixelsOnBoard(const TestWindow& w) {
    return framePixels(w, w.widgets().boardGrid->buffer().rect());
}

void clickSquare(TestWindow& w, const char* square) {
    const QPoint c = squareCell(square);
    guitest::pointAndClick(*w.widgets().boardGrid, c.x(), c.y());
}

QString scorePanel(const TestWindow& w) {
    return w.widgets().statusBar->panelText(statusScore);
}

QString moverPanel(const TestWindow& w) {
    return w.widgets().statusBar->panelText(statusMover);
}

} // namespace

class LastMoveTest : public QObject {
    Q_OBJECT

private slots:
    // Two people under the official rules: Black's step e5-d4, then White's capture
    // c3:e5:g7 of the men on d4 and f6, clicked square by square.
    void officialRulesFrameTheLastMove() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        w.setOnlyMoveByItself(false);
        w.session().load(GameFromFile{test::savedPosition("B:Wc3,h2:Bb8,e5,f6", pkHuman, pkHuman),
                                      std::nullopt, board::RuleSet::Russian});
        QCOMPARE(framedSquares(w), QStringList());
        QCOMPARE(framePixelsOnBoard(w), 0);

        clickSquare(w, "e5");
        clickSquare(w, "d4");
        QTRY_COMPARE(framedSquares(w), (QStringList{"d4", "e5"}));
        QVERIFY(framePixels(w, "e5") > 0);
        QVERIFY(framePixels(w, "d4") > 0);

        // The capture under way is no last move yet: Black's step stays framed.
        clickSquare(w, "c3");
        clickSquare(w, "e5");
        QTRY_COMPARE(w.record().record().size(), std::size_t{2});
        QCOMPARE(framedSquares(w), (QStringList{"d4", "e5"}));
        clickSquare(w, "g7");
        QTRY_COMPARE(w.game().state().currentPlayer, 2);
        QCOMPARE(framedSquares(w), (QStringList{"c3", "g7"}));
        QVERIFY(framePixels(w, "c3") > 0);
        QVERIFY(framePixels(w, "g7") > 0);
        QCOMPARE(framePixels(w, "d4") + framePixels(w, "e5") + framePixels(w, "f6"), 0);
        QCOMPARE(scorePanel(w), QStringLiteral("Счёт 2:0"));
        QCOMPARE(moverPanel(w), QStringLiteral("Ходит Игрок 2"));

        // A move viewed shows its own last move, score and side to move.
        struct Viewed {
            int count;
            QStringList framed;
            const char* mover;
        };
        for (const Viewed& v :
             {Viewed{1, {"d4", "e5"}, "Ходит Игрок 1"}, Viewed{0, {}, "Ходит Игрок 2"}}) {
            w.viewMove(v.count);
            QVERIFY(w.viewing());
            QCOMPARE(framedSquares(w), v.framed);
            QCOMPARE(scorePanel(w), QStringLiteral("Счёт 0:0"));
            QCOMPARE(moverPanel(w), QString::fromUtf8(v.mover));
        }
        QTest::mouseClick(w.widgets().moveList->backButton(), Qt::LeftButton);
        QVERIFY(!w.viewing());
        QCOMPARE(framedSquares(w), (QStringList{"c3", "g7"}));
        QCOMPARE(scorePanel(w), QStringLiteral("Счёт 2:0"));
        QCOMPARE(moverPanel(w), QStringLiteral("Ходит Игрок 2"));

        QTest::mouseClick(w.widgets().takeBackButton, Qt::LeftButton);
        QCOMPARE(framedSquares(w), (QStringList{"d4", "e5"}));
        QCOMPARE(scorePanel(w), QStringLiteral("Счёт 0:0"));
        QCOMPARE(moverPanel(w), QStringLiteral("Ходит Игрок 1"));

        w.editPosition();
        QVERIFY(w.editing());
        QCOMPARE(framedSquares(w), QStringList());
        w.leaveEditor();
        QCOMPARE(framedSquares(w), (QStringList{"d4", "e5"}));

        QTest::mouseClick(w.widgets().replayButton, Qt::LeftButton);
        QCOMPARE(framedSquares(w), (QStringList{"c3", "g7"}));
        QCOMPARE(scorePanel(w), QStringLiteral("Счёт 2:0"));

        // A new game from a move viewed brings the new game's status, not the one viewed
        // nor the old game's.
        w.viewMove(0);
        QCOMPARE(moverPanel(w), QStringLiteral("Ходит Игрок 2"));
        QTest::mouseClick(w.widgets().newGameButton, Qt::LeftButton);
        QVERIFY(!w.viewing());
        QCOMPARE(framedSquares(w), QStringList());
        QCOMPARE(framePixelsOnBoard(w), 0);
        QCOMPARE(scorePanel(w), QStringLiteral("Счёт 0:0"));
        QCOMPARE(moverPanel(w), QStringLiteral("Ходит Игрок 1"));
    }

    // Under the game's own rules the frame waits for the setting, which is off by default
    // and remembered.
    void ownRulesFrameOnlyWhenAsked() {
        QTemporaryDir dir;
        app::Settings settings(dir.filePath(QStringLiteral("tolmira.conf")));
        {
            TestWindow w;
            w.useSettings(&settings);
            QVERIFY(w.showAndWait());
            QVERIFY(!w.showsLastMove());
            QVERIFY(loadKingsToAndFro(w, 2));
            QCOMPARE(w.session().rules(), board::RuleSet::Tolmira);
            QCOMPARE(framedSquares(w), QStringList());
            QCOMPARE(framePixelsOnBoard(w), 0);

            w.setShowLastMove(true);
            QVERIFY(settings.showLastMove());
            QCOMPARE(framedSquares(w), (QStringList{"a7", "b8"}));
            QVERIFY(framePixels(w, "a7") > 0);
            w.viewMove(1);
            QCOMPARE(framedSquares(w), (QStringList{"a1", "b2"}));
            w.backToGame();
            QCOMPARE(framedSquares(w), (QStringList{"a7", "b8"}));
            // A game file holds no moves: the frame goes with the game it belonged to.
            w.session().load(GameFromFile{test::savedPosition("W:WKa1:BKa7", pkHuman, pkHuman),
                                          std::nullopt, board::RuleSet::Tolmira});
            QCOMPARE(framedSquares(w), QStringList());
            QVERIFY(loadKingsToAndFro(w, 2));
            QCOMPARE(framedSquares(w), (QStringList{"a7", "b8"}));

            w.setShowLastMove(false);
            QCOMPARE(framedSquares(w), QStringList());
            QCOMPARE(framePixelsOnBoard(w), 0);
            w.setShowLastMove(true);
        }
        TestWindow again;
        again.useSettings(&settings);
        QVERIFY(again.showsLastMove());
    }
};

TOLMIRA_GUI_TEST(LastMoveTest);
#include "last_move_test.moc"
