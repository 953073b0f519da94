// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/position_text.h"

#include "board/square.h"
#include "rules/pieces.h"
#include "rules/position_check.h"
#include "rules/position_texts.h"

#include <cassert>
#include <utility>
#include <vector>

namespace tolmira {

namespace {

constexpr int maxPieces = 12;

char sideLetter(int player) {
    return player == 1 ? 'W' : 'B';
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// One side's part, "W" or "B" and its squares; fills the board and returns the player,
// or 0 with `error` set. `taken` is the player whose part came before, 0 for none.
int readSide(std::string_view part, int taken, TextPosition& position, PositionTextError& error) {
    if (part.empty() || (part[0] != 'W' && part[0] != 'B')) {
        error = {texts::fill(texts::positionBadSide, {excerpt(part)}),
                 "pieces part " + quotedExcerpt(part) + " does not start with W or B"};
        return 0;
    }
    const int player = part[0] == 'W' ? 1 : 2;
    if (player == taken) {
        error = {player == 1 ? texts::positionWhiteTwice : texts::positionBlackTwice,
                 "the pieces of " + std::string(1, sideLetter(player)) + " are given twice"};
        return 0;
    }
    part.remove_prefix(1);
    if (part.empty())
        return player; // a side with no pieces left
    const std::vector<std::string_view> pieces = split(part, ',');
    if (pieces.size() > maxPieces) {
        error = {
            texts::fill(player == 1 ? texts::positionTooManyWhite : texts::positionTooManyBlack,
                        {std::to_string(pieces.size())}),
            std::string(1, sideLetter(player)) + " has " + std::to_string(pieces.size()) +
                " pieces, more than " + std::to_string(maxPieces)};
        return 0;
    }
    for (std::string_view piece : pieces) {
        std::string_view square = piece;
        const bool king = !square.empty() && square[0] == 'K';
        if (king)
            square.remove_prefix(1);
        if (!board::isCellName(square)) {
            error = {texts::fill(texts::positionNotAPiece, {excerpt(piece)}),
                     quotedExcerpt(piece) +
                         " is not a piece: a square a1..h8, with K before a king's"};
            return 0;
        }
        const std::optional<board::Square> dark = board::Square::fromName(square);
        if (!dark) {
            error = {texts::fill(texts::positionLightSquare, {excerpt(piece)}),
                     quotedExcerpt(piece) +
                         " is on a light square; pieces stand on dark squares only"};
            return 0;
        }
        std::uint8_t& cell = position.board[boardByte(dark->col(), dark->row())];
        if (cell != pcEmpty) {
            error = {texts::fill(texts::positionSquareTwice, {excerpt(square)}),
                     "square " + quotedExcerpt(square) + " is given twice"};
            return 0;
        }
        cell = static_cast<std::uint8_t>(king ? player + 2 : player);
    }
    return player;
}

} // namespace

std::string excerpt(std::string_view text) {
    constexpr std::size_t shown = 60;
    if (text.size() <= shown)
        return std::string(text);
    std::size_t cut = shown;
    // Not inside a character of several bytes.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut)) + "…";
}

std::string quotedExcerpt(std::string_view text) {
    return "\"" + excerpt(text) + "\"";
}

std::string positionText(const BoardBytes& board, int curPlayer) {
    assert(curPlayer == 1 || curPlayer == 2);
    std::string text(1, sideLetter(curPlayer));
    for (int player = 1; player <= 2; ++player) {
        text.append(":").append(1, sideLetter(player));
        bool first = true;
        for (int col = 1; col <= 8; ++col) {
            for (int row = 0; row <= 7; ++row) {
                const std::uint8_t p = board[boardByte(col, row)];
                if (p == pcEmpty || ownerOf(p) != player)
                    continue;
                if (!first)
                    text.append(",");
                first = false;
                if (isKing(p))
                    text.append("K");
                text.append(board::cellName(col, row, board::SquareNaming::Algebraic));
            }
        }
    }
    return text;
}

std::optional<TextPosition> parsePositionText(std::string_view text, PositionTextError& error) {
    const std::vector<std::string_view> parts = split(text, ':');
    if (parts.size() != 3) {
        error = {texts::fill(texts::positionNotThreeParts, {excerpt(text)}),
                 "position text " + quotedExcerpt(text) +
                     " is not three parts between colons (side to move, W pieces, B pieces)"};
        return std::nullopt;
    }
    TextPosition position;
    if (parts[0] != "W" && parts[0] != "B") {
        error = {texts::fill(texts::positionBadMover, {excerpt(parts[0])}),
                 "side to move " + quotedExcerpt(parts[0]) + " is not W or B"};
        return std::nullopt;
    }
    position.currentPlayer = parts[0] == "W" ? 1 : 2;
    const int first = readSide(parts[1], 0, position, error);
    if (first == 0 || readSide(parts[2], first, position, error) == 0)
        return std::nullopt;
    // The sides' own checks leave only this one to the rules.
    if (const PositionFault fault = setUpFault(position.board)) {
        assert(fault.kind == PositionFault::Kind::UncrownedMan);
        const std::string square =
            board::cellName(fault.col, fault.row, board::SquareNaming::Algebraic);
        const char side = sideLetter(ownerOf(position.board[boardByte(fault.col, fault.row)]));
        error = {
            texts::fill(side == 'W' ? texts::positionWhiteUncrowned : texts::positionBlackUncrowned,
                        {square, "K" + square}),
            quotedExcerpt(square) + " is a man of " + side + " on the row where " + side +
                " men are crowned; a king there is written " + quotedExcerpt("K" + square)};
        return std::nullopt;
    }
    return position;
}

std::optional<TextPosition> parsePositionText(std::string_view text, std::string& error) {
    PositionTextError both;
    std::optional<TextPosition> position = parsePositionText(text, both);
    if (!position)
        error = std::move(both.en);
    return position;
}

} // namespace tolmira
