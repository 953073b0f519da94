// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/clock_face.h"

#include <QPainter>

#include <algorithm>

namespace tolmira::app {

using std::chrono::milliseconds;

namespace {

constexpr milliseconds tenthsBelow{10000};

} // namespace

QString clockFaceText(milliseconds left) {
    const long long ms = std::max<long long>(left.count(), 0);
    const long long whole = ms / 1000;
    const QString text =
        QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
    if (left >= tenthsBelow)
        return text;
    return text + QLatin1Char('.') + QString::number(ms % 1000 / 100);
}

milliseconds untilFaceChanges(milliseconds left) {
    if (left <= milliseconds(0))
        return milliseconds(0);
    const long long step = left >= tenthsBelow ? 1000 : 100;
    // The face shows the step `left` lies in; it changes one millisecond below its start.
    return milliseconds(left.count() % step + 1);
}

ClockFace::ClockFace(QWidget* parent) : QWidget(parent) {
    resize(faceSize);
    QFont f(QStringLiteral("Arial Cyr"));
    f.setPixelSize(24);
    f.setBold(true);
    setFont(f);
    // Nothing behind it shows through: a repaint of the face repaints the face alone.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClockFace::showTime(milliseconds left, bool running) {
    const QString text = clockFaceText(left);
    const bool isShort = left < tenthsBelow;
    if (text == text_ && running == running_ && isShort == short_)
        return;
    text_ = text;
    running_ = running;
    short_ = isShort;
    setAccessibleName(text_);
    update();
}

void ClockFace::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    // The running clock stands out in white, a standing one in the turn panel's grey.
    p.fillRect(r, running_ ? QColor(255, 255, 255) : QColor(192, 192, 192));
    p.setPen(QColor(128, 128, 128));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(QColor(255, 255, 255));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(short_ && running_ ? QColor(192, 0, 0) : QColor(0, 0, 0));
    // Hours of minutes ("10080:00") shrink to fit rather than lose their ends.
    const int room = r.width() - 8;
    const int wide = fontMetrics().horizontalAdvance(text_);
    if (wide > room) {
        QFont smaller = font();
        smaller.setPixelSize(std::max(8, font().pixelSize() * room / wide));
        p.setFont(smaller);
    }
    p.drawText(r, Qt::AlignCenter, text_);
}

} // namespace tolmira::app
