// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's clocks: «Время:» in its menu, the two clocks beside the pictures and
// the timer that wakes them while one runs.
#include "app/clock_face.h"
#include "app/main_window.h"
#include "app/picture_box.h"
#include "app/settings.h"
#include "app/time_control_dialog.h"

#include <QActionGroup>
#include <QMenu>
#include <QTimer>

#include <algorithm>

namespace tolmira::app {

using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

namespace {

struct Preset {
    const char* name;
    TimeControl control;
};

// The controls of club and online play, the quickest first.
const Preset presets[] = {
    {QT_TRANSLATE_NOOP("tolmira::app::MainWindow", "3 мин + 2 с"), {minutes(3), seconds(2), 0}},
    {QT_TRANSLATE_NOOP("tolmira::app::MainWindow", "5 мин"), {minutes(5), {}, 0}},
    {QT_TRANSLATE_NOOP("tolmira::app::MainWindow", "10 мин + 5 с"), {minutes(10), seconds(5), 0}},
    {QT_TRANSLATE_NOOP("tolmira::app::MainWindow", "15 мин + 10 с"), {minutes(15), seconds(10), 0}},
    {QT_TRANSLATE_NOOP("tolmira::app::MainWindow", "30 мин"), {minutes(30), {}, 0}},
};

bool isPreset(const std::optional<TimeControl>& control) {
    return std::any_of(std::begin(presets), std::end(presets),
                       [&](const Preset& p) { return control == p.control; });
}

} // namespace

void MainWindow::addTimeMenu(QMenu& menu) {
    QMenu* time = menu.addMenu(tr("Время:"));
    auto* group = new QActionGroup(time);
    const std::optional<TimeControl> chosen = session_.chosenTimeControl();
    // Each command runs once the menu has closed, as the window's others do.
    const auto choose = [this](std::optional<TimeControl> control) {
        return [this, control] {
            QTimer::singleShot(0, this, [this, control] { chooseTimeControl(control); });
        };
    };
    const auto add = [&](const QString& name, const std::optional<TimeControl>& control) {
        QAction* a = time->addAction(name, this, choose(control));
        a->setCheckable(true);
        a->setChecked(chosen == control);
        group->addAction(a);
    };
    add(tr("Без часов"), std::nullopt);
    for (const Preset& p : presets)
        add(tr(p.name), p.control);
    QAction* own = time->addAction(tr("Своё…"), this, [this] {
        QTimer::singleShot(0, this, [this] { chooseOwnTimeControl(); });
    });
    own->setCheckable(true);
    own->setChecked(chosen && !isPreset(chosen));
    group->addAction(own);
    for (QAction* a : group->actions())
        a->setEnabled(!editing());
    if (session_.clock().control() != chosen) {
        time->addSeparator();
        time->addAction(tr("Часы действуют со следующей новой игры"))->setEnabled(false);
    }
}

void MainWindow::chooseTimeControl(const std::optional<TimeControl>& control) {
    if (boxOpen() || editing())
        return;
    session_.chooseTimeControl(control);
    if (settings_)
        settings_->setTimeControl(control);
    session_.startChosenClock();
}

void MainWindow::chooseOwnTimeControl() {
    if (boxOpen() || editing())
        return;
    std::optional<TimeControl> control;
    {
        const OpenBox open(*this);
        TimeControlDialog dialog(session_.chosenTimeControl(), this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        control = dialog.control();
    }
    if (control)
        chooseTimeControl(control);
}

ClockFace* MainWindow::clockFace(int player) const {
    return player == 1 || player == 2 ? clockFaces_[std::size_t(player - 1)] : nullptr;
}

bool MainWindow::clocksShown() const {
    return clockFaces_[0] && !clockFaces_[0]->isHidden();
}

void MainWindow::clockChanged() {
    const GameClock& clock = session_.clock();
    // No clock costs nothing: its faces and timer come with the first game on the clock.
    if (clock.on() && !clockFaces_[0]) {
        for (ClockFace*& face : clockFaces_) {
            face = new ClockFace(this);
            face->hide();
        }
        clockTimer_ = new QTimer(this);
        clockTimer_->setSingleShot(true);
        clockTimer_->setTimerType(Qt::PreciseTimer);
        connect(clockTimer_, &QTimer::timeout, this, &MainWindow::clockTimeout);
        // Each of a clock's last ten seconds ticks, when sounds are on.
        connect(this, &MainWindow::clockSecondTicked, this, [this] { sounds_.clockTick(); });
    }
    if (!clockFaces_[0])
        return;
    if (clocksShown() != clock.on()) {
        for (ClockFace* face : clockFaces_)
            face->setVisible(clock.on());
        // The move list under player 2's picture makes room for its clock, or takes it back.
        if (!layout_.study)
            layout_ = settledLayout();
        placeMoveList();
    }
    if (clock.running() == 0)
        tickedSecond_ = {-1, -1, -1};
    showClockTimes();
}

void MainWindow::clockTimeout() {
    // The victory window it shows runs until it closes; the game after it set the clocks.
    if (session_.checkFlag())
        return;
    showClockTimes();
}

void MainWindow::showClockTimes() {
    const GameClock& clock = session_.clock();
    const ClockTimes times = clock.times();
    for (int player : {1, 2})
        clockFace(player)->showTime(times.of(player), clock.running() == player);
    const int running = clock.running();
    if (running == 0 || session_.flagDue()) {
        // A flag that fell as its move ended waits for the window's next turn of events.
        if (session_.flagDue())
            clockTimer_->start(0);
        else
            clockTimer_->stop();
        return;
    }
    const milliseconds left = times.of(running);
    if (left < seconds(10)) {
        const int second = int(left.count() / 1000);
        if (second != tickedSecond_[std::size_t(running)]) {
            tickedSecond_[std::size_t(running)] = second;
            emit clockSecondTicked(running, second);
        }
    }
    clockTimer_->start(untilFaceChanges(left));
}

void MainWindow::placeClocks() {
    if (!clockFaces_[0])
        return;
    // Both at one height under the taller picture, each centred under its own.
    const int top =
        std::max(player1Picture->geometry().bottom(), player2Picture->geometry().bottom()) + 5;
    for (int player : {1, 2}) {
        const PictureBox* picture = player == 1 ? player1Picture : player2Picture;
        ClockFace* face = clockFace(player);
        face->move(picture->geometry().center().x() - face->width() / 2 + 1, top);
        face->raise();
    }
}

} // namespace tolmira::app
