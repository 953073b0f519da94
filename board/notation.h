// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/move_generator.h"
#include "board/square.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolmira::board {

// The squares of a move: its start, then each landing of a capture or the target of a
// plain move.
std::vector<Square> moveSquares(const Move& m);

// The piece capture `m` took between two of its consecutive squares `from` and `to`: the
// one it captured on that line, whatever the rules (right before `to` under the game's
// own rules, anywhere between under the official ones).
Square takenBetween(const Move& m, Square from, Square to);

// What a person or a file wrote for a move: squares joined by "-", ":" or "x".
struct WrittenMove {
    std::vector<Square> squares; // two or more
    bool capture = false;        // joined by ":" or "x" somewhere
};

// A move as draughts notation writes it, in algebraic squares: "c3-d4", a capture with
// every landing "c3:e5:c7". With SquareNaming::Labels, the squares are the board's own
// labels instead ("F1-E2"); with SquareNaming::Coordinates they are separated by spaces,
// capture or not ("3,2 4,3"), since each holds a comma.
std::string moveText(const WrittenMove& move, SquareNaming naming = SquareNaming::Algebraic);
std::string moveText(const Move& m, SquareNaming naming = SquareNaming::Algebraic);

// The squares moves are written in under `rules`: the board's own labels under the game's
// own rules, algebraic ones under the official rules.
constexpr SquareNaming moveNaming(RuleSet rules) {
    return rules == RuleSet::Russian ? SquareNaming::Algebraic : SquareNaming::Labels;
}

// Reads squares written a1..h8 or numbered 1..32 and joined by "-", ":" or "x"; nothing
// when the text is anything else.
std::optional<WrittenMove> readMoveText(std::string_view text);
// Whether a text is written as such a move all the same but names a light square a1..h8
// somewhere: a move no position has, rather than no move at all.
bool namesLightSquare(std::string_view text);

enum class MoveRefusal : std::uint8_t {
    None,
    Illegal,   // no move of the position fits what is written
    Ambiguous, // more than one capture sequence fits
};

struct FoundMove {
    Move move{};
    MoveRefusal refusal = MoveRefusal::None;
    explicit operator bool() const { return refusal == MoveRefusal::None; }
};

// The move of `p` that `written` names. Two squares joined by "-" name a plain move when
// there is one. Otherwise they name a capture of the piece on the first square: the one
// whose landings are exactly those written, else the only one that passes the written
// squares in order and ends on the last. Under the game's own rules a capture may end at
// any landing on its way, as the computer side's play may.
FoundMove findMove(const Position& p, const WrittenMove& written, RuleSet rules = RuleSet::Tolmira);

} // namespace tolmira::board
