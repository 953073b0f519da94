#include "rules/game.h"

namespace tolmira {

namespace {

constexpr int kingDirs[4][2] = {{+1, +1}, {-1, -1}, {+1, -1}, {-1, +1}};
constexpr int jumps[4][2] = {{+2, +2}, {-2, +2}, {+2, -2}, {-2, -2}};

bool inSet(MarkKinds kinds, std::uint8_t kind) {
    return kind <= 7 && (kinds >> kind) & 1;
}

} // namespace

void Game::putMark(int slot, int col, int row, std::uint8_t kind, std::int32_t step, bool redraw) {
    // A full table keeps its marks; the caller's counting goes on regardless.
    if (slot >= 1 && slot <= markSlots)
        s_.Marks[slot] = TMark{true, row, col, kind, step};
    if (redraw)
        view_.repaintCell(col, row);
}

void Game::ClearMarks(MarkKinds kinds, bool redraw) {
    for (int i = 1; i <= markSlots; ++i) {
        TMark& m = s_.Marks[i];
        if (m.Used && inSet(kinds, m.Kind)) {
            m.Used = false;
            if (redraw)
                view_.repaintCell(m.Col, m.Row);
        }
    }
}

void Game::MarkTargets(int col, int row, bool redraw) {
    int slot = 1;
    for (int i = 1; i <= markSlots; ++i) {
        TMark& m = s_.Marks[i];
        if (!m.Used)
            continue;
        if (m.Kind == mkCanCapture || m.Kind == mkCanStep || m.Kind == mkHintPath)
            slot = i + 1;
        else
            m.Used = false;
    }
    const std::uint8_t p = s_.pieceAt(col, row);
    const int me = s_.CurPlayer;
    if (p != me && p != me + 2)
        return;
    if (p == me) {
        const int f = me == 1 ? 1 : -1;
        for (int dc : {+1, -1}) {
            const int c = col + dc;
            const int r = row + f;
            if (onBoard(c, r) && s_.at(c, r) == pcEmpty)
                putMark(slot++, c, r, mkStep, 1, redraw);
        }
    } else {
        for (const auto& d : kingDirs)
            for (int c = col + d[0], r = row + d[1]; onBoard(c, r) && s_.at(c, r) == pcEmpty;
                 c += d[0], r += d[1])
                putMark(slot++, c, r, mkStep, 1, redraw);
    }
    MarkLandings(slot, 1, col, row, redraw);
}

void Game::MarkLandings(int& slot, int depth, int col, int row, bool redraw,
                        std::vector<Landing>* listing) {
    const std::uint8_t p = s_.pieceAt(col, row);
    const int me = s_.CurPlayer;
    if (p != me && p != me + 2)
        return;
    const int opponent = 3 - me;

    // Captures in scan order, as (landing, captured) pairs; found before any is made.
    struct Capture {
        int lc, lr, mc, mr;
    };
    Capture found[4];
    int count = 0;
    if (p == me || depth > 1) {
        for (const auto& j : jumps) {
            const int lc = col + j[0];
            const int lr = row + j[1];
            const int mc = col + j[0] / 2;
            const int mr = row + j[1] / 2;
            if (onBoard(lc, lr) && s_.at(lc, lr) == pcEmpty && OwnerOf(s_.at(mc, mr)) == opponent)
                found[count++] = {lc, lr, mc, mr};
        }
    } else {
        for (const auto& d : kingDirs) {
            int c = col + d[0];
            int r = row + d[1];
            while (onBoard(c, r) && s_.at(c, r) == pcEmpty) {
                c += d[0];
                r += d[1];
            }
            const int lc = c + d[0];
            const int lr = r + d[1];
            if (onBoard(lc, lr) && s_.at(lc, lr) == pcEmpty && OwnerOf(s_.at(c, r)) == opponent)
                found[count++] = {lc, lr, c, r};
        }
    }

    for (int k = 0; k < count; ++k) {
        const Capture& x = found[k];
        putMark(slot, x.lc, x.lr, mkLanding, depth, redraw);
        if (listing)
            listing->push_back({std::int8_t(x.lc), std::int8_t(x.lr), std::int8_t(depth)});
        if (!redraw)
            ++s_.LandingCount;
        ++slot;
        // Try the capture: the captured piece stays off the board for the whole subtree.
        const std::uint8_t mover = s_.at(col, row);
        const std::uint8_t taken = s_.at(x.mc, x.mr);
        s_.at(col, row) = pcEmpty;
        s_.at(x.mc, x.mr) = pcEmpty;
        s_.at(x.lc, x.lr) = mover;
        if (CanCapture(x.lc, x.lr))
            MarkLandings(slot, depth + 1, x.lc, x.lr, redraw, listing);
        s_.at(col, row) = mover;
        s_.at(x.mc, x.mr) = taken;
        s_.at(x.lc, x.lr) = pcEmpty;
    }
}

} // namespace tolmira
