// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/review_graph.h"

#include "engine/analysis.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tolmira::app {

namespace {

constexpr int edge = 4;
// Five men either way fill the height; a forced end goes to the edge.
constexpr int fullScale = 500;

} // namespace

ReviewGraph::ReviewGraph(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(tr("График оценки"));
    setToolTip(tr("Оценка после каждого хода; щелчок показывает позицию"));
}

void ReviewGraph::setPoints(std::vector<Point> points) {
    points_ = std::move(points);
    update();
}

void ReviewGraph::setShownMoves(int moves) {
    if (moves != shownMoves_) {
        shownMoves_ = moves;
        update();
    }
}

int ReviewGraph::xOf(std::size_t point) const {
    const int span = width() - 2 * edge;
    return points_.size() < 2
               ? width() / 2
               : edge + int(std::lround(double(span) * double(point) / double(points_.size() - 1)));
}

int ReviewGraph::yOf(int score) const {
    const int clamped = std::clamp(score, -fullScale, fullScale);
    const int half = (height() - 2 * edge) / 2;
    return height() / 2 - clamped * half / fullScale;
}

int ReviewGraph::pointAt(int x) const {
    if (points_.empty())
        return -1;
    std::size_t best = 0;
    for (std::size_t i = 1; i < points_.size(); ++i)
        if (std::abs(xOf(i) - x) < std::abs(xOf(best) - x))
            best = i;
    return int(best);
}

void ReviewGraph::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(rect(), QColor(250, 250, 245));
    p.setPen(QColor(160, 160, 160));
    p.drawLine(edge, height() / 2, width() - edge, height() / 2);
    if (points_.empty())
        return;
    // White's advantage filled light above the middle, Black's dark below.
    QPainterPath area;
    area.moveTo(xOf(0), height() / 2);
    for (std::size_t i = 0; i < points_.size(); ++i)
        area.lineTo(xOf(i), yOf(points_[i].score));
    area.lineTo(xOf(points_.size() - 1), height() / 2);
    area.closeSubpath();
    p.fillPath(area, QColor(120, 120, 120, 90));
    p.setPen(QPen(QColor(30, 30, 30), 1.5));
    for (std::size_t i = 1; i < points_.size(); ++i)
        p.drawLine(xOf(i - 1), yOf(points_[i - 1].score), xOf(i), yOf(points_[i].score));
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (points_[i].moves == shownMoves_) {
            p.setPen(QPen(QColor(220, 120, 0), 2));
            p.drawLine(xOf(i), edge, xOf(i), height() - edge);
        }
}

void ReviewGraph::mousePressEvent(QMouseEvent* event) {
    const int point = pointAt(int(event->position().x()));
    if (point >= 0)
        emit positionRequested(points_[std::size_t(point)].moves);
}

} // namespace tolmira::app
