// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/picture_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace tolmira::app {

namespace {

constexpr int spinSteps = 12;

} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    // The first turn comes a moment after the start, so a short think shows nothing.
    spin_.setInterval(90);
    connect(&spin_, &QTimer::timeout, this, [this] {
        spinStep_ = (spinStep_ + 1) % spinSteps;
        update();
    });
}

void PictureBox::setKeyboardClickable(bool clickable) {
    setFocusPolicy(clickable ? Qt::TabFocus : Qt::NoFocus);
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit clicked();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// The frame shows only while the picture has the keyboard.
void PictureBox::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void PictureBox::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void PictureBox::setThinking(bool thinking) {
    if (thinking == spin_.isActive())
        return;
    spinStep_ = -1;
    if (thinking)
        spin_.start();
    else
        spin_.stop();
    update();
}

void PictureBox::setImage(const QImage& image) {
    image_ = image;
    update();
}

void PictureBox::setCentred(bool centred) {
    centred_ = centred;
    update();
}

QPoint PictureBox::imageOrigin() const {
    if (!centred_)
        return {0, 0};
    // A picture larger than the box loses equal parts on both sides. A picture made for a
    // screen of pixel ratio 2 covers half as many of the box's points as it has pixels.
    const QSize shown = image_.deviceIndependentSize().toSize();
    return {(width() - shown.width()) / 2, (height() - shown.height()) / 2};
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!image_.isNull())
        p.drawImage(imageOrigin(), image_);
    if (hasFocus()) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (!spin_.isActive() || spinStep_ < 0)
        return;
    // In the picture's top right corner, where the pictures leave the background free.
    const QSize shown = image_.deviceIndependentSize().toSize();
    const int size = std::max(12, std::min(width(), height()) / 7);
    const QPoint corner =
        image_.isNull() ? QPoint(width(), 0) : imageOrigin() + QPoint(shown.width(), 0);
    const QRectF ring(std::min(corner.x(), width()) - size - 3, std::max(corner.y(), 0) + 3, size,
                      size);
    p.setRenderHint(QPainter::Antialiasing);
    QPen back(QColor(255, 255, 255, 160), size / 5.0);
    p.setPen(back);
    p.drawEllipse(ring);
    QPen arc(QColor(32, 32, 32), size / 5.0, Qt::SolidLine, Qt::RoundCap);
    p.setPen(arc);
    // Angles in sixteenths of a degree, turning clockwise.
    p.drawArc(ring, -spinStep_ * (360 / spinSteps) * 16, 100 * 16);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        emit clicked();
}

} // namespace tolmira::app
