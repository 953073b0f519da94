// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/review_graph.h"

#include "engine/analysis.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolmira::app {

namespace {

constexpr int edge = 4;
// Five men either way fill the height; a forced end goes to the edge.
constexpr int fullScale = 500;
constexpr int tick = 3;

QString menText(int men) {
    return men > 0 ? QStringLiteral("+%1").arg(men) : QString::number(men);
}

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

void ReviewGraph::setFirstSide(int side) {
    firstSide_ = side == 2 ? 2 : 1;
    update();
}

void ReviewGraph::setShownMoves(int moves) {
    if (moves != shownMoves_) {
        shownMoves_ = moves;
        update();
    }
}

// The labels a step smaller than the window's text, as a chart's are.
QFont ReviewGraph::labelFont() const {
    QFont f = font();
    if (f.pixelSize() > 0)
        f.setPixelSize(std::max(f.pixelSize() - 2, 9));
    else
        f.setPointSizeF(std::max(f.pointSizeF() - 1.5, 7.0));
    return f;
}

QRect ReviewGraph::plotArea() const {
    const QFontMetrics metrics(labelFont());
    const int left =
        std::max(metrics.horizontalAdvance(menText(5)), metrics.horizontalAdvance(menText(-5))) +
        tick + 3;
    const int top = metrics.height() / 2 + 1;
    const int bottom = tick + metrics.height() + 1;
    // Room for half of a move number centred on the last point.
    const int right = std::max(edge, metrics.horizontalAdvance(QStringLiteral("000")) / 2 + 1);
    return {left, top, std::max(width() - left - right, 1), std::max(height() - top - bottom, 2)};
}

int ReviewGraph::xOf(std::size_t point) const {
    const QRect plot = plotArea();
    return points_.size() < 2
               ? plot.center().x()
               : plot.left() + int(std::lround(double(plot.width() - 1) * double(point) /
                                               double(points_.size() - 1)));
}

int ReviewGraph::yOf(int score) const {
    const QRect plot = plotArea();
    const int clamped = std::clamp(score, -fullScale, fullScale);
    const int half = (plot.height() - 1) / 2;
    return plot.top() + half - clamped * half / fullScale;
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

// A light line at every man, and the men named at the middle and the edges, or at every
// man where the height leaves room for each name.
void ReviewGraph::paintScale(QPainter& p, const QRect& plot) const {
    const QFontMetrics metrics(labelFont());
    const int perMan = yOf(0) - yOf(100);
    const int named = perMan >= metrics.height() + 1 ? 1 : 5;
    for (int men = -5; men <= 5; ++men) {
        const int y = yOf(men * 100);
        if (men != 0 && perMan >= 4) {
            p.setPen(QColor(228, 228, 220));
            p.drawLine(plot.left() + 1, y, plot.right(), y);
        }
        if (men % named != 0)
            continue;
        p.setPen(QColor(120, 120, 120));
        p.drawLine(plot.left() - tick, y, plot.left(), y);
        p.setPen(QColor(60, 60, 60));
        const QRect label(0, y - metrics.height() / 2, plot.left() - tick - 2, metrics.height());
        p.drawText(label, Qt::AlignRight | Qt::AlignVCenter, menText(men));
    }
    p.setPen(QColor(160, 160, 160));
    p.drawLine(plot.left(), yOf(0), plot.right(), yOf(0));
}

// Move n is numbered where it begins, at steps of 1, 2, 5, 10… that keep the numbers apart.
void ReviewGraph::paintMoveNumbers(QPainter& p, const QRect& plot) const {
    if (points_.size() < 2)
        return;
    const QFontMetrics metrics(labelFont());
    const int secondFirst = firstSide_ == 2 ? 1 : 0;
    const int lastMove = (points_.back().moves + secondFirst) / 2 + 1;
    const int room = metrics.horizontalAdvance(QString::number(lastMove)) + 6;
    const double perMove = 2.0 * double(plot.width() - 1) / double(points_.size() - 1);
    int step = 1;
    for (const int s : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}) {
        step = s;
        if (double(s) * perMove >= room)
            break;
    }
    int lastRight = std::numeric_limits<int>::min();
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const int plies = points_[i].moves + secondFirst;
        const int move = plies / 2 + 1;
        if (plies % 2 != 0 || (move % step != 0 && !(move == 1 && step > 2)))
            continue;
        const int x = xOf(i);
        const QString text = QString::number(move);
        const int textWidth = metrics.horizontalAdvance(text);
        if (x - textWidth / 2 < lastRight + 4)
            continue;
        p.setPen(QColor(120, 120, 120));
        p.drawLine(x, plot.bottom(), x, plot.bottom() + tick);
        p.setPen(QColor(60, 60, 60));
        p.drawText(
            QRect(x - textWidth / 2 - 2, plot.bottom() + tick + 1, textWidth + 4, metrics.height()),
            Qt::AlignCenter, text);
        lastRight = x + textWidth / 2;
    }
}

void ReviewGraph::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter p(this);
    p.fillRect(rect(), QColor(250, 250, 245));
    const QRect plot = plotArea();
    p.setFont(labelFont());
    paintScale(p, plot);
    paintMoveNumbers(p, plot);
    p.setPen(QColor(120, 120, 120));
    p.drawLine(plot.left(), plot.top(), plot.left(), plot.bottom());
    p.drawLine(plot.left(), plot.bottom(), plot.right(), plot.bottom());
    if (points_.empty())
        return;
    p.setRenderHint(QPainter::Antialiasing, true);
    // White's advantage filled light above the middle, Black's dark below.
    QPainterPath area;
    area.moveTo(xOf(0), yOf(0));
    for (std::size_t i = 0; i < points_.size(); ++i)
        area.lineTo(xOf(i), yOf(points_[i].score));
    area.lineTo(xOf(points_.size() - 1), yOf(0));
    area.closeSubpath();
    p.fillPath(area, QColor(120, 120, 120, 90));
    p.setPen(QPen(QColor(30, 30, 30), 1.5));
    for (std::size_t i = 1; i < points_.size(); ++i)
        p.drawLine(xOf(i - 1), yOf(points_[i - 1].score), xOf(i), yOf(points_[i].score));
    // The position on the board: a line across the height and a dot on the curve.
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (points_[i].moves == shownMoves_) {
            const QColor orange(220, 120, 0);
            p.setPen(QPen(orange, 2));
            p.drawLine(xOf(i), plot.top(), xOf(i), plot.bottom());
            p.setPen(QPen(QColor(30, 30, 30), 1));
            p.setBrush(orange);
            p.drawEllipse(QPoint(xOf(i), yOf(points_[i].score)), 4, 4);
        }
}

void ReviewGraph::mousePressEvent(QMouseEvent* event) {
    const int point = pointAt(int(event->position().x()));
    if (point >= 0)
        emit positionRequested(points_[std::size_t(point)].moves);
}

} // namespace tolmira::app
