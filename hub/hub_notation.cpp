// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/hub_notation.h"

#include "board/notation.h"
#include "hub/hub_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tolmira::hub {

using namespace board;

namespace {

constexpr int maxPiecesASide = 12;

// The squares a move took, in the order clients expect them.
std::vector<Square> takenSquares(const Move& m, HubNotation notation) {
    std::vector<Square> taken;
    for (int i = 0; i < squareCount; ++i)
        if (m.captured & bit(i))
            taken.push_back(Square::fromIndex(i));
    std::sort(taken.begin(), taken.end(), [notation](Square a, Square b) {
        if (notation == HubNotation::Algebraic)
            return a.name() < b.name();
        if (notation == HubNotation::Pdn)
            return a.number() < b.number();
        return a.index() < b.index();
    });
    return taken;
}

bool sameMove(const Move& a, const Move& b) {
    return a == b;
}

} // namespace

std::string squareText(Square square, HubNotation notation) {
    switch (notation) {
    case HubNotation::Ranks:
        return std::to_string(square.index() + 1);
    case HubNotation::Pdn:
        return std::to_string(square.number());
    case HubNotation::Algebraic:
        break;
    }
    return square.name();
}

std::optional<Square> readSquareText(std::string_view text, HubNotation notation) {
    if (notation == HubNotation::Algebraic)
        return text.size() == 2 ? Square::fromName(text) : std::nullopt;
    int number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() ||
        !std::isdigit(static_cast<unsigned char>(text[0])) || number < 1 || number > squareCount)
        return std::nullopt;
    return notation == HubNotation::Pdn ? Square::fromNumber(number)
                                        : Square::fromIndex(number - 1);
}

std::string hubMoveText(const Move& m, HubNotation notation) {
    std::string out = squareText(Square::fromIndex(m.from), notation);
    const char joint = m.isCapture() ? 'x' : '-';
    out += joint;
    out += squareText(Square::fromIndex(m.to), notation);
    for (const Square taken : takenSquares(m, notation)) {
        out += joint;
        out += squareText(taken, notation);
    }
    return out;
}

std::vector<Move> hubMoves(const Position& p, RuleSet rules) {
    MoveList list;
    generateMoves(p, list, rules);
    std::vector<Move> moves(list.begin(), list.end());
    if (rules != RuleSet::Tolmira)
        return moves;
    // The board's move reader knows how a capture of these rules stops at a landing.
    for (const Move& m : list) {
        for (int length = 1; length < m.length; ++length) {
            WrittenMove written{{Square::fromIndex(m.from)}, true};
            for (int i = 0; i < length; ++i)
                written.squares.push_back(Square::fromIndex(m.path[i]));
            const FoundMove cut = findMove(p, written, rules);
            if (cut && std::none_of(moves.begin(), moves.end(),
                                    [&](const Move& known) { return sameMove(known, cut.move); }))
                moves.push_back(cut.move);
        }
    }
    return moves;
}

std::optional<Move> readHubMove(const Position& p, std::string_view text, RuleSet rules,
                                HubNotation notation, std::string& error) {
    const bool capture = text.find('x') != std::string_view::npos;
    const char joint = capture ? 'x' : '-';
    std::vector<Square> squares;
    for (std::size_t at = 0;;) {
        const std::size_t end = std::min(text.find(joint, at), text.size());
        const std::optional<Square> square = readSquareText(text.substr(at, end - at), notation);
        if (!square) {
            error = "unreadable move " + messageText(text);
            return std::nullopt;
        }
        squares.push_back(*square);
        if (end == text.size())
            break;
        at = end + 1;
    }
    if (squares.size() < 2 || (!capture && squares.size() != 2)) {
        error = "unreadable move " + messageText(text);
        return std::nullopt;
    }
    Bits taken = 0;
    for (std::size_t i = 2; i < squares.size(); ++i)
        taken |= squares[i].bit();
    const Move* found = nullptr;
    int fits = 0;
    const std::vector<Move> moves = hubMoves(p, rules);
    for (const Move& m : moves) {
        if (m.isCapture() != capture || m.from != squares[0].index() || m.to != squares[1].index())
            continue;
        if (squares.size() > 2 &&
            (m.captured != taken || countOf(taken) + 2 != int(squares.size())))
            continue;
        // Paths that take the same pieces and end alike leave the same position.
        if (found && found->captured == m.captured && found->crowned == m.crowned)
            continue;
        found = &m;
        ++fits;
    }
    if (fits == 0) {
        error = "illegal move " + messageText(text);
        return std::nullopt;
    }
    if (fits > 1) {
        error = "ambiguous move " + messageText(text) + ": write the squares it takes";
        return std::nullopt;
    }
    return *found;
}

std::string hubPositionText(const Position& p) {
    std::string out(1, p.side == 0 ? 'W' : 'B');
    for (int number = 1; number <= squareCount; ++number) {
        const Bits b = Square::fromNumber(number)->bit();
        const bool king = p.kings & b;
        out += (p.pieces[0] & b)   ? (king ? 'W' : 'w')
               : (p.pieces[1] & b) ? (king ? 'B' : 'b')
                                   : 'e';
    }
    return out;
}

std::optional<Position> readHubPosition(std::string_view text, std::string& error) {
    if (text.size() != 1 + squareCount) {
        error = "position " + messageText(text) + " is not W or B and 32 squares";
        return std::nullopt;
    }
    Position p;
    if (text[0] != 'W' && text[0] != 'B') {
        error = "position " + messageText(text) + " does not start with W or B";
        return std::nullopt;
    }
    p.side = text[0] == 'W' ? 0 : 1;
    for (int number = 1; number <= squareCount; ++number) {
        const char c = text[std::size_t(number)];
        const Bits b = Square::fromNumber(number)->bit();
        switch (c) {
        case 'W':
            p.kings |= b;
            [[fallthrough]];
        case 'w':
            p.pieces[0] |= b;
            break;
        case 'B':
            p.kings |= b;
            [[fallthrough]];
        case 'b':
            p.pieces[1] |= b;
            break;
        case 'e':
            break;
        default:
            error = "position " + messageText(text) + " has " + messageText(std::string(1, c)) +
                    " for square " + std::to_string(number) + ", not one of w b W B e";
            return std::nullopt;
        }
    }
    for (int side = 0; side < 2; ++side) {
        const char* name = side == 0 ? "W" : "B";
        if (countOf(p.pieces[side]) > maxPiecesASide) {
            error = "position " + messageText(text) + ": " + name + " has more than 12 pieces";
            return std::nullopt;
        }
        if (p.men(side) & crowningSquares(side)) {
            error = "position " + messageText(text) + ": a man of " + name +
                    " stands on the row where it is crowned";
            return std::nullopt;
        }
    }
    p.rehash();
    return p;
}

} // namespace tolmira::hub
