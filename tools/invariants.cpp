#include "tools/invariants.h"

#include <array>
#include <sstream>

namespace tolmira {

namespace {

template <typename... Parts>
std::string text(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

} // namespace

std::string positionFault(const GameState& s) {
    std::array<int, 3> pieces{};
    for (int row = 0; row <= 8; ++row) {
        for (int col = 1; col <= 9; ++col) {
            const std::uint8_t p = s.Board[row * 9 + col - 1];
            if (p == pcEmpty)
                continue;
            const std::string square = text("(", col, ",", row, ")");
            if (p > pcKing2)
                return text("code ", int(p), " on square ", square);
            if (!onBoard(col, row))
                return "a piece outside the playing area at " + square;
            if ((col - row) % 2 == 0)
                return "a piece on a light square at " + square;
            if (crownedCode(p, row) != p)
                return "an uncrowned man on its far row at " + square;
            ++pieces[OwnerOf(p)];
        }
    }
    for (int player = 1; player <= 2; ++player) {
        if (pieces[player] > 12)
            return text("player ", player, " has ", pieces[player], " pieces");
        const int taken = 12 - pieces[opponentOf(player)];
        if (s.Score[player] != taken)
            return text("player ", player, "'s score is ", s.Score[player], " but ", taken,
                        " pieces were taken from the other side");
    }
    return {};
}

std::string boardPicture(const GameState& s) {
    static constexpr char symbols[] = ".wbWB";
    std::string out;
    for (int row = 0; row <= 7; ++row) {
        for (int col = 1; col <= 8; ++col) {
            const std::uint8_t p = s.at(col, row);
            out += p <= pcKing2 ? ((col - row) % 2 != 0 || p ? symbols[p] : ' ') : '?';
        }
        out += '\n';
    }
    return out;
}

} // namespace tolmira
