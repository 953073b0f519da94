// SPDX-License-Identifier: GPL-3.0-or-later
// Pixels of painted cells: what Buffer holds after a cell is painted from a given state.
#include "app/pictures.h"
#include "gui_test_registry.h"
#include "view/board_grid.h"

#include <QTest>

#include <functional>

using namespace tolmira;

namespace {

constexpr int cell = 60;
const QColor grey(128, 128, 128);
const QColor orange(255, 128, 0);
const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);

bool near(QColor a, QColor b, int tolerance = 12) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

class BoardPaintingTest : public QObject {
    Q_OBJECT

    GameState s;
    view::PiecePictures pictures = app::loadPiecePictures();
    view::BoardGrid* grid = nullptr;

    QColor pixel(int x, int y) const { return QColor(grid->buffer().pixel(x, y)); }
    QRect box(int col, int row) const { return grid->cellRect(col, row); }
    void mark(int col, int row, std::uint8_t kind, int step) {
        s.marks[1] = Mark{true, row, col, kind, step};
    }
    // Pixels of `area` for which `test` holds.
    int count(const QRect& area, const std::function<bool(QColor)>& test) const {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += test(pixel(x, y));
        return n;
    }
    // Where a centred "?" stands; far enough in to miss every frame and ring.
    QRect middle(int col, int row) const {
        const QPoint c = box(col, row).center();
        return {c.x() - 12, c.y() - 14, 25, 29};
    }

private slots:
    void init() {
        s = GameState{};
        s.showSelection = true;
        grid = new view::BoardGrid(s, pictures);
        grid->setCellSize(cell);
        grid->resize(9 * cell + 4, 9 * cell + 4);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid));
    }
    void cleanup() { delete grid; }

    void emptySquaresShowOnlyTheirFill_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("dark");
        QTest::newRow("grey (1, 0)") << 1 << 0 << true;
        QTest::newRow("grey (8, 7)") << 8 << 7 << true;
        QTest::newRow("light (1, 1)") << 1 << 1 << false;
        QTest::newRow("light (4, 6)") << 4 << 6 << false;
    }
    void emptySquaresShowOnlyTheirFill() {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(bool, dark);
        const QColor fill = dark ? grey : grid->palette().color(QPalette::Base);
        grid->paintCell(col, row);
        QCOMPARE(count(box(col, row), [&](QColor c) { return c != fill; }), 0);
    }

    void labels_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::newRow("top letter") << 0 << 0 << "H";
        QTest::newRow("bottom letter") << 0 << 7 << "A";
        QTest::newRow("first digit") << 1 << 8 << "1";
        QTest::newRow("last digit") << 8 << 8 << "8";
        QTest::newRow("corner") << 0 << 8 << "";
    }
    // A label cell is yellow with its text in black; the corner is only yellow.
    void labels() {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, text);
        QCOMPARE(view::CellPainter::cellLabel(col, row), text);
        grid->paintCell(col, row);
        const QRect r = box(col, row);
        const QColor yellow(255, 255, 0);
        QCOMPARE(pixel(r.left(), r.top()), yellow);
        QCOMPARE(pixel(r.right(), r.bottom()), yellow);
        const int dark =
            count(r, [](QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; });
        const int other = count(r, [&](QColor c) { return c != yellow; });
        if (text.isEmpty())
            QCOMPARE(other, 0);
        else
            QVERIFY2(dark > 10, "no black text");
    }

    void markShapesAndColours_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("rectangle");
        QTest::newRow("can capture") << int(mkCanCapture) << QColor(0, 255, 0) << true;
        QTest::newRow("can step") << int(mkCanStep) << orange << true;
        QTest::newRow("step") << int(mkStep) << QColor(255, 0, 255) << false;
        QTest::newRow("landing") << int(mkLanding) << red << false;
        QTest::newRow("hint path") << int(mkHintPath) << QColor(136, 0, 136) << false;
        QTest::newRow("hint from") << int(mkHintFrom) << red << true;
    }
    // Rectangles cover the outer two pixels of the cell; ellipses are inset 3 with a
    // 3-pixel pen, so their leftmost and topmost points cover pixel 3.
    void markShapesAndColours() {
        QFETCH(int, kind);
        QFETCH(QColor, colour);
        QFETCH(bool, rectangle);
        s.selectionState = 1; // no "?" on rectangles, and step 0 puts none on ellipses
        mark(3, 2, std::uint8_t(kind), 0);
        grid->paintCell(3, 2);
        const QRect r = box(3, 2);
        const int cx = r.left() + cell / 2, cy = r.top() + cell / 2;
        if (rectangle) {
            for (const QPoint p :
                 {QPoint(r.left(), cy), QPoint(r.left() + 1, cy), QPoint(r.right(), cy),
                  QPoint(r.right() - 1, cy), QPoint(cx, r.top()), QPoint(cx, r.top() + 1),
                  QPoint(cx, r.bottom()), QPoint(cx, r.bottom() - 1)})
                QCOMPARE(pixel(p.x(), p.y()), colour);
            QCOMPARE(pixel(r.left() + 2, cy), grey);
            QCOMPARE(pixel(cx, r.top() + 2), grey);
        } else {
            QVERIFY(near(pixel(r.left() + 3, cy), colour));
            QVERIFY(near(pixel(r.right() - 3, cy), colour));
            QVERIFY(near(pixel(cx, r.top() + 3), colour));
            QVERIFY(near(pixel(cx, r.bottom() - 3), colour));
            QCOMPARE(pixel(r.left(), cy), grey);
            QCOMPARE(pixel(r.left() + 1, r.top() + 1), grey);
            QCOMPARE(pixel(r.left() + 6, cy), grey);
        }
        QCOMPARE(pixel(cx, cy), grey);
    }

    void markInsetByPiece_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("piece");
        QTest::addColumn<int>("inset"); // first pixel of the mark from the cell's left edge
        QTest::newRow("rectangle, empty") << int(mkCanStep) << orange << int(pcEmpty) << 0;
        QTest::newRow("rectangle, man") << int(mkCanStep) << orange << int(pcMan1) << 2;
        QTest::newRow("rectangle, king")
            << int(mkCanCapture) << QColor(0, 255, 0) << int(pcKing2) << 2;
        QTest::newRow("ellipse, empty") << int(mkLanding) << red << int(pcEmpty) << 3;
        QTest::newRow("ellipse, man") << int(mkLanding) << red << int(pcMan2) << 5;
    }
    // On a square with a piece, marks sit two pixels further in on every side.
    void markInsetByPiece() {
        QFETCH(int, kind);
        QFETCH(QColor, colour);
        QFETCH(int, piece);
        QFETCH(int, inset);
        s.selectionState = 1;
        s.at(5, 4) = std::uint8_t(piece);
        mark(5, 4, std::uint8_t(kind), 0);
        grid->paintCell(5, 4);
        const QRect r = box(5, 4);
        const int cy = r.top() + cell / 2;
        QVERIFY(near(pixel(r.left() + inset, cy), colour));
        QVERIFY(near(pixel(r.right() - inset, cy), colour));
        QVERIFY(near(pixel(r.left() + cell / 2, r.top() + inset), colour));
        // Just outside: the cell's fill (a piece's box starts two pixels in).
        if (piece)
            QCOMPARE(pixel(r.left() + 1, cy), grey);
        else if (inset > 0)
            QCOMPARE(pixel(r.left() + inset - 3, cy), grey);
    }

    void questionMarksAndNumbers_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("selState");
        QTest::addColumn<bool>("question");
        QTest::addColumn<bool>("number");
        QTest::newRow("landing depth 3, nothing selected")
            << int(mkLanding) << 3 << 0 << false << true;
        QTest::newRow("landing depth 3, selected") << int(mkLanding) << 3 << 1 << false << true;
        QTest::newRow("landing depth 1, nothing selected")
            << int(mkLanding) << 1 << 0 << false << false;
        QTest::newRow("landing depth 1, selected") << int(mkLanding) << 1 << 1 << true << false;
        QTest::newRow("landing depth 1, sequence") << int(mkLanding) << 1 << 2 << true << false;
        QTest::newRow("hint path 2") << int(mkHintPath) << 2 << 0 << false << true;
        QTest::newRow("can step, nothing selected") << int(mkCanStep) << 0 << 0 << true << false;
        QTest::newRow("can step, selected") << int(mkCanStep) << 0 << 1 << false << false;
        QTest::newRow("hint from, nothing selected") << int(mkHintFrom) << 0 << 0 << true << false;
    }
    void questionMarksAndNumbers() {
        QFETCH(int, kind);
        QFETCH(int, step);
        QFETCH(int, selState);
        QFETCH(bool, question);
        QFETCH(bool, number);
        s.selectionState = selState;
        mark(3, 2, std::uint8_t(kind), step);
        grid->paintCell(3, 2);
        const QRect r = box(3, 2);
        const QColor colour = view::CellPainter::markColour(kind);
        const auto inColour = [&](QColor c) { return near(c, colour, 60); };
        QCOMPARE(count(middle(3, 2), inColour) > 0, question);
        // The number's bottom right corner touches the cell's; the ring stays clear of it,
        // and the rectangles' two-pixel frame is left out.
        const QRect corner(r.right() - 8, r.bottom() - 10, 7, 8);
        QCOMPARE(count(corner, inColour) > 0, number);
    }

    // The orange "?" of a movable piece has a dark edge, so that it reads on a light king's
    // gold crown too; the letters themselves stay orange.
    void orangeQuestionMarkIsOutlined() {
        mark(3, 2, mkCanStep, 0);
        grid->paintCell(3, 2);
        const auto isEdge = [](QColor c) {
            return near(c, view::CellPainter::questionOutline, 24);
        };
        QVERIFY(count(middle(3, 2), isEdge) > 20);
        QVERIFY(count(middle(3, 2), [](QColor c) { return near(c, orange, 12); }) > 20);
    }

    void highlights_data() {
        QTest::addColumn<bool>("showSelection");
        QTest::addColumn<int>("selState");
        QTest::addColumn<bool>("redFrame");
        QTest::addColumn<bool>("redQuestion");
        QTest::newRow("hovered piece") << true << 0 << true << true;
        QTest::newRow("selected piece") << true << 1 << true << false;
        QTest::newRow("selection hidden") << false << 1 << false << false;
    }
    // The selection frame covers the piece's own mark; the destination ellipse is drawn
    // whether or not the selection is shown.
    void highlights() {
        QFETCH(bool, showSelection);
        QFETCH(int, selState);
        QFETCH(bool, redFrame);
        QFETCH(bool, redQuestion);
        s.showSelection = showSelection;
        s.selectionState = selState;
        s.at(3, 2) = pcMan1;
        mark(3, 2, mkCanStep, 0);
        s.selectedCol = 3;
        s.selectedRow = 2;
        s.destCol = 4;
        s.destRow = 3;
        grid->paintCell(3, 2);
        grid->paintCell(4, 3);

        const QRect sel = box(3, 2);
        const int cy = sel.top() + cell / 2;
        QCOMPARE(pixel(sel.left() + 2, cy), redFrame ? red : orange);
        QCOMPARE(pixel(sel.left() + 3, cy), redFrame ? red : orange);
        const auto isRed = [](QColor c) {
            return c.red() > 200 && c.green() < 60 && c.blue() < 60;
        };
        QCOMPARE(count(middle(3, 2), isRed) > 0, redQuestion);

        const QRect dest = box(4, 3);
        QVERIFY(near(pixel(dest.left() + 3, dest.top() + cell / 2), blue));
        QVERIFY(count(middle(4, 3), [](QColor c) { return near(c, blue, 60); }) > 0);
    }

    void slideFrames_data() {
        QTest::addColumn<int>("piece");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("frames");
        QTest::newRow("one-square step") << int(pcMan1) << QPoint(3, 2) << QPoint(4, 3) << 2;
        QTest::newRow("capture") << int(pcMan1) << QPoint(2, 1) << QPoint(4, 3) << 4;
        QTest::newRow("backward capture") << int(pcMan2) << QPoint(4, 3) << QPoint(2, 5) << 4;
        QTest::newRow("king across the board")
            << int(pcKing1) << QPoint(1, 0) << QPoint(8, 7) << 14;
    }
    // Two frames per square crossed, the piece half a square further on in each, drawn
    // over the block as the state has it (a piece being captured included); afterwards
    // the block shows the state alone.
    void slideFrames() {
        QFETCH(int, piece);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(int, frames);
        // What a standing piece of this kind shows at its centre.
        s.at(from.x(), from.y()) = std::uint8_t(piece);
        grid->paintCell(from.x(), from.y());
        const QPoint centre = box(from.x(), from.y()).center() + QPoint(1, 1);
        const QColor pieceCentre = pixel(centre.x(), centre.y());
        QVERIFY(pieceCentre != grey);

        // As the turn flow hands it over: origin emptied, destination not yet filled.
        s.at(from.x(), from.y()) = pcEmpty;
        const bool capture = std::abs(to.x() - from.x()) == 2;
        const QPoint jumped = (from + to) / 2;
        if (capture)
            s.at(jumped.x(), jumped.y()) = std::uint8_t(opponentOf(ownerOf(std::uint8_t(piece))));
        QColor capturedCentre;
        if (capture) {
            grid->paintCell(jumped.x(), jumped.y());
            const QPoint c = box(jumped.x(), jumped.y()).center() + QPoint(1, 1);
            capturedCentre = pixel(c.x(), c.y());
        }

        const QPoint step =
            (box(to.x(), to.y()).topLeft() - box(from.x(), from.y()).topLeft()) / frames;
        int frame = 0;
        const auto checkFrame = [&] {
            const QPoint at = centre + frame * step;
            QCOMPARE(pixel(at.x(), at.y()), pieceCentre);
            if (frame > 0) // the origin is bare once the piece has left it
                QCOMPARE(pixel(centre.x(), centre.y()), grey);
            if (capture && frame != frames / 2) {
                const QPoint c = box(jumped.x(), jumped.y()).center() + QPoint(1, 1);
                QCOMPARE(pixel(c.x(), c.y()), capturedCentre);
            }
            ++frame;
        };
        grid->slidePiece(piece, from.x(), from.y(), to.x(), to.y(), [&] {
            checkFrame();
            return true;
        });
        QCOMPARE(frame, frames);
        const QPoint end = box(to.x(), to.y()).center();
        QCOMPARE(pixel(end.x(), end.y()), grey);
        QCOMPARE(pixel(centre.x(), centre.y()), grey);
    }

    // The grid on screen is Buffer inside a two-pixel frame.
    void screenShowsBufferInsideFrame() {
        s.at(1, 0) = pcMan1;
        grid->invalidateBoard();
        const QImage screen = grid->grab().toImage();
        const QImage& buffer = grid->buffer();
        QCOMPARE(screen.size(), buffer.size() + QSize(4, 4));
        for (const QPoint p :
             {QPoint(0, 0), QPoint(cell + 30, 30), QPoint(cell + 1, 1),
              QPoint(4 * cell + 7, 8 * cell + 5), QPoint(9 * cell - 1, 9 * cell - 1)})
            QCOMPARE(QColor(screen.pixel(p + QPoint(2, 2))), QColor(buffer.pixel(p)));
        QCOMPARE(QColor(buffer.pixel(cell + 1, 1)), grey); // outside the piece's inset
        QVERIFY(QColor(buffer.pixel(cell + 30, 30)) != grey);
        QVERIFY(QColor(screen.pixel(0, 0)) != QColor(255, 255, 0)); // the frame, not a cell
    }
};

TOLMIRA_GUI_TEST(BoardPaintingTest);
#include "board_painting_test.moc"
