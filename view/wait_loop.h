// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

class QEventLoop;

namespace tolmira::view {

// Waits a number of milliseconds while window events go on, blocking until an event
// arrives instead of spinning. Waits nest (a handler that runs inside a wait may wait
// again); the first timer event after the innermost wait began ends every wait that is
// running, each returning as control comes back to it.
class WaitLoop : public QObject {
    Q_OBJECT
public:
    explicit WaitLoop(QObject* parent = nullptr);
    ~WaitLoop() override;

    void waitMs(int ms);
    // Ends every running wait now, as their timer would.
    void endAll();

    // Runs window events until `done` holds, asking it again at every wake() and endAll().
    // False when the event loops are ending (the program quits) before it holds.
    bool waitFor(const std::function<bool()>& done);
    // Lets every waitFor ask again; safe to call from any thread.
    void wake();

    // Set by the timer for the current wait.
    bool waitDone() const { return WaitDone; }
    // How many waits are running, the outermost first.
    int depth() const { return int(loops_.size()); }
    const QTimer& timer() const { return TimerWait; }

    // Caps every wait at `ms` (0: no cap). Lets tests run the computer's pause quickly.
    void setLongestWait(int ms) { longestWait_ = ms; }

private:
    void onWaitTimer();

    QTimer TimerWait;
    bool WaitDone = false;
    std::vector<QEventLoop*> loops_;
    std::vector<QEventLoop*> conditionLoops_;
    int longestWait_ = 0;
};

} // namespace tolmira::view
