// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/notation.h"

#include <cassert>
#include <cctype>
#include <utility>

namespace tolmira::board {

namespace {

// One square as written: a playing square, or a light square a1..h8, which reads as
// well but stands for none.
struct SquareRead {
    std::optional<Square> square;
    bool light = false;
    explicit operator bool() const { return square || light; }
};

// Reads one square, algebraic or numbered; advances `at`.
SquareRead readSquare(std::string_view text, std::size_t& at) {
    if (at < text.size() && !std::isdigit(static_cast<unsigned char>(text[at]))) {
        const std::string_view name = text.substr(at, 2);
        if (!isCellName(name))
            return {};
        const std::optional<Square> square = Square::fromName(name);
        at += 2;
        return {square, !square};
    }
    int number = 0;
    std::size_t digits = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && digits < 3) {
        number = number * 10 + (text[at] - '0');
        ++at;
        ++digits;
    }
    return {digits == 0 ? std::nullopt : Square::fromNumber(number)};
}

// Squares joined by "-", ":" or "x", light ones included.
struct SquaresRead {
    WrittenMove move; // the playing squares
    int squares = 0;  // all of them
    bool light = false;
};

std::optional<SquaresRead> readSquares(std::string_view text) {
    SquaresRead read;
    std::size_t at = 0;
    for (;;) {
        const SquareRead square = readSquare(text, at);
        if (!square)
            return std::nullopt;
        if (square.square)
            read.move.squares.push_back(*square.square);
        read.light = read.light || square.light;
        ++read.squares;
        if (at == text.size())
            break;
        const char joint = text[at];
        if (joint != '-' && joint != ':' && joint != 'x')
            return std::nullopt;
        read.move.capture = read.move.capture || joint != '-';
        ++at;
    }
    return read;
}

// The capture `m` of the game's own rules stopped after its first `length` landings: what
// it has taken by then and whether a man has crossed its far row.
Move cutShort(const Position& p, const Move& m, int length) {
    Move cut = m;
    cut.length = std::uint8_t(length);
    cut.to = m.path[length - 1];
    cut.captured = 0;
    cut.crowned = false;
    const bool man = (p.kings & bit(m.from)) == 0;
    const Bits far = crowningSquares(p.side);
    Square at = Square::fromIndex(m.from);
    for (int i = 0; i < length; ++i) {
        const Square land = Square::fromIndex(m.path[i]);
        cut.captured |= takenBetween(m, at, land).bit();
        cut.crowned = cut.crowned || (man && (far & land.bit()));
        at = land;
    }
    return cut;
}

bool samePath(const Move& a, const Move& b) {
    return a.from == b.from && a.length == b.length &&
           std::equal(a.path.begin(), a.path.begin() + a.length, b.path.begin());
}

// The landings written after the first square, in order, with the last one last.
bool passesInOrder(const Move& m, const WrittenMove& written) {
    if (m.path[m.length - 1] != written.squares.back().index())
        return false;
    std::size_t w = 1;
    for (int i = 0; i < m.length; ++i)
        if (w < written.squares.size() && m.path[i] == written.squares[w].index())
            ++w;
    return w == written.squares.size();
}

} // namespace

Square takenBetween(const Move& m, Square from, Square to) {
    const int dc = to.col() > from.col() ? 1 : -1;
    const int dr = to.row() > from.row() ? 1 : -1;
    for (int col = from.col() + dc, row = from.row() + dr; col != to.col(); col += dc, row += dr) {
        const Square between = *Square::fromColRow(col, row);
        if (m.captured & between.bit())
            return between;
    }
    assert(!"a capture takes a piece between each two of its squares");
    return to;
}

std::vector<Square> moveSquares(const Move& m) {
    std::vector<Square> squares{Square::fromIndex(m.from)};
    if (!m.isCapture())
        squares.push_back(Square::fromIndex(m.to));
    for (int i = 0; i < m.length; ++i)
        squares.push_back(Square::fromIndex(m.path[i]));
    return squares;
}

std::string moveText(const WrittenMove& move, SquareNaming naming) {
    const char joint = naming == SquareNaming::Coordinates ? ' ' : move.capture ? ':' : '-';
    std::string out;
    for (const Square& square : move.squares) {
        if (!out.empty())
            out += joint;
        out += cellName(square.col(), square.row(), naming);
    }
    return out;
}

std::string moveText(const Move& m, SquareNaming naming) {
    return moveText(WrittenMove{moveSquares(m), m.isCapture()}, naming);
}

std::optional<WrittenMove> readMoveText(std::string_view text) {
    std::optional<SquaresRead> read = readSquares(text);
    if (!read || read->light || read->squares < 2)
        return std::nullopt;
    return std::move(read->move);
}

bool namesLightSquare(std::string_view text) {
    const std::optional<SquaresRead> read = readSquares(text);
    return read && read->light && read->squares >= 2;
}

FoundMove findMove(const Position& p, const WrittenMove& written, RuleSet rules) {
    const int from = written.squares.front().index();
    MoveList list;
    generateMoves(p, list, rules);
    if (written.squares.size() == 2 && !written.capture) {
        for (const Move& m : list)
            if (!m.isCapture() && m.from == from && m.to == written.squares[1].index())
                return {m};
    }
    // The captures of the piece on the first square; under the game's own rules each also
    // cut short at every landing.
    std::vector<Move> sequences;
    for (const Move& m : list) {
        if (!m.isCapture() || m.from != from)
            continue;
        const int shortest = rules == RuleSet::Tolmira ? 1 : m.length;
        for (int length = shortest; length <= m.length; ++length) {
            const Move cut = length == m.length ? m : cutShort(p, m, length);
            if (std::none_of(sequences.begin(), sequences.end(),
                             [&](const Move& s) { return samePath(s, cut); }))
                sequences.push_back(cut);
        }
    }
    const Move* fit = nullptr;
    int fits = 0;
    for (const Move& m : sequences) {
        const bool exact =
            m.length + 1 == int(written.squares.size()) &&
            std::equal(m.path.begin(), m.path.begin() + m.length, written.squares.begin() + 1,
                       [](std::uint8_t a, Square b) { return a == b.index(); });
        if (exact)
            return {m};
        if (passesInOrder(m, written)) {
            fit = &m;
            ++fits;
        }
    }
    if (fits == 0)
        return {Move{}, MoveRefusal::Illegal};
    if (fits > 1)
        return {Move{}, MoveRefusal::Ambiguous};
    return {*fit};
}

} // namespace tolmira::board
