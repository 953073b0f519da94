// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the generators of the rule sets share: where moves go, and quick tests on whole
// sets of squares. Only the generators include it.

#include "board/move_generator.h"

namespace tolmira::board::generator {

// Where generated moves go: a list, or only a count.
struct ListSink {
    MoveList& list;
    void plain(int from, int to, bool crowned) {
        if (list.size == moveListCapacity)
            return;
        Move& m = list.moves[list.size++];
        m.captured = 0;
        m.from = std::uint8_t(from);
        m.to = std::uint8_t(to);
        m.length = 0;
        m.crowned = crowned;
    }
    void capture(int from, int to, Bits captured, bool crowned, const std::uint8_t* path,
                 int length) {
        if (list.size == moveListCapacity)
            return;
        Move& m = list.moves[list.size++];
        m.captured = captured;
        m.from = std::uint8_t(from);
        m.to = std::uint8_t(to);
        m.length = std::uint8_t(length);
        m.crowned = crowned;
        for (int i = 0; i < length; ++i)
            m.path[i] = path[i];
    }
};

struct CountSink {
    std::uint64_t count = 0;
    void capture(int, int, Bits, bool, const std::uint8_t*, int) { ++count; }
};

// The men of a side that can jump a piece of `opp` to an empty square, in any direction;
// a quick test that spares most men the loop over directions.
inline Bits manJumpers(Bits opp, Bits empty) {
    return stepUpLeft(stepUpLeft(empty) & opp) | stepUpRight(stepUpRight(empty) & opp) |
           stepDownLeft(stepDownLeft(empty) & opp) | stepDownRight(stepDownRight(empty) & opp);
}

} // namespace tolmira::board::generator
