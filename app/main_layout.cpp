// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_layout.h"

#include "app/status_bar.h"

#include <algorithm>

namespace tolmira::app {

MainLayout layoutFor(QSize client, int outerHeight, QSize image1, QSize image2, QSize panel1,
                     int moveListWidth, int clocksHeight) {
    const int cw = client.width();
    const int ch = client.height();
    MainLayout l;
    const int s = std::min(ch - 100, cw - 300);
    l.cell = std::max(s / 9, minimumCell);
    const int gridSize = 9 * l.cell + 4; // nine cells and the 2-pixel frame on both sides
    l.grid = QRect(cw / 2 - gridSize / 2, 20, gridSize, gridSize);
    l.image1 = QPoint(leftStripCentre(l.grid.left()) - image1.width() / 2, 20);
    const int strip2 = rightStripCentre(cw, l.grid.left(), gridSize);
    l.image2 = QPoint(strip2 - image2.width() / 2, 20);
    l.panel1 = QPoint(leftStripCentre(l.grid.left()) - panel1.width() / 2, outerHeight - 250);
    l.panel2 = QPoint(strip2 - panel1.width() / 2, l.panel1.y());
    l.statusBar = QRect(0, ch - StatusBar::barHeight, cw, StatusBar::barHeight);
    l.buttonBar = QRect(0, l.statusBar.top() - buttonBarHeight, cw, buttonBarHeight);

    // Across player 2's strip, or centred under the picture where the strip is wider than
    // the list has a use for.
    constexpr int gap = 8;
    int left = l.grid.right() + 1 + gap;
    int width = cw - gap - left;
    if (width > moveListWidth) {
        width = moveListWidth;
        left = strip2 - width / 2;
    }
    const int top = l.image2.y() + image2.height() + gap + clocksHeight;
    const auto shown = [&](int bottom) {
        const QRect list(left, top, width, bottom - top);
        return list.width() >= minimumMoveList.width() && list.height() >= minimumMoveList.height()
                   ? list
                   : QRect();
    };
    // The turn panel stands on player 2's strip at the height it has on player 1's, and
    // the list stops above that place. A list that grew and shrank with every move would
    // only distract, so where that place leaves it room enough the list keeps it for good;
    // on a short screen it would be left a few rows, and there it reaches down to the
    // button bar while the panel stands on player 1's side.
    l.moveListAbovePanel = shown(l.panel1.y() - gap);
    l.moveList = l.panel1.y() - gap - top >= steadyMoveListHeight ? l.moveListAbovePanel
                                                                  : shown(l.buttonBar.top() - gap);
    return l;
}

QSize clientSizeFor(QRect available, QMargins frame) {
    // The outer size is that of a maximised window less the frame a maximised window
    // hides: the whole available area.
    return {available.width() - frame.left() - frame.right(),
            available.height() - frame.top() - frame.bottom()};
}

} // namespace tolmira::app
