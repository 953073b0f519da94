// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on a 1920×1080 screen with twice as many pixels per point: 960×540 points
// leave the move list little height, which it shares with the turn panel, and the study
// tools a column beside a smaller board.
#include "app/main_layout.h"
#include "gui_support.h"
#include "gui_test_registry.h"
#include "study_checks.h"

#include <QApplication>
#include <QTest>

using namespace tolmira;
using namespace tolmira::guitest;

class ScaledWindowTest : public QObject {
    Q_OBJECT

private slots:
    void screenHasTwicePixels() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

    // The list reaches down to the button bar while the turn panel stands on player 1's
    // side, and stops above the panel while it stands on player 2's.
    void moveListTakesThePanelsPlaceWhileItIsAway() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        const QMargins frame = app::designFrame;
        w.setFixedSize(960 - frame.left() - frame.right(), 540 - frame.top() - frame.bottom());
        QCoreApplication::processEvents();
        const app::MoveListPanel& list = *w.widgets().moveList;
        QVERIFY(loadKingsToAndFro(w, 40));
        QCoreApplication::processEvents();
        QVERIFY(list.isVisible());
        QVERIFY2(moveListFault(list, 12).isEmpty(), qPrintable(moveListFault(list, 12)));
        QCOMPARE(list.geometry().bottom() + 1 + 8, w.widgets().buttonBar->y());

        // Moves on the board's left side, which lies on the offscreen screen's 400 points.
        pointAndClick(*w.widgets().boardGrid, 1, 0);
        pointAndClick(*w.widgets().boardGrid, 2, 1);
        QCOMPARE(w.game().state().currentPlayer, 2);
        QCoreApplication::processEvents();
        QVERIFY(w.widgets().turnPanel->x() > w.widgets().boardGrid->geometry().right());
        QVERIFY(!list.geometry().intersects(w.widgets().turnPanel->geometry()));
        QVERIFY(list.isVisible());
        QVERIFY2(moveListFault(list, 2).isEmpty(), qPrintable(moveListFault(list, 2)));

        pointAndClick(*w.widgets().boardGrid, 1, 6);
        pointAndClick(*w.widgets().boardGrid, 2, 7);
        QCOMPARE(w.game().state().currentPlayer, 1);
        QCoreApplication::processEvents();
        QVERIFY2(moveListFault(list, 12).isEmpty(), qPrintable(moveListFault(list, 12)));
    }

    // The analysis, the review's graph and the list stand together beside a smaller
    // board, and so do the analysis and the editor.
    void studyToolsStandTogether() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        const QMargins frame = app::designFrame;
        w.setFixedSize(960 - frame.left() - frame.right(), 540 - frame.top() - frame.bottom());
        QCoreApplication::processEvents();
        QVERIFY(loadKingsToAndFro(w, 20));
        QTest::keyClick(w.widgets().boardGrid, Qt::Key_F2);
        QVERIFY(w.reviewCurrentGame(2000));
        QCoreApplication::processEvents();
        QVERIFY(w.analysisPanel()->isVisible());
        QVERIFY(w.reviewGraph()->isVisible());
        QVERIFY(w.widgets().moveList->isVisible());
        QVERIFY2(shownToolsFault(w).isEmpty(), qPrintable(shownToolsFault(w)));
        QTest::keyClick(w.widgets().boardGrid, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(w.analysisPanel()->isVisible());
        QVERIFY(w.positionEditor()->isVisible());
        QVERIFY2(shownToolsFault(w).isEmpty(), qPrintable(shownToolsFault(w)));
        QVERIFY(w.errors.isEmpty());
    }
};

namespace {

// The screen's pixel ratio is set before the application starts.
int runScaledWindowTest(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    ScaledWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

const bool scaledWindowRegistered =
    tolmira::guitest::registerTest("ScaledWindowTest", &runScaledWindowTest);

} // namespace

#include "scaled_window_test.moc"
