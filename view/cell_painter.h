// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/square.h"
#include "rules/game_state.h"
#include "view/piece_pictures.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>

#include <algorithm>

class QPainter;

namespace tolmira::view {

// Paints one cell of the 9 by 9 board grid as the game state has it: the square's fill,
// its piece, its mark, the selection or destination highlight and the edge labels.
class CellPainter {
public:
    static constexpr QColor squareGrey{128, 128, 128};
    static constexpr QColor fixedColor{255, 255, 0}; // the label cells
    static constexpr QColor selectionColour{255, 0, 0};
    static constexpr QColor destinationColour{0, 0, 255};
    // The thin edge around the orange "?" of a movable piece, which would otherwise melt
    // into a light king's gold crown.
    static constexpr QColor questionOutline{64, 32, 0};
    // The frame of the last move's squares: no mark uses it, and it stands out on the
    // grey squares, on the dark pieces and on the light ones' dark edge alike.
    static constexpr QColor lastMoveColour{0, 255, 255};

    // `gridFont` is the grid's font (labels); `gridColor` the fill of the light squares.
    CellPainter(const PiecePictures& pictures, const QFont& gridFont, QColor gridColor);

    // Paints cell (col, row), whose rectangle is `rect`, with `p`. Reads the state only.
    // `lastMove` frames the cell as a square the last move left or reached.
    void paintCell(QPainter& p, const GameState& s, int col, int row, QRect rect,
                   bool lastMove = false) const;
    // The width of the last move's frame in a cell `cellWidth` wide.
    static int lastMoveFrameWidth(int cellWidth) { return std::max(3, cellWidth / 16); }

    // The label of an edge cell: rows lettered and columns numbered, or in algebraic
    // naming files a..h along the bottom and ranks 1..8 up the side.
    static QString cellLabel(int col, int row,
                             board::SquareNaming naming = board::SquareNaming::Labels);
    void setLabelNaming(board::SquareNaming naming) { labelNaming_ = naming; }
    const PiecePictures& pictures() const { return pictures_; }
    // Pen colour of mark kind `kind` (0..5).
    static QColor markColour(int kind);

private:
    // Rectangles here keep the form library's convention: right and bottom lie just
    // outside, so the insets of the painting steps read as they are specified.
    struct Box {
        int left, top, right, bottom;
    };
    // A frame of `width` pixels along the inside of the box.
    void frame(QPainter& p, Box r, QColor colour, int width = 2) const;
    void ellipse(QPainter& p, Box r, QColor colour) const;
    // An `outline` colour that is valid draws a thin edge of it around the letters.
    void textAt(QPainter& p, Box r, int x, int y, const QFont& font, const QFontMetrics& fm,
                QColor colour, const QString& text, QColor outline = {}) const;
    void centred(QPainter& p, Box r, const QFont& font, const QFontMetrics& fm, QColor colour,
                 const QString& text, QColor outline = {}) const;
    void cornerNumber(QPainter& p, Box r, QColor colour, int number) const;

    void markTaken(QPainter& p, Box r) const;

    const PiecePictures& pictures_;
    QColor gridColor_;
    board::SquareNaming labelNaming_ = board::SquareNaming::Labels;
    QFont labelFont_, questionFont_, numberFont_;
    QFontMetrics labelMetrics_, questionMetrics_, numberMetrics_;
};

} // namespace tolmira::view
