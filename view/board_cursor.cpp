// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/board_grid.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

namespace tolmira::view {

bool BoardGrid::cursorShown() const {
    return keyboardUsed_ && hasFocus();
}

void BoardGrid::setCursorCell(int col, int row) {
    // Only dark squares of the board hold the cursor.
    if (col < 1 || col > 8 || row < 0 || row > 7 || (col - row) % 2 == 0)
        return;
    const QPoint old = cursor_;
    cursor_ = {col, row};
    if (cursorShown() && old != cursor_) {
        copyToScreen(cellRect(old.x(), old.y()));
        copyToScreen(cellRect(col, row));
    }
    if (hasFocus()) {
        // Screen readers follow the cursor as the focused square of the board's table.
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(row * 8 + col - 1);
        QAccessible::updateAccessibility(&focus);
    }
}

void BoardGrid::showCursor(bool shown) {
    if (keyboardUsed_ == shown)
        return;
    keyboardUsed_ = shown;
    if (hasFocus())
        copyToScreen(cellRect(cursor_.x(), cursor_.y()));
}

// Left and right go to the next dark square of the row; up and down to the dark square
// of the next row within the same pair of columns, so that repeated presses run straight
// up or down the board instead of drifting sideways.
void BoardGrid::moveCursor(int key) {
    int col = cursor_.x();
    int row = cursor_.y();
    // Directions on screen, whichever way up the board is shown.
    const int right = turned_ ? -1 : 1;
    const int up = whiteAtBottom_ != turned_ ? 1 : -1;
    switch (key) {
    case Qt::Key_Left:
        col -= 2 * right;
        break;
    case Qt::Key_Right:
        col += 2 * right;
        break;
    case Qt::Key_Up:
        row += up;
        col += col % 2 ? 1 : -1;
        break;
    case Qt::Key_Down:
        row -= up;
        col += col % 2 ? 1 : -1;
        break;
    default:
        return;
    }
    if (col < 1 || col > 8 || row < 0 || row > 7)
        return;
    setCursorCell(col, row);
    // The cursor points at its square as the mouse pointer would.
    emit pointerMoved(col, row);
}

void BoardGrid::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The first key on a hidden cursor shows where it stands before moving it.
        if (keyboardUsed_)
            moveCursor(event->key());
        else
            showCursor(true);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (keyboardUsed_) {
            // A click on the cursor's square: pointed at first, as a click always is.
            const QPoint c = cursor_;
            pressButton_ = Qt::LeftButton;
            emit pointerMoved(c.x(), c.y());
            emit pointerPressed(c.x(), c.y());
        } else {
            showCursor(true);
        }
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void BoardGrid::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Focus that comes by Tab is keyboard use.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        keyboardUsed_ = true;
    if (cursorShown())
        copyToScreen(cellRect(cursor_.x(), cursor_.y()));
}

void BoardGrid::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    copyToScreen(cellRect(cursor_.x(), cursor_.y()));
}

// Four corner brackets, white edged with black: a shape and colours that no mark and no
// highlight uses, visible on light and grey squares alike.
void BoardGrid::drawCursor(QPainter& p) const {
    const QRect r =
        cellRect(cursor_.x(), cursor_.y()).translated(clientOrigin()).adjusted(2, 2, -3, -3);
    const int arm = std::max(4, r.width() / 4);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    const auto corners = [&](const QPen& pen) {
        p.setPen(pen);
        const QPoint tl = r.topLeft(), tr = r.topRight(), bl = r.bottomLeft(), br = r.bottomRight();
        p.drawPolyline(QPolygon({tl + QPoint(0, arm), tl, tl + QPoint(arm, 0)}));
        p.drawPolyline(QPolygon({tr - QPoint(arm, 0), tr, tr + QPoint(0, arm)}));
        p.drawPolyline(QPolygon({bl - QPoint(0, arm), bl, bl + QPoint(arm, 0)}));
        p.drawPolyline(QPolygon({br - QPoint(arm, 0), br, br - QPoint(0, arm)}));
    };
    corners(QPen(Qt::black, 5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    corners(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.restore();
}

} // namespace tolmira::view
