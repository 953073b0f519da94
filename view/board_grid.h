// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/game_state.h"
#include "view/cell_painter.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <vector>

namespace tolmira::view {

// The 9 by 9 board grid: eight columns and rows of squares with a column of letters on
// the left and a row of digits below. Every cell is painted into the off-screen picture
// Buffer first and only then copied to the screen, so the screen never shows a partly
// painted cell. Pointer movements and presses are reported as grid cells.
class BoardGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int cells = 9;
    static constexpr int frameWidth = 2; // the sunken frame around the cells

    BoardGrid(const GameState& state, const PiecePictures& pictures, QWidget* parent = nullptr);

    // Cell width and height; the owner sizes the widget to 9 cells plus the frame.
    void setCellSize(int size);
    int cellSize() const { return cellSize_; }

    // The board as draughts players read it under the official rules: player 1 (White)
    // at the bottom, files a..h along the bottom and ranks 1..8 up the side. Otherwise
    // player 1 starts at the top and rows are lettered. Cells keep their grid numbers
    // either way; only where they stand on screen and their labels change.
    void setWhiteAtBottom(bool atBottom);
    bool whiteAtBottom() const { return whiteAtBottom_; }
    // How the labels beside the board and the screen reader name the squares.
    board::SquareNaming squareNaming() const {
        return whiteAtBottom_ ? board::SquareNaming::Algebraic : board::SquareNaming::Labels;
    }
    // The board seen from the other side: turned half a circle, its labels with it.
    void setTurned(bool turned);
    bool turned() const { return turned_; }

    // Client coordinates start inside the frame; Buffer uses them unchanged.
    QRect cellRect(int col, int row) const;
    // The cell under a client point, (-1, -1) when the point lies on no cell.
    QPoint cellAtPoint(QPoint client) const;
    QPoint clientOrigin() const { return {frameWidth, frameWidth}; }

    // Paints a cell into Buffer only.
    void paintCell(int col, int row);
    // Paints a cell into Buffer and copies it to the screen now.
    void drawCell(int col, int row);
    // Repaints all cells from the state at the next paint.
    void invalidateBoard();

    // Slides piece `piece` from one square to another over the board, waiting through
    // `frameWait` after each frame and stopping early when it returns false; leaves the
    // block's cells repainted from the state.
    void slidePiece(int piece, int fromCol, int fromRow, int toCol, int toRow,
                    const std::function<bool()>& frameWait);

    // The keyboard cursor: a dark square that the arrow keys move and Enter or Space
    // clicks. It is drawn over the cell, never into Buffer, and only while the board has
    // the keyboard focus and the keyboard was used on it (a mouse click hides it again).
    QPoint cursorCell() const { return cursor_; }
    bool cursorShown() const;
    void setCursorCell(int col, int row);

    const GameState& state() const { return state_; }

    // Shows `state` instead of the game's, read-only, until called with null.
    void setShownState(const GameState* state);
    const GameState& shownState() const { return shown_ ? *shown_ : state_; }

    // The cells of the last move shown, framed; none for no frame.
    void setLastMoveCells(std::vector<QPoint> framed);
    const std::vector<QPoint>& lastMoveCells() const { return lastMove_; }

    const QImage& buffer() const { return Buffer; }
    // The mouse button of the last press on the board; the left one for a press by key.
    Qt::MouseButton pressButton() const { return pressButton_; }
    const CellPainter& painter() const { return painter_; }

signals:
    void pointerMoved(int col, int row);
    void pointerPressed(int col, int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Copies a client rectangle of Buffer to the screen now, as it stands.
    void copyToScreen(const QRect& client);
    void paintCellsIn(const QRegion& client);
    // Paints cell (col, row) of `s` with `p`, framed when the last move shown touched it.
    void paintCellOf(QPainter& p, const GameState& s, int col, int row) const;
    void drawFrame(QPainter& p) const;
    void makeBuffer();
    QPoint cellAt(QPointF widgetPos) const;
    void moveCursor(int key);
    void showCursor(bool shown);
    void drawCursor(QPainter& p) const;

    const GameState& state_;
    const GameState* shown_ = nullptr;
    std::vector<QPoint> lastMove_;
    CellPainter painter_;
    QImage Buffer;
    // The grid row shown in screen row `row` and the other way round: the same map; so
    // for columns. The label column stays on the left and the label row at the bottom.
    int screenRow(int row) const { return whiteAtBottom_ != turned_ && row < 8 ? 7 - row : row; }
    int screenCol(int col) const { return turned_ && col > 0 ? 9 - col : col; }

    int cellSize_ = 1;
    bool whiteAtBottom_ = false;
    bool turned_ = false;
    Qt::MouseButton pressButton_ = Qt::LeftButton;
    bool boardStale_ = true; // every cell must be painted from the state
    QRegion copyOnly_;       // client area being copied from Buffer as it stands
    QPoint cursor_{1, 2};    // starts on player 1's front row
    bool keyboardUsed_ = false;
};

} // namespace tolmira::view
