// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/board_grid.h"

#include "view/board_accessible.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

namespace tolmira::view {

namespace {

QFont gridFont() {
    QFont f(QStringLiteral("Arial Cyr"));
    f.setPixelSize(16);
    f.setBold(true);
    f.setItalic(true);
    return f;
}

} // namespace

BoardGrid::BoardGrid(const GameState& state, const PiecePictures& pictures, QWidget* parent)
    : QWidget(parent), state_(state),
      painter_(pictures, gridFont(), palette().color(QPalette::Base)) {
    setFont(gridFont());
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Everything on the grid comes from Buffer; Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    installBoardAccessibility();
}

void BoardGrid::setCellSize(int size) {
    cellSize_ = std::max(size, 1);
    boardStale_ = true;
    update();
}

void BoardGrid::setWhiteAtBottom(bool atBottom) {
    if (atBottom == whiteAtBottom_)
        return;
    whiteAtBottom_ = atBottom;
    painter_.setLabelNaming(squareNaming());
    invalidateBoard();
}

void BoardGrid::setTurned(bool turned) {
    if (turned == turned_)
        return;
    turned_ = turned;
    invalidateBoard();
}

QRect BoardGrid::cellRect(int col, int row) const {
    return {screenCol(col) * cellSize_, screenRow(row) * cellSize_, cellSize_, cellSize_};
}

QPoint BoardGrid::cellAtPoint(QPoint client) const {
    const int extent = cells * cellSize_;
    if (client.x() < 0 || client.y() < 0 || client.x() >= extent || client.y() >= extent)
        return {-1, -1};
    return {screenCol(client.x() / cellSize_), screenRow(client.y() / cellSize_)};
}

void BoardGrid::paintCell(int col, int row) {
    if (Buffer.isNull())
        return;
    QPainter p(&Buffer);
    paintCellOf(p, shownState(), col, row);
}

void BoardGrid::paintCellOf(QPainter& p, const GameState& s, int col, int row) const {
    const bool framed =
        std::find(lastMove_.begin(), lastMove_.end(), QPoint(col, row)) != lastMove_.end();
    painter_.paintCell(p, s, col, row, cellRect(col, row), framed);
}

void BoardGrid::setLastMoveCells(std::vector<QPoint> framed) {
    if (framed == lastMove_)
        return;
    // The cells losing the frame and those gaining it wait for the next paint, so that a
    // slide under way is not painted over.
    for (const QPoint& cell : lastMove_)
        update(cellRect(cell.x(), cell.y()).translated(clientOrigin()));
    lastMove_ = std::move(framed);
    for (const QPoint& cell : lastMove_)
        update(cellRect(cell.x(), cell.y()).translated(clientOrigin()));
}

void BoardGrid::drawCell(int col, int row) {
    // Cells off the grid come from pointer positions on no cell; they have no picture.
    if (col < 0 || col >= cells || row < 0 || row >= cells)
        return;
    paintCell(col, row);
    copyToScreen(cellRect(col, row));
}

void BoardGrid::setShownState(const GameState* state) {
    shown_ = state;
    invalidateBoard();
}

void BoardGrid::invalidateBoard() {
    boardStale_ = true;
    update();
}

void BoardGrid::copyToScreen(const QRect& client) {
    copyOnly_ = client;
    repaint(client.translated(clientOrigin()));
    copyOnly_ = QRegion();
}

void BoardGrid::paintCellsIn(const QRegion& client) {
    if (Buffer.isNull() || client.isEmpty())
        return;
    QPainter p(&Buffer);
    for (int row = 0; row < cells; ++row)
        for (int col = 0; col < cells; ++col)
            if (client.intersects(cellRect(col, row)))
                paintCellOf(p, shownState(), col, row);
}

void BoardGrid::paintEvent(QPaintEvent* event) {
    const QRegion client = event->region().translated(-clientOrigin());
    // The window went to a screen of another pixel ratio.
    if (!Buffer.isNull() && Buffer.devicePixelRatio() != devicePixelRatioF())
        makeBuffer();
    if (boardStale_) {
        boardStale_ = false;
        paintCellsIn(QRegion(0, 0, cells * cellSize_, cells * cellSize_));
    } else {
        // Parts of the widget that the window system asks for are painted from the
        // state; the part being copied shows Buffer as the caller left it (a sliding
        // piece lives only there).
        paintCellsIn(client.subtracted(copyOnly_));
    }
    QPainter p(this);
    p.setClipRegion(event->region());
    p.drawImage(clientOrigin(), Buffer);
    if (cursorShown())
        drawCursor(p);
    drawFrame(p);
}

void BoardGrid::drawFrame(QPainter& p) const {
    // The grid's sunken 3-D edge, two pixels on each side. Where a point has more than one
    // pixel the edge's lines are thinner than that; the rest of the ring is dark, as an
    // unpainted screen is, and never shows a board that stood there before.
    const int w = frameWidth;
    p.fillRect(QRect(0, 0, width(), w), Qt::black);
    p.fillRect(QRect(0, height() - w, width(), w), Qt::black);
    p.fillRect(QRect(0, w, w, height() - 2 * w), Qt::black);
    p.fillRect(QRect(width() - w, w, w, height() - 2 * w), Qt::black);
    qDrawWinPanel(&p, rect(), palette(), true, nullptr);
}

void BoardGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    makeBuffer();
}

// Buffer has a pixel for every device pixel of the screen, so that pieces, marks and
// labels are as sharp as the screen can show them.
void BoardGrid::makeBuffer() {
    const QSize client = size() - QSize(2 * frameWidth, 2 * frameWidth);
    const qreal ratio = devicePixelRatioF();
    if (client.width() > 0 && client.height() > 0) {
        Buffer = QImage(QSize(int(std::lround(client.width() * ratio)),
                              int(std::lround(client.height() * ratio))),
                        QImage::Format_RGB32);
        Buffer.setDevicePixelRatio(ratio);
        Buffer.fill(Qt::white);
    } else {
        Buffer = QImage();
    }
    boardStale_ = true;
}

QPoint BoardGrid::cellAt(QPointF widgetPos) const {
    const QPoint client(int(std::floor(widgetPos.x())) - frameWidth,
                        int(std::floor(widgetPos.y())) - frameWidth);
    return cellAtPoint(client);
}

void BoardGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint cell = cellAt(event->position());
    emit pointerMoved(cell.x(), cell.y());
}

// Every button acts alike.
void BoardGrid::mousePressEvent(QMouseEvent* event) {
    showCursor(false);
    pressButton_ = event->button();
    const QPoint cell = cellAt(event->position());
    emit pointerPressed(cell.x(), cell.y());
}

// A quick second click is a press like any other.
void BoardGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

} // namespace tolmira::view
