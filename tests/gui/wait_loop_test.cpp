// SPDX-License-Identifier: GPL-3.0-or-later
// The wait loop: waits that nest end together, and a wait sleeps instead of spinning.
#include "gui_test_registry.h"
#include "view/wait_loop.h"

#include <QAbstractEventDispatcher>
#include <QTest>

using tolmira::view::WaitLoop;

class WaitLoopTest : public QObject {
    Q_OBJECT

    WaitLoop wait;
    QStringList events;

    // Runs `inner` from the event loop `afterMs` after now.
    void later(int afterMs, const std::function<void()>& inner) {
        QTimer::singleShot(afterMs, Qt::PreciseTimer, this, inner);
    }

private slots:
    void init() { events.clear(); }

    // A short wait started inside a long one: both end at the short one's timer event,
    // the inner returning first.
    void innerWaitEndsTheOuterOne() {
        bool watchdog = false;
        later(10000, [&] { watchdog = true; });
        later(0, [&] {
            events << QString("inner from depth %1").arg(wait.depth());
            wait.waitMs(1);
            events << QString("inner ended at depth %1").arg(wait.depth());
        });
        wait.waitMs(30000);
        events << "outer ended";
        QVERIFY2(!watchdog, "the outer wait ran its own time");
        QCOMPARE(events,
                 QStringList({"inner from depth 1", "inner ended at depth 1", "outer ended"}));
        QVERIFY(wait.waitDone());
        QVERIFY(!wait.timer().isActive());
        QCOMPARE(wait.depth(), 0);
    }

    // An inner wait with another interval starts the count again: the outer wait, though
    // shorter, lasts until the inner one's event.
    void differentIntervalRestartsTheCount() {
        later(0, [&] {
            later(50, [&] { events << "marker"; });
            wait.waitMs(500);
            events << "inner ended";
        });
        wait.waitMs(5);
        events << "outer ended";
        QCOMPARE(events, QStringList({"marker", "inner ended", "outer ended"}));
    }

    // An inner wait with the same interval leaves the running count alone, so both end
    // when the outer wait's time is up.
    void sameIntervalKeepsTheCount() {
        int remaining = -1;
        later(200, [&] {
            later(0, [&] { remaining = wait.timer().remainingTime(); });
            wait.waitMs(400);
            events << "inner ended";
        });
        wait.waitMs(400);
        events << "outer ended";
        QCOMPARE(events, QStringList({"inner ended", "outer ended"}));
        // Started afresh, the count would still have nearly 400 ms to go.
        QVERIFY2(remaining >= 0 && remaining <= 300, qPrintable(QString::number(remaining)));
    }

    // Events go on during a wait, and the wait sleeps between them: a loop that spun
    // would wake the event dispatcher thousands of times in 100 ms.
    void waitsWithoutSpinning() {
        int wakeUps = 0;
        auto* dispatcher = QAbstractEventDispatcher::instance();
        QVERIFY(dispatcher);
        const auto connection =
            connect(dispatcher, &QAbstractEventDispatcher::awake, this, [&] { ++wakeUps; });
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] { ++ticks; });
        tick.start(10);
        wait.waitMs(100);
        disconnect(connection);
        QVERIFY(ticks >= 3);
        QVERIFY2(wakeUps < 100, qPrintable(QString::number(wakeUps)));
    }
};

TOLMIRA_GUI_TEST(WaitLoopTest);
#include "wait_loop_test.moc"
