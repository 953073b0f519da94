// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

#include <chrono>

namespace tolmira::app {

// How a clock shows a side's time: minutes and seconds ("4:58", "90:00"), with tenths
// under ten seconds ("0:09.3"); the time is cut, never rounded up, so that it shows
// "0:00.0" only once it has run out.
QString clockFaceText(std::chrono::milliseconds left);

// The time to wait from `left` until clockFaceText shows something else.
std::chrono::milliseconds untilFaceChanges(std::chrono::milliseconds left);

// One side's clock beside its picture: its time, and whether it runs.
class ClockFace : public QWidget {
    Q_OBJECT
public:
    explicit ClockFace(QWidget* parent = nullptr);

    static constexpr QSize faceSize{113, 34};

    // Repaints only when what it shows changes.
    void showTime(std::chrono::milliseconds left, bool running);
    const QString& text() const { return text_; }
    bool running() const { return running_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    bool running_ = false;
    bool short_ = false; // under ten seconds
};

} // namespace tolmira::app
