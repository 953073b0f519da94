// SPDX-License-Identifier: GPL-3.0-or-later
// The clocks in the window: none and no timer without a clock, each side's clock beside its
// picture running for the side to move, the seconds under ten told, the victory on time in
// both languages, and the choice remembered.
#include "app/clock_face.h"
#include "app/language.h"
#include "app/settings.h"
#include "app/victory_window.h"
#include "gui_support.h"
#include "gui_test_registry.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <utility>
#include <vector>

using namespace tolmira;
using namespace tolmira::guitest;
using std::chrono::milliseconds;
using std::chrono::seconds;

namespace {

// The window's clocks on a time the test moves by hand.
struct HandMovedTime {
    milliseconds now{5000};
    TimeSource source() {
        return [this] { return now; };
    }
};

// Its tenths stay clear of the moments a face changes, where the timer of a time that
// stands still would wake at once again and again.
const TimeControl twelveSeconds{milliseconds(12300), {}, 0};

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Counts the victories on time instead of showing them.
class TimeUpWindow : public TestWindow {
public:
    void showVictoryOnTime(int winnerPicture) override { winners.push_back(winnerPicture); }
    std::vector<int> winners;
};

} // namespace

class ClockWindowTest : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { app::installLanguage(*qApp, app::Language::Russian); }

    void faceTexts() {
        QCOMPARE(app::clockFaceText(milliseconds(298999)), QStringLiteral("4:58"));
        QCOMPARE(app::clockFaceText(milliseconds(5400000)), QStringLiteral("90:00"));
        QCOMPARE(app::clockFaceText(milliseconds(10000)), QStringLiteral("0:10"));
        QCOMPARE(app::clockFaceText(milliseconds(9999)), QStringLiteral("0:09.9"));
        QCOMPARE(app::clockFaceText(milliseconds(-20)), QStringLiteral("0:00.0"));
        // The wait ends as the face changes: a second above ten seconds, a tenth below.
        QCOMPARE(app::untilFaceChanges(milliseconds(12000)), milliseconds(1));
        QCOMPARE(app::untilFaceChanges(milliseconds(11999)), milliseconds(1000));
        QCOMPARE(app::untilFaceChanges(milliseconds(10500)), milliseconds(501));
        QCOMPARE(app::untilFaceChanges(milliseconds(9950)), milliseconds(51));
        QCOMPARE(app::untilFaceChanges(milliseconds(0)), milliseconds(0));
    }

    // Without a clock the window has no clock and nothing that wakes it.
    void noClockNoCost() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        pointAndClick(*w.widgets().boardGrid, 3, 2);
        pointAndClick(*w.widgets().boardGrid, 4, 3);
        QTRY_COMPARE(w.session().record().record().size(), std::size_t(2));
        QVERIFY(!w.clockFace(1));
        QVERIFY(!w.clockTimer());
        QVERIFY(!QByteArray::fromStdString(w.gamePdn()).contains("Clock"));
    }

    void clocksRunForTheSideToMove() {
        HandMovedTime time;
        TestWindow w;
        w.session().setTimeSource(time.source());
        QVERIFY(w.showAndWait());
        std::vector<std::pair<int, int>> ticks;
        connect(&w, &app::MainWindow::clockSecondTicked,
                [&](int player, int second) { ticks.emplace_back(player, second); });
        w.chooseTimeControl(twelveSeconds);
        app::ClockFace* white = w.clockFace(1);
        app::ClockFace* black = w.clockFace(2);
        QVERIFY(white && black);
        QVERIFY(white->isVisible() && black->isVisible());
        QCOMPARE(white->text(), QStringLiteral("0:12"));
        QVERIFY(white->running() && !black->running());
        // Beside their pictures, clear of the move list below.
        const auto& ui = w.widgets();
        QVERIFY(white->geometry().top() > ui.player1Picture->geometry().bottom());
        QVERIFY(!white->geometry().intersects(ui.turnPanel->geometry()));
        QVERIFY(black->geometry().top() > ui.player2Picture->geometry().bottom());
        QVERIFY(black->geometry().bottom() < ui.moveList->geometry().top());

        // A running clock repaints itself alone.
        PaintCounter others;
        for (QWidget* widget : std::initializer_list<QWidget*>{
                 ui.boardGrid, ui.player1Picture, ui.player2Picture, ui.turnPanel, black})
            widget->installEventFilter(&others);
        QTest::qWait(50);
        others.paints = 0;
        time.now += milliseconds(2550);
        QTRY_COMPARE(white->text(), QStringLiteral("0:09.7"));
        QTest::qWait(150);
        QCOMPARE(others.paints, 0);
        time.now += seconds(1);
        QTRY_COMPARE(white->text(), QStringLiteral("0:08.7"));
        QCOMPARE(ticks, (std::vector<std::pair<int, int>>{{1, 9}, {1, 8}}));
        QCOMPARE(black->text(), QStringLiteral("0:12"));

        // White's move hands the clock to Black, the computer, whose reply hands it back.
        pointAndClick(*ui.boardGrid, 3, 2);
        pointAndClick(*ui.boardGrid, 4, 3);
        QTRY_COMPARE(w.session().record().record().size(), std::size_t(2));
        QTRY_VERIFY(white->running() && !black->running());
        QCOMPARE(white->text(), QStringLiteral("0:08.7"));
        QCOMPARE(black->text(), QStringLiteral("0:12"));
        const QByteArray pdn = QByteArray::fromStdString(w.gamePdn());
        QVERIFY2(pdn.contains("{[%clock w0:00:08.7 b0:00:12]}"), pdn.constData());
    }

    void flagShowsTheVictoryOnTime_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("reason");
        QTest::newRow("ru") << int(app::Language::Russian) << QStringLiteral("Время истекло");
        QTest::newRow("en") << int(app::Language::English) << QStringLiteral("Time is up");
    }
    void flagShowsTheVictoryOnTime() {
        QFETCH(int, language);
        QFETCH(QString, reason);
        QVERIFY(app::installLanguage(*qApp, app::Language(language)));
        HandMovedTime time;
        TestWindow w;
        w.session().setTimeSource(time.source());
        app::VictoryWindow victory(&w);
        w.setVictoryWindow(&victory);
        QVERIFY(w.showAndWait());
        // Two persons: the clock of White, to move, runs out.
        w.session().newGame(pkHuman, pkHuman);
        w.chooseTimeControl(twelveSeconds);
        QString shownReason;
        bool manShown = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            if (!victory.isVisible())
                return;
            shownReason = victory.reasonLabel->isVisible() ? victory.reasonLabel->text() : "";
            manShown = victory.winnerMan->isVisible();
            victory.close();
        });
        watch.start(5);
        time.now += twelveSeconds.base;
        QTRY_COMPARE(shownReason, reason);
        QVERIFY(manShown);
        QVERIFY(!victory.reasonLabel->geometry().intersects(victory.winnerMan->geometry()));
        QVERIFY(victory.rect().contains(victory.reasonLabel->geometry()));
        // A new game follows on full clocks.
        QTRY_COMPARE(w.clockFace(1)->text(), QStringLiteral("0:12"));
        QVERIFY(w.clockFace(1)->running());
        QVERIFY(w.session().hasLastGame());
    }

    // Between two computer sides Esc stops play and the clocks with it; Continue starts
    // them again.
    void pauseStandsTheClocks() {
        HandMovedTime time;
        TestWindow w;
        w.session().setTimeSource(time.source());
        QVERIFY(w.showAndWait());
        w.session().chooseTimeControl(TimeControl{seconds(600), {}, 0});
        int runningInPlay = -1;
        const auto escapeInNextPause = [&] {
            w.duringComputerPause = [&] {
                runningInPlay = w.session().clock().running();
                QTest::keyClick(&w, Qt::Key_Escape);
            };
        };
        escapeInNextPause();
        w.session().newGame(pkComputer, pkComputer);
        QTRY_VERIFY(w.game().playStopped());
        QCOMPARE(runningInPlay, 1);
        QCOMPARE(w.session().clock().running(), 0);
        time.now += seconds(100);
        runningInPlay = -1;
        escapeInNextPause();
        QTest::mouseClick(w.widgets().continueButton, Qt::LeftButton);
        QTRY_VERIFY(w.game().playStopped());
        QVERIFY(runningInPlay > 0);
        QCOMPARE(w.session().clock().times(), (ClockTimes{seconds(600), seconds(600)}));
    }

    // A flag that falls while the computer is about to move ends the game there: the
    // computer's move gives up and the new game starts on full clocks.
    void flagDuringTheComputersMove() {
        HandMovedTime time;
        TimeUpWindow w;
        w.session().setTimeSource(time.source());
        QVERIFY(w.showAndWait());
        w.chooseTimeControl(twelveSeconds);
        bool fell = false;
        w.duringComputerPause = [&] {
            time.now += twelveSeconds.base;
            fell = w.session().checkFlag();
        };
        pointAndClick(*w.widgets().boardGrid, 3, 2);
        pointAndClick(*w.widgets().boardGrid, 4, 3);
        QTRY_VERIFY(fell);
        QCOMPARE(w.winners, std::vector<int>{0});
        QTRY_VERIFY(!w.game().moveInProgress());
        QCOMPARE(w.session().record().record().size(), std::size_t(0));
        QCOMPARE(w.session().clock().times(), (ClockTimes{twelveSeconds.base, twelveSeconds.base}));
        QCOMPARE(w.session().clock().running(), 1);
        QTest::qWait(20);
        // Nothing of the old game's move comes after.
        QCOMPARE(w.session().record().record().size(), std::size_t(0));
    }

    // The clocks stand while the position editor is open.
    void editorHoldsTheClocks() {
        HandMovedTime time;
        TestWindow w;
        w.session().setTimeSource(time.source());
        QVERIFY(w.showAndWait());
        w.chooseTimeControl(twelveSeconds);
        w.editPosition();
        QVERIFY(w.editing());
        QCOMPARE(w.session().clock().running(), 0);
        time.now += seconds(30);
        w.leaveEditor();
        QCOMPARE(w.session().clock().running(), 1);
        QCOMPARE(w.session().clock().left(1), twelveSeconds.base);
    }

    // The choice is kept for the next run, whose first game is on the clock.
    void choiceRemembered() {
        QTemporaryDir dir;
        const QString file = dir.filePath("tolmira.conf");
        const TimeControl blitz{seconds(180), seconds(2), 0};
        {
            app::Settings settings(file);
            TestWindow w;
            w.useSettings(&settings);
            QVERIFY(!w.clockFace(1));
            w.chooseTimeControl(blitz);
            QCOMPARE(w.clockFace(1)->text(), QStringLiteral("3:00"));
        }
        app::Settings settings(file);
        QCOMPARE(settings.timeControl(), std::optional(blitz));
        TestWindow w;
        w.useSettings(&settings);
        QVERIFY(w.session().clock().on());
        QCOMPARE(w.clockFace(2)->text(), QStringLiteral("3:00"));
        w.chooseTimeControl(std::nullopt);
        QVERIFY(!w.clockFace(1)->isVisible());
        QCOMPARE(app::Settings(file).timeControl(), std::nullopt);
    }

    // A stored value that is no time control counts as none.
    void oddStoredClockIgnored() {
        QTemporaryDir dir;
        const QString file = dir.filePath("tolmira.conf");
        writeFile(file, "[General]\nclock=5 min\n");
        app::Settings settings(file);
        QCOMPARE(settings.timeControl(), std::nullopt);
        TestWindow w;
        w.useSettings(&settings);
        QVERIFY(!w.session().clock().on());
        QVERIFY(!w.clockFace(1));
    }
};

TOLMIRA_GUI_TEST(ClockWindowTest);
#include "clock_window_test.moc"
