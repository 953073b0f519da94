// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <vector>

class QPainter;

namespace tolmira::app {

// A reviewed game's evaluation over its moves, White's advantage up, with a scale in men
// on the left and the move numbers below. A click on it asks for the position nearest the
// click.
class ReviewGraph : public QWidget {
    Q_OBJECT
public:
    explicit ReviewGraph(QWidget* parent = nullptr);

    // One point per position: its evaluation from White's side (hundredths of a man) and
    // the number of moves played before it.
    struct Point {
        int score;
        int moves;
    };
    void setPoints(std::vector<Point> points);
    const std::vector<Point>& points() const { return points_; }
    // The side that made the first move (1 or 2), which numbers the moves along the
    // bottom as the move list numbers them.
    void setFirstSide(int side);
    // The position shown on the board, marked on the graph; -1 for none.
    void setShownMoves(int moves);
    // The point a click at `x` asks for.
    int pointAt(int x) const;

signals:
    void positionRequested(int moves);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Where the curve goes: inside the scale on the left and the move numbers below.
    QRect plotArea() const;
    QFont labelFont() const;
    int xOf(std::size_t point) const;
    int yOf(int score) const;
    void paintScale(QPainter& p, const QRect& plot) const;
    void paintMoveNumbers(QPainter& p, const QRect& plot) const;

    std::vector<Point> points_;
    int shownMoves_ = -1;
    int firstSide_ = 1;
};

} // namespace tolmira::app
