// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_layout.h"

#include <algorithm>

namespace tolmira::app {

MainLayout layoutFor(QSize client, int outerHeight, QSize image1, QSize image2, QSize panel1) {
    const int cw = client.width();
    const int ch = client.height();
    MainLayout l;
    const int s = std::min(ch - 100, cw - 300);
    l.cell = std::max(s / 9, minimumCell);
    const int gridSize = 9 * l.cell + 4; // nine cells and the 2-pixel frame on both sides
    l.grid = QRect(cw / 2 - gridSize / 2, 20, gridSize, gridSize);
    l.image1 = QPoint(leftStripCentre(l.grid.left()) - image1.width() / 2, 20);
    l.image2 = QPoint(rightStripCentre(cw, l.grid.left(), gridSize) - image2.width() / 2, 20);
    l.panel1 = QPoint(leftStripCentre(l.grid.left()) - panel1.width() / 2, outerHeight - 250);
    constexpr int gap = 8;
    const QRect list(QPoint(l.grid.right() + 1 + gap, l.image2.y() + image2.height() + gap),
                     QPoint(cw - 1 - gap, l.panel1.y() - 1 - gap));
    if (list.width() >= minimumMoveList.width() && list.height() >= minimumMoveList.height())
        l.moveList = list;
    return l;
}

QSize clientSizeFor(QRect available, QMargins frame) {
    // The outer size is that of a maximised window less the frame a maximised window
    // hides: the whole available area.
    return {available.width() - frame.left() - frame.right(),
            available.height() - frame.top() - frame.bottom()};
}

} // namespace tolmira::app
