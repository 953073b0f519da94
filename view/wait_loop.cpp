// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/wait_loop.h"

#include <QEventLoop>

#include <algorithm>

namespace tolmira::view {

WaitLoop::WaitLoop(QObject* parent) : QObject(parent) {
    TimerWait.setSingleShot(true);
    TimerWait.setTimerType(Qt::PreciseTimer);
    connect(&TimerWait, &QTimer::timeout, this, &WaitLoop::onWaitTimer);
}

WaitLoop::~WaitLoop() {
    // Only reachable while waits run if the application tears down from inside one.
    for (QEventLoop* loop : loops_)
        loop->quit();
    for (QEventLoop* loop : conditionLoops_)
        loop->quit();
}

void WaitLoop::waitMs(int ms) {
    if (longestWait_ > 0)
        ms = std::min(ms, longestWait_);
    ms = std::max(ms, 1); // a zero interval would fire at once and never pace anything
    // A running count goes on when the interval is the same and starts again when it
    // differs, so a nested wait decides when the next event comes.
    if (!TimerWait.isActive() || TimerWait.interval() != ms)
        TimerWait.start(ms);
    WaitDone = false;

    QEventLoop loop;
    loops_.push_back(&loop);
    loop.exec();
    loops_.pop_back();
}

void WaitLoop::endAll() {
    onWaitTimer();
    for (QEventLoop* loop : conditionLoops_)
        loop->quit();
}

bool WaitLoop::waitFor(const std::function<bool()>& done) {
    while (!done()) {
        QEventLoop loop;
        conditionLoops_.push_back(&loop);
        const int status = loop.exec();
        conditionLoops_.pop_back();
        // A loop that refuses to run means the application is quitting; spinning here
        // would never let it.
        if (status < 0)
            return done();
    }
    return true;
}

void WaitLoop::wake() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            for (QEventLoop* loop : conditionLoops_)
                loop->quit();
        },
        Qt::QueuedConnection);
}

void WaitLoop::onWaitTimer() {
    TimerWait.stop();
    WaitDone = true;
    // Every running wait ends with this event; the inner ones return first, the outer
    // ones when control unwinds back to their loops.
    for (QEventLoop* loop : loops_)
        loop->quit();
}

} // namespace tolmira::view
