// SPDX-License-Identifier: GPL-3.0-or-later
// The About window and the victory window, alone and at the end of a game.
#include "app/about_window.h"
#include "app/pictures.h"
#include "app/victory_window.h"
#include "gui_support.h"
#include "gui_test_registry.h"

#include <QLabel>
#include <QTest>

Q_DECLARE_METATYPE(tolmira::SavedGame)

using namespace tolmira;
using namespace tolmira::guitest;

namespace {

// Points on the windows' background picture that no label or picture covers.
const QPoint aboutBackground(100, 100);
const QPoint victoryBackground(60, 60);

} // namespace

class SmallWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // The countdown runs from creation; a click on the picture closes the window at once.
    void aboutClosesOnAClick() {
        app::AboutWindow about;
        QVERIFY(about.timer().isActive());
        QCOMPARE(about.timer().interval(), 5000);
        bool wasShown = false;
        QTimer::singleShot(0, &about, [&] {
            wasShown = about.isVisible();
            QCOMPARE(about.versionLabel->text(), QStringLiteral("Version 1.0.0.7"));
            QTest::mouseClick(about.scenePicture, Qt::LeftButton, {}, aboutBackground);
        });
        about.exec();
        QVERIFY(wasShown);
        QVERIFY(!about.isVisible());
        QVERIFY(!about.timer().isActive());
    }

    // Clicks on the emblem and the credit line, which lie over the picture, do nothing.
    void aboutIgnoresClicksOnItsDecorations() {
        app::AboutWindow about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QTest::mouseClick(about.emblemPicture, Qt::LeftButton, {}, QPoint(70, 70));
        QTest::mouseClick(about.creditLabel, Qt::LeftButton, {}, QPoint(100, 8));
        QTest::mouseClick(about.titlePicture, Qt::LeftButton, {}, QPoint(229, 50));
        QVERIFY(about.isVisible());
        QTest::mouseClick(about.scenePicture, Qt::LeftButton, {}, aboutBackground);
        QVERIFY(!about.isVisible());
    }

    // Each showing starts the 15 seconds afresh: a showing closed by the close box leaves
    // no countdown behind to cut the next one short. A click on the picture closes it.
    void victoryTimerAtEachShowing() {
        app::VictoryWindow victory;
        QVERIFY(!victory.timer().isActive());
        const QImage man = app::loadPiecePictures().picture(0);

        bool counting = false;
        QTimer::singleShot(0, &victory, [&] {
            counting = victory.timer().isActive() && victory.timer().interval() == 15000;
            victory.close(); // as the close box does
        });
        victory.showWinner(man);
        QVERIFY(counting);
        QVERIFY(!victory.isVisible());
        QVERIFY(!victory.timer().isActive());
        QCOMPARE(victory.winnerMan->image(), man);

        counting = false;
        QTimer::singleShot(0, &victory, [&] {
            counting = victory.timer().isActive() && victory.timer().interval() == 15000;
            QTest::mouseClick(victory.scenePicture, Qt::LeftButton, {}, victoryBackground);
        });
        victory.showWinner(man);
        QVERIFY(counting);
        QVERIFY(!victory.isVisible());
        QVERIFY(!victory.timer().isActive());
    }

    void gameEndShowsTheWinner_data() {
        QTest::addColumn<SavedGame>("game");
        QTest::addColumn<bool>("personCaptures"); // player 1 takes the last dark man first
        QTest::addColumn<int>("winnerPicture");
        // The game's window is built by the main window when first needed; a test's is
        // handed to it.
        QTest::addColumn<bool>("builtWhenNeeded");
        for (const bool built : {false, true}) {
            const char* how = built ? ", window built when needed" : "";
            QTest::addRow("player 1 has no piece%s", how)
                << test::savedPosition("W:W:Bb6,d6", pkHuman, pkComputer) << false << 1 << built;
            QTest::addRow("player 1 is blocked%s", how)
                << test::savedPosition("W:Wa1:Bb2,c3", pkHuman, pkComputer) << false << 1 << built;
            QTest::addRow("the computer has nothing left%s", how)
                << test::savedPosition("W:Wb2,g1:Bc3", pkHuman, pkComputer) << true << 0 << built;
        }
    }
    // The side with no move loses: the victory window shows the winner's man, and once it
    // is closed a new game starts.
    void gameEndShowsTheWinner() {
        QFETCH(SavedGame, game);
        QFETCH(bool, personCaptures);
        QFETCH(int, winnerPicture);
        QFETCH(bool, builtWhenNeeded);
        TestWindow w;
        QVERIFY(w.showAndWait());
        app::VictoryWindow given;
        if (builtWhenNeeded)
            w.buildVictoryWindowWhenNeeded();
        else
            w.setVictoryWindow(&given);
        QVERIFY(!w.findChild<app::VictoryWindow*>());

        int showings = 0;
        QImage shown;
        QTimer watch;
        connect(&watch, &QTimer::timeout, &w, [&] {
            app::VictoryWindow* victory =
                builtWhenNeeded ? w.findChild<app::VictoryWindow*>() : &given;
            if (!victory || !victory->isVisible())
                return;
            ++showings;
            shown = victory->winnerMan->image();
            QTest::mouseClick(victory->scenePicture, Qt::LeftButton, {}, victoryBackground);
        });
        watch.start(1);

        w.game().loadSavedGame(game);
        if (personCaptures) {
            QCOMPARE(showings, 0);
            pointAndClick(*w.widgets().boardGrid, 2, 1);
            pointAndClick(*w.widgets().boardGrid, 4, 3);
        }
        QCOMPARE(showings, 1);
        QCOMPARE(shown, w.pieces().picture(winnerPicture));
        const GameState& s = w.game().state();
        QCOMPARE(countPieces(s, pcMan1), 12);
        QCOMPARE(countPieces(s, pcMan2), 12);
        QCOMPARE(s.currentPlayer, 1);
        QCOMPARE(w.widgets().statusBar->panelText(1), QStringLiteral("Счёт 0:0"));
    }
};

TOLMIRA_GUI_TEST(SmallWindowsTest);
#include "small_windows_test.moc"
