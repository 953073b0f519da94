// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/cell_painter.h"

#include "board/square.h"

#include <QPainter>

#include <cstdlib>

namespace tolmira::view {

namespace {

QFont questionFontFrom(QFont f) {
    // 20 points on the 96-dpi screens the board was designed for; pixels keep the mark
    // the same size whatever the screen reports.
    f.setPixelSize(27);
    f.setBold(true);
    f.setItalic(false);
    return f;
}

QFont numberFontFrom(QFont f) {
    f.setPixelSize(11); // 8 points at 96 dpi
    f.setBold(false);
    f.setItalic(false);
    return f;
}

bool isRectangleKind(int kind) {
    return kind == mkCanCapture || kind == mkCanStep || kind == mkHintFrom;
}

} // namespace

CellPainter::CellPainter(const PiecePictures& pictures, const QFont& gridFont, QColor gridColor)
    : pictures_(pictures), gridColor_(gridColor), labelFont_(gridFont),
      questionFont_(questionFontFrom(gridFont)), numberFont_(numberFontFrom(gridFont)),
      labelMetrics_(labelFont_), questionMetrics_(questionFont_), numberMetrics_(numberFont_) {}

QColor CellPainter::markColour(int kind) {
    switch (kind) {
    case mkCanCapture:
        return {0, 255, 0};
    case mkCanStep:
        return {255, 128, 0};
    case mkStep:
        return {255, 0, 255};
    case mkLanding:
        return {255, 0, 0};
    case mkHintPath:
        return {136, 0, 136};
    case mkHintFrom:
        return {255, 0, 0};
    default:
        return {};
    }
}

QString CellPainter::cellLabel(int col, int row, board::SquareNaming naming) {
    // The rows' labels fill the first column, the columns' the last row.
    if (col == 0 && row < 8)
        return QString(QLatin1Char(board::rowLabel(row, naming)));
    if (row == 8 && col > 0)
        return QString(QLatin1Char(board::columnLabel(col, naming)));
    return {};
}

void CellPainter::paintCell(QPainter& p, const GameState& s, int col, int row, QRect rect,
                            bool lastMove) const {
    Box r{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    const bool label = col == 0 || row == 8;

    const QColor fill =
        label ? fixedColor : (std::abs(col - row) % 2 == 1 ? squareGrey : gridColor_);
    p.fillRect(rect, fill);

    if (!label && onBoard(col, row)) {
        const std::uint8_t piece = s.at(col, row);
        if (piece > 0) {
            // Marks and highlights on a piece's square sit inside the piece's inset too.
            r = {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
            if (piece <= pcKing2) {
                const QSize size(r.right - r.left, r.bottom - r.top);
                if (size.width() > 0 && size.height() > 0)
                    p.drawImage(QPoint(r.left, r.top),
                                pictures_.sized(piece - 1, size, p.device()->devicePixelRatioF()));
                const auto square = board::Square::fromColRow(col, row);
                if (square && (s.takenPieces & square->bit()) != 0)
                    markTaken(p, r);
            }
        }
    }

    // Along the cell's edge, over the piece's rim: the marks inside stay clear of it.
    if (lastMove && !label)
        frame(p, {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()},
              lastMoveColour, lastMoveFrameWidth(rect.width()));

    const int m = s.markAt(col, row);
    if (m > 0 && s.marks[m].kind <= mkHintFrom) {
        const Mark& mark = s.marks[m];
        const QColor pen = markColour(mark.kind);
        if (isRectangleKind(mark.kind)) {
            frame(p, r, pen);
            if (s.selectionState == selNone)
                centred(p, r, questionFont_, questionMetrics_, pen, QStringLiteral("?"),
                        mark.kind == mkCanStep ? questionOutline : QColor());
        } else {
            ellipse(p, r, pen);
        }
        if (mark.step > 1)
            cornerNumber(p, r, pen, mark.step);
        if (s.selectionState > 0 && mark.step == 1)
            centred(p, r, questionFont_, questionMetrics_, pen, QStringLiteral("?"));
    }

    if (s.showSelection && col > 0 && col == s.selectedCol && row == s.selectedRow) {
        frame(p, r, selectionColour);
        if (s.selectionState == selNone)
            centred(p, r, questionFont_, questionMetrics_, selectionColour, QStringLiteral("?"));
    } else if (col > 0 && col == s.destCol && row == s.destRow) {
        ellipse(p, r, destinationColour);
        centred(p, r, questionFont_, questionMetrics_, destinationColour, QStringLiteral("?"));
    }

    if (label) {
        const QString text = cellLabel(col, row, labelNaming_);
        if (!text.isEmpty())
            centred(p, r, labelFont_, labelMetrics_, Qt::black, text);
    }
}

// A piece taken by the move under way stays until the move ends: veiled in the square's
// grey and crossed out, so that it reads as gone but still in the way.
void CellPainter::markTaken(QPainter& p, Box r) const {
    const QRect box(r.left, r.top, r.right - r.left, r.bottom - r.top);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QColor veil = squareGrey;
    veil.setAlpha(150);
    p.fillRect(box, veil);
    const int inset = std::max(2, box.width() / 5);
    p.setPen(QPen(selectionColour, std::max(2, box.width() / 12), Qt::SolidLine, Qt::RoundCap));
    const QRect x = box.adjusted(inset, inset, -inset, -inset);
    p.drawLine(x.topLeft(), x.bottomRight());
    p.drawLine(x.topRight(), x.bottomLeft());
    p.restore();
}

// A 2-pixel pen on the rectangle (Left + 1, Top + 1, Right, Bottom) covers the outermost
// two pixels of the box on every side; filling them gives exactly those pixels.
void CellPainter::frame(QPainter& p, Box r, QColor colour, int width) const {
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return;
    p.fillRect(r.left, r.top, w, std::min(width, h), colour);
    p.fillRect(r.left, r.bottom - std::min(width, h), w, std::min(width, h), colour);
    p.fillRect(r.left, r.top, std::min(width, w), h, colour);
    p.fillRect(r.right - std::min(width, w), r.top, std::min(width, w), h, colour);
}

// The ellipse in (Left + 3, Top + 3, Right - 3, Bottom - 3) with a 3-pixel pen: its line
// runs through the centres of the box's outer pixels, the pen one pixel to either side.
void CellPainter::ellipse(QPainter& p, Box r, QColor colour) const {
    const QRectF box(r.left + 3.5, r.top + 3.5, r.right - r.left - 7.0, r.bottom - r.top - 7.0);
    if (box.width() <= 0 || box.height() <= 0)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, 3, Qt::SolidLine));
    p.drawEllipse(box);
    p.restore();
}

// Text with its top left corner at (x, y), clipped to the box, on a transparent ground.
void CellPainter::textAt(QPainter& p, Box r, int x, int y, const QFont& font,
                         const QFontMetrics& fm, QColor colour, const QString& text,
                         QColor outline) const {
    p.save();
    p.setClipRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), Qt::IntersectClip);
    p.setFont(font);
    if (outline.isValid()) {
        // The letters in the edge's colour one pixel off in every direction, then the
        // letters themselves over them: a one-pixel edge all round that keeps their shape.
        p.setPen(outline);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx != 0 || dy != 0)
                    p.drawText(QPoint(x + dx, y + dy + fm.ascent()), text);
    }
    p.setPen(colour);
    p.drawText(QPoint(x, y + fm.ascent()), text);
    p.restore();
}

void CellPainter::centred(QPainter& p, Box r, const QFont& font, const QFontMetrics& fm,
                          QColor colour, const QString& text, QColor outline) const {
    const int x = r.left + (r.right - r.left) / 2 - fm.horizontalAdvance(text) / 2;
    const int y = r.top + (r.bottom - r.top) / 2 - fm.height() / 2;
    textAt(p, r, x, y, font, fm, colour, text, outline);
}

void CellPainter::cornerNumber(QPainter& p, Box r, QColor colour, int number) const {
    const QString text = QString::number(number);
    const int x = r.right - numberMetrics_.horizontalAdvance(text);
    const int y = r.bottom - numberMetrics_.height();
    textAt(p, r, x, y, numberFont_, numberMetrics_, colour, text);
}

} // namespace tolmira::view
