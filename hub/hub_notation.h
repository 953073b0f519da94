// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/move_generator.h"
#include "board/square.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolmira::hub {

// How the engine protocol names the squares of a move:
// - Ranks: numbered 1..32 rank by rank from rank 1, each rank's dark squares left to right
//   (1 = a1, 2 = c1, 5 = b2, 32 = h8), as the usual protocol clients number them under the
//   official rules;
// - Pdn: numbered as draughts notation does, 1 = b8 .. 32 = g1;
// - Algebraic: a1..h8.
enum class HubNotation : std::uint8_t { Ranks, Pdn, Algebraic };

std::string squareText(board::Square square, HubNotation notation);
std::optional<board::Square> readSquareText(std::string_view text, HubNotation notation);

// A move as the protocol writes it: a plain move "9-13"; a capture as its start, its end,
// then every square it took in ascending order, joined by "x" ("26x17x21"). Clients look a
// capture up by these squares in this order.
std::string hubMoveText(const board::Move& m, HubNotation notation);

// Every move of the side to move, under the game's own rules also each capture stopped
// at a landing on its way, which ends a turn there.
std::vector<board::Move> hubMoves(const board::Position& p, board::RuleSet rules);

// The move of `p` written `text`: a plain move from-to, or a capture from, to and the
// taken squares in any order (or none, when only one capture goes from there to there).
// Nothing, with `error` saying why, for text that is no move or names none of `p`'s.
std::optional<board::Move> readHubMove(const board::Position& p, std::string_view text,
                                       board::RuleSet rules, HubNotation notation,
                                       std::string& error);

// A position as the protocol writes it: W or B for the side to move, then one letter for
// each square in PDN order (1 = b8 .. 32 = g1): w and b for men, W and B for kings, e for
// an empty square.
std::string hubPositionText(const board::Position& p);
// Reads such a text; nothing, with `error` saying why, for one of another length, with
// another letter, more than 12 pieces a side or a man on the row where it is crowned.
std::optional<board::Position> readHubPosition(std::string_view text, std::string& error);

} // namespace tolmira::hub
