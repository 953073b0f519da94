#pragma once

#include "rules/game.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace tolmira::test {

struct Piece {
    int col;
    int row;
    std::uint8_t code;
    bool operator==(const Piece&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Piece& p);

// Empties the board, then puts the pieces on it.
void placePieces(GameState& s, const std::vector<Piece>& pieces);

// A position in the middle of a game: the pieces, the side to move, and both kinds chosen
// and in force; nothing selected, no marks.
void setUpPosition(Game& game, int player, const std::vector<Piece>& pieces, int kind1 = pkHuman,
                   int kind2 = pkHuman);

// Every piece on the 81 board bytes, in board order (label cells included, so that a
// stray write there shows up too).
std::vector<Piece> piecesOn(const GameState& s);
// The pieces of a list, in the order piecesOn gives them.
std::vector<Piece> inBoardOrder(const std::vector<Piece>& pieces);

// One used slot of the mark table.
struct MarkRow {
    int slot;
    int col;
    int row;
    int kind;
    int step;
    bool operator==(const MarkRow&) const = default;
};
std::ostream& operator<<(std::ostream& out, const MarkRow& m);

std::vector<MarkRow> usedMarks(const GameState& s);

// The fields that describe a game, in readable form, for comparing two states: all but
// the scratch results of the move checks.
std::string stateText(const GameState& s);

} // namespace tolmira::test
