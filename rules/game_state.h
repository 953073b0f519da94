// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/square_sets.h"
#include "rules/pieces.h"
#include "rules/scan_orders.h"

#include <array>
#include <cstdint>

namespace tolmira {

struct Mark {
    bool used = false;
    std::int32_t row = 0;
    std::int32_t col = 0;
    std::uint8_t kind = 0;
    std::int32_t step = 0;
};

constexpr int markSlots = 64;

// One landing of a capture walk, as markLandings can list it beside the marks: its square
// and its depth in the sequence.
struct Landing {
    std::int8_t col, row, depth;
};

// The whole state of the one game the program plays. Fields keep the widths of the
// game file; arrays indexed by player or slot keep an unused element 0 so that the
// numbers read as they do in the rules (players 1..2, slots 1..64). It starts all zero,
// as the window does before its first new game: no kind chosen, so that the first new
// game shows both kind pictures.
struct GameState {
    // Nine rows of nine columns; square (col, row) is byte boardByte(col, row).
    BoardBytes board{};
    std::int32_t hoverCol = 0;
    std::int32_t hoverRow = 0;
    std::int32_t currentPlayer = 0;
    std::int32_t inCapture = 0;
    std::array<std::int32_t, 3> score{};
    bool showSelection = false;
    std::int32_t selectionState = 0;
    std::int32_t selectedCol = 0;
    std::int32_t selectedRow = 0;
    std::int32_t destCol = 0;
    std::int32_t destRow = 0;
    std::int32_t captureCount = 0;
    std::int32_t landingCount = 0;
    std::int32_t stepCount = 0;
    std::int32_t lastCol = 0;
    std::int32_t lastRow = 0;
    std::array<Mark, markSlots + 1> marks{};
    std::array<std::int32_t, 3> activeKind{};
    std::array<std::int32_t, 3> chosenKind{};
    bool paused = false;
    bool hintShown = false;
    // Under the official rules, the pieces the move under way has taken: they stay on the
    // board, shown as taken, until the move ends. Never saved.
    board::Bits takenPieces = 0;

    std::uint8_t& at(int col, int row) { return board[boardByte(col, row)]; }
    std::uint8_t at(int col, int row) const { return board[boardByte(col, row)]; }

    // The code on a square, or pcEmpty for anything off the playing area.
    std::uint8_t pieceAt(int col, int row) const {
        return onBoard(col, row) ? at(col, row) : pcEmpty;
    }

    std::uint8_t at(Cell q) const { return at(q.col, q.row); }
    bool isFree(Cell q) const { return onBoard(q.col, q.row) && at(q) == pcEmpty; }

    // The first square from (col, row) along `d` that is not free: a piece, or the first
    // square off the board. `visit(col, row)` is called on each free square before it.
    template <typename Visit>
    Cell walkRay(int col, int row, Offset d, Visit&& visit) const {
        Cell q = Cell{col, row} + d;
        for (; isFree(q); q = q + d)
            visit(q.col, q.row);
        return q;
    }
    Cell rayEnd(int col, int row, Offset d) const {
        return walkRay(col, row, d, [](int, int) {});
    }

    // The plain moves of the piece on (col, row), a man's or a king's, in scan order:
    // `visit(col, row)` for each destination.
    template <typename Visit>
    void forEachPlainMove(int col, int row, Visit&& visit) const {
        const std::uint8_t p = at(col, row);
        if (!isKing(p)) {
            for (int dc : manStepColumns)
                if (const Cell q{col + dc, row + forwardStep(p)}; isFree(q))
                    visit(q.col, q.row);
            return;
        }
        for (const Offset& d : kingDirections)
            walkRay(col, row, d, visit);
    }

    // The captures of `player`'s piece on (col, row) in scan order: `visit(landing, taken)`
    // for each. Short jumps only when `shortOnly` (a man, or any piece once a sequence is
    // under way); otherwise a king's captures at any distance along its directions.
    template <typename Visit>
    void forEachCapture(int col, int row, int player, bool shortOnly, Visit&& visit) const {
        const int opponent = opponentOf(player);
        if (shortOnly) {
            for (const Offset& j : shortJumps) {
                const Cell landing = Cell{col, row} + j;
                const Cell taken{col + j.col / 2, row + j.row / 2};
                if (isFree(landing) && ownerOf(at(taken)) == opponent)
                    visit(landing, taken);
            }
            return;
        }
        for (const Offset& d : kingDirections) {
            const Cell taken = rayEnd(col, row, d);
            const Cell landing = taken + d;
            if (isFree(landing) && ownerOf(at(taken)) == opponent)
                visit(landing, taken);
        }
    }

    void clearBoard() { board.fill(pcEmpty); }
    void setStartPosition();

    // The lowest slot in use that names (col, row), 0 when none does.
    int markAt(int col, int row) const;
};

} // namespace tolmira
