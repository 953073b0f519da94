// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/own_rules.h"

namespace tolmira {

namespace {

bool inSet(MarkKinds kinds, std::uint8_t kind) {
    return kind <= 7 && (kinds >> kind) & 1;
}

} // namespace

void putMark(GameState& s, GameView& view, int slot, int col, int row, std::uint8_t kind,
             std::int32_t step, bool redraw) {
    // A full table keeps its marks; the caller's counting goes on regardless.
    if (slot >= 1 && slot <= markSlots)
        s.marks[slot] = Mark{true, row, col, kind, step};
    if (redraw)
        view.repaintCell(col, row);
}

void clearMarks(GameState& s, GameView& view, MarkKinds kinds, bool redraw) {
    for (int i = 1; i <= markSlots; ++i) {
        Mark& m = s.marks[i];
        if (m.used && inSet(kinds, m.kind)) {
            m.used = false;
            if (redraw)
                view.repaintCell(m.col, m.row);
        }
    }
}

int dropTargetMarks(GameState& s) {
    int slot = 1;
    for (int i = 1; i <= markSlots; ++i) {
        Mark& m = s.marks[i];
        if (!m.used)
            continue;
        if (m.kind == mkCanCapture || m.kind == mkCanStep || m.kind == mkHintPath)
            slot = i + 1;
        else
            m.used = false;
    }
    return slot;
}

OwnRules::Movable OwnRules::markMovable(bool redraw) {
    if (redraw)
        clearMarks(kindsMovable, true);
    int slot = 1;
    while (slot <= markSlots && s_.marks[slot].used)
        ++slot;
    int stepTotal = 0;
    int captureTotal = 0;
    int stepCol = 0, stepRow = 0, captureCol = 0, captureRow = 0;
    for (int row = 0; row <= 7; ++row) {
        for (int col = 1; col <= 8; ++col) {
            if (ownerOf(s_.at(col, row)) != s_.currentPlayer)
                continue;
            const bool steps = canStep(col, row);
            const bool captures = canCapture(col, row);
            if (steps) {
                stepTotal += s_.stepCount;
                stepCol = col;
                stepRow = row;
            }
            if (captures) {
                captureTotal += s_.captureCount;
                captureCol = col;
                captureRow = row;
            }
            if (steps || captures)
                putMark(slot++, col, row, captures ? mkCanCapture : mkCanStep, 0, redraw);
        }
    }
    return {stepTotal, captureTotal, stepCol, stepRow, captureCol, captureRow};
}

void OwnRules::markTargets(int col, int row, bool redraw) {
    int slot = dropTargetMarks(s_);
    if (!isOwnPiece(s_.pieceAt(col, row), s_.currentPlayer))
        return;
    s_.forEachPlainMove(col, row, [&](int c, int r) { putMark(slot++, c, r, mkStep, 1, redraw); });
    markLandings(slot, 1, col, row, redraw);
}

void OwnRules::markLandings(int& slot, int depth, int col, int row, bool redraw,
                            std::vector<Landing>* listing) {
    // A local name for the state stays in a register: the stores into the board's bytes
    // could alias the member reference, which would be loaded again after each of them.
    GameState& s = s_;
    const std::uint8_t p = s.pieceAt(col, row);
    if (!isOwnPiece(p, s.currentPlayer))
        return;

    // Captures in scan order, as (landing, captured) pairs; found before any is made.
    struct Capture {
        Cell landing, taken;
    };
    Capture found[4];
    int count = 0;
    s.forEachCapture(col, row, s.currentPlayer, p == s.currentPlayer || depth > 1,
                     [&](Cell landing, Cell taken) {
                         found[count++] = {landing, taken};
                     });

    for (int k = 0; k < count; ++k) {
        const auto [landing, taken] = found[k];
        putMark(slot, landing.col, landing.row, mkLanding, depth, redraw);
        if (listing)
            listing->push_back(
                {std::int8_t(landing.col), std::int8_t(landing.row), std::int8_t(depth)});
        if (!redraw)
            ++s.landingCount;
        ++slot;
        // Try the capture: the captured piece stays off the board for the whole subtree.
        const std::uint8_t mover = s.at(col, row);
        const std::uint8_t captured = s.at(taken);
        s.at(col, row) = pcEmpty;
        s.at(taken.col, taken.row) = pcEmpty;
        s.at(landing.col, landing.row) = mover;
        if (canCapture(landing.col, landing.row))
            markLandings(slot, depth + 1, landing.col, landing.row, redraw, listing);
        s.at(col, row) = mover;
        s.at(taken.col, taken.row) = captured;
        s.at(landing.col, landing.row) = pcEmpty;
    }
}

} // namespace tolmira
