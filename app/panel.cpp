// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/panel.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace tolmira::app {

namespace {

void drawBevel(QPainter& p, const QRect& r, Panel::Bevel bevel) {
    if (bevel == Panel::Bevel::None)
        return;
    const QColor light(255, 255, 255);
    const QColor dark(128, 128, 128);
    const QColor& topLeft = bevel == Panel::Bevel::Raised ? light : dark;
    const QColor& bottomRight = bevel == Panel::Bevel::Raised ? dark : light;
    p.fillRect(r.left(), r.top(), r.width(), 1, topLeft);
    p.fillRect(r.left(), r.top(), 1, r.height(), topLeft);
    p.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
    p.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
}

// Below this a shrunk text is no longer worth reading.
constexpr int smallestPixelSize = 8;

} // namespace

Panel::Panel(QWidget* parent)
    : QWidget(parent), color_(QApplication::palette().color(QPalette::Button)) {}

void Panel::setBevels(Bevel outer, Bevel inner, int borderWidth) {
    outer_ = outer;
    inner_ = inner;
    borderWidth_ = borderWidth;
    update();
}

void Panel::setColor(QColor color) {
    color_ = color;
    update();
}

QRect Panel::alignRect() const {
    const int inset =
        (outer_ != Bevel::None ? 1 : 0) + borderWidth_ + (inner_ != Bevel::None ? 1 : 0);
    return rect().adjusted(inset, inset, -inset, -inset);
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), color_);
    drawBevel(p, rect(), outer_);
    const int inset = (outer_ != Bevel::None ? 1 : 0) + borderWidth_;
    drawBevel(p, rect().adjusted(inset, inset, -inset, -inset), inner_);
}

bool shrinkFont(QFont& font) {
    if (QFontInfo(font).pixelSize() <= smallestPixelSize)
        return false;
    if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() - 1);
    else
        font.setPointSizeF(font.pointSizeF() - 1);
    return true;
}

void fitLabelInside(QLabel& label, const QRect& inside) {
    QFont font = label.font();
    const auto textWidth = [&] { return QFontMetrics(font).horizontalAdvance(label.text()); };
    const QRect place = label.geometry();
    if (textWidth() <= place.width())
        return;
    if (textWidth() > inside.width()) {
        while (textWidth() > inside.width() && shrinkFont(font)) {
        }
        label.setFont(font);
    }
    const int width = std::min(std::max(textWidth(), place.width()), inside.width());
    const int left = std::clamp(place.left() - (width - place.width()) / 2, inside.left(),
                                inside.right() + 1 - width);
    label.setGeometry(left, place.top(), width, place.height());
}

} // namespace tolmira::app
