#pragma once

#include "rules/pieces.h"

#include <array>
#include <cstdint>

namespace tolmira {

struct TMark {
    bool Used = false;
    std::int32_t Row = 0;
    std::int32_t Col = 0;
    std::uint8_t Kind = 0;
    std::int32_t Step = 0;
};

constexpr int markSlots = 64;

// One landing of a capture walk, as MarkLandings can list it beside the marks: its square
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
    // Nine rows of nine columns; square (Col, Row) is byte Row * 9 + Col - 1.
    std::array<std::uint8_t, 81> Board{};
    std::int32_t HoverCol = 0;
    std::int32_t HoverRow = 0;
    std::int32_t CurPlayer = 0;
    std::int32_t InCapture = 0;
    std::array<std::int32_t, 3> Score{};
    bool ShowSelection = false;
    std::int32_t SelState = 0;
    std::int32_t SelCol = 0;
    std::int32_t SelRow = 0;
    std::int32_t DestCol = 0;
    std::int32_t DestRow = 0;
    std::int32_t CaptureCount = 0;
    std::int32_t LandingCount = 0;
    std::int32_t StepCount = 0;
    std::int32_t LastCol = 0;
    std::int32_t LastRow = 0;
    std::array<TMark, markSlots + 1> Marks{};
    std::array<std::int32_t, 3> ActiveKind{};
    std::array<std::int32_t, 3> ChosenKind{};
    bool Paused = false;
    bool HintShown = false;

    std::uint8_t& at(int col, int row) { return Board[row * 9 + col - 1]; }
    std::uint8_t at(int col, int row) const { return Board[row * 9 + col - 1]; }

    // The code on a square, or pcEmpty for anything off the playing area.
    std::uint8_t pieceAt(int col, int row) const {
        return onBoard(col, row) ? at(col, row) : pcEmpty;
    }

    void clearBoard() { Board.fill(pcEmpty); }
    void setStartPosition();

    // The lowest slot in use that names (col, row), 0 when none does.
    int MarkAt(int col, int row) const;
};

} // namespace tolmira
