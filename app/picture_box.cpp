#include "app/picture_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace tolmira::app {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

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
    if (image_.isNull())
        return;
    QPainter p(this);
    p.drawImage(imageOrigin(), image_);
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
