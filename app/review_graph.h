// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <vector>

namespace tolmira::app {

// A reviewed game's evaluation over its moves, White's advantage up, under the move list.
// A click on it asks for the position nearest the click.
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
    int xOf(std::size_t point) const;
    int yOf(int score) const;

    std::vector<Point> points_;
    int shownMoves_ = -1;
};

} // namespace tolmira::app
