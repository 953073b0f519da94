// SPDX-License-Identifier: GPL-3.0-or-later
// The board on screen against the game state: after every pointer event each cell shows
// what a fresh painting of it from the state shows, "?" marks included.
#include "gui_support.h"
#include "gui_test_registry.h"

#include <QPainter>
#include <QTest>

#include <vector>

using namespace tolmira;
using namespace tolmira::guitest;

namespace {

struct PointerEvent {
    bool press; // a click, otherwise a pointer movement
    int col;
    int row;
};

} // namespace

Q_DECLARE_METATYPE(std::vector<PointerEvent>)

class BoardScreenTest : public QObject {
    Q_OBJECT

    TestWindow* w = nullptr;

    // Cells whose picture in Buffer differs from a painting of the cell from the state.
    QStringList staleCells() const {
        const view::BoardGrid& grid = *w->widgets().boardGrid;
        const QImage& shown = grid.buffer();
        QImage fresh(shown.size(), shown.format());
        fresh.setDevicePixelRatio(shown.devicePixelRatio());
        QStringList stale;
        QPainter p(&fresh);
        for (int row = 0; row < view::BoardGrid::cells; ++row)
            for (int col = 0; col < view::BoardGrid::cells; ++col) {
                const QRect r = grid.cellRect(col, row);
                grid.painter().paintCell(p, w->game().state(), col, row, r);
                const qreal dpr = shown.devicePixelRatio();
                const QRect device(
                    QPoint(int(r.left() * dpr), int(r.top() * dpr)),
                    QPoint(int((r.right() + 1) * dpr) - 1, int((r.bottom() + 1) * dpr) - 1));
                if (shown.copy(device) != fresh.copy(device))
                    stale << QStringLiteral("(%1, %2)").arg(col).arg(row);
            }
        return stale;
    }

private slots:
    void init() {
        w = new TestWindow;
        QVERIFY(w->showAndWait());
        // Every cell painted once from the new game's state.
        w->widgets().boardGrid->repaint();
    }
    void cleanup() { delete w; }

    void screenFollowsTheState_data() {
        QTest::addColumn<std::vector<PointerEvent>>("events");
        // Player 1's men of row 2 can move: (1, 2), (3, 2), (5, 2), (7, 2).
        QTest::newRow("hover a man") << std::vector<PointerEvent>{{false, 3, 2}};
        QTest::newRow("select a man") << std::vector<PointerEvent>{{false, 3, 2}, {true, 3, 2}};
        QTest::newRow("hover other men while one is selected") << std::vector<PointerEvent>{
            {false, 3, 2}, {true, 3, 2}, {false, 5, 2}, {false, 1, 2}, {false, 4, 3}};
        QTest::newRow("move the selection to another man")
            << std::vector<PointerEvent>{{false, 3, 2}, {true, 3, 2}, {false, 5, 2}, {true, 5, 2}};
        QTest::newRow("drop the selection on an empty square") << std::vector<PointerEvent>{
            {false, 3, 2}, {true, 3, 2}, {false, 3, 4}, {true, 3, 4}, {false, 7, 2}};
        QTest::newRow("drop the selection on a label")
            << std::vector<PointerEvent>{{false, 7, 2}, {true, 7, 2}, {false, 0, 3}, {true, 0, 3}};
    }
    void screenFollowsTheState() {
        QFETCH(std::vector<PointerEvent>, events);
        QCOMPARE(staleCells(), QStringList());
        for (const PointerEvent& e : events) {
            if (e.press)
                w->game().pointerPressed(e.col, e.row);
            else
                w->game().pointerMoved(e.col, e.row);
            QVERIFY2(staleCells().isEmpty(),
                     qPrintable(QStringLiteral("after %1 (%2, %3): %4")
                                    .arg(e.press ? "click on" : "pointer at")
                                    .arg(e.col)
                                    .arg(e.row)
                                    .arg(staleCells().join(' '))));
        }
    }
};

TOLMIRA_GUI_TEST(BoardScreenTest);
#include "board_screen_test.moc"
