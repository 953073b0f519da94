// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/fen_text.h"

#include "board/square.h"
#include "rules/position_texts.h"

#include <cctype>

namespace tolmira {

std::optional<std::string> normalizedFen(std::string_view fen) {
    std::string compact;
    for (char c : fen)
        if (!std::isspace(static_cast<unsigned char>(c)))
            compact += c;
    if (!compact.empty() && compact.back() == '.')
        compact.pop_back();
    // Fields after the pieces that some programs add, a move counter "H0" or "F1": past
    // the third part, a part that starts with neither side's letter says nothing of the
    // position.
    std::size_t colon = compact.find(':');
    for (int part = 1; colon != std::string::npos && part < 3; ++part)
        colon = compact.find(':', colon + 1);
    if (colon != std::string::npos) {
        bool extrasOnly = true;
        for (std::size_t at = colon; at != std::string::npos; at = compact.find(':', at + 1)) {
            const char first = at + 1 < compact.size() ? compact[at + 1] : '\0';
            extrasOnly = extrasOnly && std::isalpha(static_cast<unsigned char>(first)) &&
                         first != 'W' && first != 'B';
        }
        if (extrasOnly)
            compact.erase(colon);
    }
    std::string out;
    std::size_t at = 0;
    auto number = [&](int& n) {
        n = 0;
        std::size_t digits = 0;
        while (at < compact.size() && std::isdigit(static_cast<unsigned char>(compact[at])) &&
               digits < 3) {
            n = n * 10 + (compact[at++] - '0');
            ++digits;
        }
        return digits > 0;
    };
    while (at < compact.size()) {
        // A piece starts after the side letter or a comma.
        const bool pieceStart = !out.empty() && (out.back() == ',' || out.back() == 'W' ||
                                                 out.back() == 'B' || out.back() == 'K');
        // A king is "k" in some files.
        if (pieceStart && out.back() != 'K' && compact[at] == 'k') {
            out += 'K';
            ++at;
            continue;
        }
        if (!pieceStart || !std::isdigit(static_cast<unsigned char>(compact[at]))) {
            out += compact[at++];
            continue;
        }
        int from = 0, to = 0;
        number(from);
        to = from;
        if (at < compact.size() && compact[at] == '-') {
            ++at;
            if (!number(to))
                return std::nullopt;
        }
        if (from < 1 || to > 32 || from > to)
            return std::nullopt;
        const bool king = out.back() == 'K';
        for (int n = from; n <= to; ++n) {
            if (n > from)
                out += king ? ",K" : ",";
            out += board::Square::fromNumber(n)->name();
        }
    }
    return out;
}

std::optional<TextPosition> readFenText(std::string_view text, PositionTextError& error) {
    const std::optional<std::string> fen = normalizedFen(text);
    if (!fen) {
        error = {texts::positionBadNumber, "a square number is not one of 1 to 32"};
        return std::nullopt;
    }
    return parsePositionText(*fen, error);
}

} // namespace tolmira
