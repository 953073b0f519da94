// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/board_grid.h"

#include <QPainter>

#include <cmath>
#include <cstdlib>

namespace tolmira::view {

void BoardGrid::slidePiece(int piece, int fromCol, int fromRow, int toCol, int toRow,
                           const std::function<bool()>& frameWait) {
    const QRect rf = cellRect(fromCol, fromRow);
    const QRect rt = cellRect(toCol, toRow);
    const QRect block = rf.united(rt);
    // Two frames per square crossed; every legal move changes column.
    const int frames = 2 * std::abs(fromCol - toCol);
    if (frames == 0)
        return;
    const double dx = double(rt.left() - rf.left()) / frames;
    const double dy = double(rt.top() - rf.top()) / frames;
    const int col0 = std::min(fromCol, toCol), col1 = std::max(fromCol, toCol);
    const int row0 = std::min(fromRow, toRow), row1 = std::max(fromRow, toRow);
    // Right and bottom just outside the start cell, as the frame positions are reckoned.
    const int right = rf.left() + rf.width(), bottom = rf.top() + rf.height();

    for (int i = 0; i < frames; ++i) {
        if (!Buffer.isNull()) {
            QPainter p(&Buffer);
            // The block as the state has it now (a captured piece included), then the
            // moving piece over it.
            for (int row = row0; row <= row1; ++row)
                for (int col = col0; col <= col1; ++col)
                    paintCellOf(p, state_, col, row);
            if (piece >= pcMan1 && piece <= pcKing2) {
                // Half pixels go to the even neighbour (nearbyint), which fixes each frame's place.
                const int l = int(std::nearbyint(rf.left() + i * dx)) + 2;
                const int t = int(std::nearbyint(rf.top() + i * dy)) + 2;
                const int r = int(std::nearbyint(right + i * dx)) - 2;
                const int b = int(std::nearbyint(bottom + i * dy)) - 2;
                if (r > l && b > t)
                    p.drawImage(QPoint(l, t),
                                painter_.pictures().sized(piece - 1, QSize(r - l, b - t),
                                                          Buffer.devicePixelRatio()));
            }
        }
        copyToScreen(block);
        if (!frameWait())
            break;
    }
    for (int row = row0; row <= row1; ++row)
        for (int col = col0; col <= col1; ++col)
            drawCell(col, row);
}

} // namespace tolmira::view
