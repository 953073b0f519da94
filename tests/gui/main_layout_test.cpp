// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's layout: the resize formulas and the window that applies them.
#include "app/main_layout.h"
#include "gui_support.h"
#include "gui_test_registry.h"

#include <QPushButton>
#include <QTest>

using namespace tolmira;
using namespace tolmira::guitest;

namespace {

// Sizes of player 1's and player 2's pictures and of the turn panel.
const QSize image1(171, 142);
const QSize image2(170, 150);
const QSize panel1(113, 133);

} // namespace

class MainLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void layoutFor_data() {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<int>("outerHeight");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QRect>("grid");
        QTest::addColumn<QPoint>("picture1");
        QTest::addColumn<QPoint>("picture2");
        QTest::addColumn<QPoint>("panel");
        // S = min(716 - 100, 1019 - 300) = 616; the strips' centres are 100 and 918.
        QTest::newRow("wide screen") << QSize(1019, 716) << 741 << 68 << QRect(201, 20, 616, 616)
                                     << QPoint(15, 20) << QPoint(833, 20) << QPoint(44, 491);
        // The width decides: S = 610 drops its remainder, cell 67, grid 607.
        QTest::newRow("tall narrow") << QSize(910, 900) << 925 << 67 << QRect(152, 20, 607, 607)
                                     << QPoint(-9, 20) << QPoint(749, 20) << QPoint(20, 675);
    }
    void layoutFor() {
        QFETCH(QSize, client);
        QFETCH(int, outerHeight);
        QFETCH(int, cell);
        QFETCH(QRect, grid);
        QFETCH(QPoint, picture1);
        QFETCH(QPoint, picture2);
        QFETCH(QPoint, panel);
        const app::MainLayout l = app::layoutFor(client, outerHeight, image1, image2, panel1, 200);
        QCOMPARE(l.cell, cell);
        QCOMPARE(l.grid, grid);
        QCOMPARE(l.image1, picture1);
        QCOMPARE(l.image2, picture2);
        QCOMPARE(l.panel1, panel);
        // Player 2's side of the turn panel, as the turn flow centres it.
        if (client == QSize(1019, 716))
            QCOMPARE(app::rightStripCentre(1019, grid.left(), grid.width()) - panel1.width() / 2,
                     862);
    }

    // The move list on player 2's strip, while the turn panel stands on player 1's side and
    // while it stands above the list's end on player 2's: one place where there is room
    // above the panel, two on a short screen, none above the panel on a very short one.
    void moveListPlaces_data() {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<int>("outerHeight");
        QTest::addColumn<QRect>("list");
        QTest::addColumn<QRect>("abovePanel");
        // The strip from 825 to 1010 is narrower than the list's 200.
        QTest::newRow("wide screen")
            << QSize(1019, 716) << 741 << QRect(825, 178, 186, 305) << QRect(825, 178, 186, 305);
        QTest::newRow("tall narrow")
            << QSize(910, 900) << 925 << QRect(767, 178, 135, 489) << QRect(767, 178, 135, 489);
        // Centred on the strip, 1675, below the picture.
        QTest::newRow("1920x1080") << QSize(1914, 1055) << 1080 << QRect(1575, 178, 200, 644)
                                   << QRect(1575, 178, 200, 644);
        // 104 above the panel at 290; 279 down to the button bar at 465.
        QTest::newRow("1920x1080 at scale 2")
            << QSize(954, 515) << 540 << QRect(720, 178, 200, 279) << QRect(720, 178, 200, 104);
        QTest::newRow("no room above the panel")
            << QSize(1600, 400) << 425 << QRect(1175, 178, 200, 164) << QRect();
    }
    void moveListPlaces() {
        QFETCH(QSize, client);
        QFETCH(int, outerHeight);
        QFETCH(QRect, list);
        QFETCH(QRect, abovePanel);
        const app::MainLayout l = app::layoutFor(client, outerHeight, image1, image2, panel1, 200);
        QCOMPARE(l.moveList, list);
        QCOMPARE(l.moveListAbovePanel, abovePanel);
        QCOMPARE(l.buttonBar, QRect(0, client.height() - 50, client.width(), 30));
        QVERIFY(!l.moveList.intersects(l.buttonBar));
        QRect panelRight(QPoint(0, l.panel1.y()), panel1);
        panelRight.moveLeft(app::rightStripCentre(client.width(), l.grid.left(), l.grid.width()) -
                            panel1.width() / 2);
        QVERIFY(!l.moveListAbovePanel.intersects(panelRight));
    }

    // The window lays itself out by those formulas when its client area changes, and the
    // turn panel follows the side to move.
    void windowPlacesItsControls() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        w.setFixedSize(1019, 716);
        QCoreApplication::processEvents();
        QCOMPARE(w.size(), QSize(1019, 716));
        QCOMPARE(w.widgets().player1Picture->size(), image1);
        QCOMPARE(w.widgets().player2Picture->size(), image2);
        QCOMPARE(w.widgets().turnPanel->size(), panel1);

        QCOMPARE(w.widgets().boardGrid->geometry(), QRect(201, 20, 616, 616));
        QCOMPARE(w.widgets().boardGrid->cellSize(), 68);
        QCOMPARE(w.widgets().boardGrid->buffer().size(), QSize(612, 612));
        QCOMPARE(w.widgets().boardGrid->cellRect(8, 8), QRect(544, 544, 68, 68));
        QCOMPARE(w.widgets().player1Picture->pos(), QPoint(15, 20));
        QCOMPARE(w.widgets().player2Picture->pos(), QPoint(833, 20));
        const int outerHeight =
            w.frameGeometry().height() > w.height()
                ? w.frameGeometry().height()
                : w.height() + app::designFrame.top() + app::designFrame.bottom();
        QCOMPARE(w.widgets().turnPanel->pos(), QPoint(44, outerHeight - 250));

        // A second person takes player 2's side; after player 1's move the panel stands
        // on the right strip and shows the dark man.
        w.game().loadSavedGame(test::savedPosition("W:Wb2,c3:Bf6,h6", pkHuman, pkHuman));
        QCOMPARE(w.widgets().turnPanel->x(), 44);
        pointAndClick(*w.widgets().boardGrid, 3, 2);
        pointAndClick(*w.widgets().boardGrid, 4, 3);
        QCOMPARE(w.game().state().currentPlayer, 2);
        QCOMPARE(w.widgets().turnPanel->x(), 862);
        QVERIFY(w.widgets().turnPanel->isVisible());
        QCOMPARE(w.widgets().turnPicture->image(), w.pieces().picture(1));
    }

    // The buttons keep the desktop's look: none of the window's green in their frames.
    void buttonsKeepTheirOwnColours() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        w.setContinueVisible(true);
        for (QPushButton* button :
             {w.widgets().exitButton, w.widgets().newGameButton, w.widgets().loadButton,
              w.widgets().saveButton, w.widgets().continueButton}) {
            const QImage look = button->grab().toImage();
            int green = 0;
            for (int y = 0; y < look.height(); ++y)
                for (int x = 0; x < look.width(); ++x) {
                    const QColor c = look.pixelColor(x, y);
                    green += c.green() > c.red() + 40 && c.green() > c.blue() + 40;
                }
            QVERIFY2(green == 0, qPrintable(button->text()));
        }
    }
};

TOLMIRA_GUI_TEST(MainLayoutTest);
#include "main_layout_test.moc"
