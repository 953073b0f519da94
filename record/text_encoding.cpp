// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/text_encoding.h"

#include <array>

namespace tolmira {

namespace {

// Bytes 0x80..0xBF of the code page; 0xC0..0xFF are А..я in order.
constexpr std::array<char32_t, 64> windows1251High{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// Writes one to three bytes, which is enough because no caller passes a code above U+FFFD. U+0416
// becomes 0xD0 0x96: 0x416 >> 6 is 0x10, and the low six bits are 0x16.
void appendUtf8(std::string& to, char32_t c) {
    if (c < 0x80) {
        to += char(c);
    } else if (c < 0x800) {
        to += char(0xC0 | (c >> 6));
        to += char(0x80 | (c & 0x3F));
    } else {
        to += char(0xE0 | (c >> 12));
        to += char(0x80 | ((c >> 6) & 0x3F));
        to += char(0x80 | (c & 0x3F));
    }
}

char32_t lowerOf(char32_t c) {
    // U+00D7 is the multiplication sign, sitting among the Latin-1 capitals, so it must not be
    // shifted.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
        (c >= 0x0410 && c <= 0x042F))
        return c + 0x20;
    // This block lies 0x50 below its small letters: U+0401 becomes U+0451.
    if (c >= 0x0400 && c <= 0x040F)
        return c + 0x50;
    return c;
}

} // namespace

bool isValidUtf8(std::string_view text) {
    Utf8Check check;
    for (char c : text)
        if (!check.take(static_cast<unsigned char>(c)))
            return false;
    // take() accepts a sequence still waiting for bytes, so only valid() catches text that ends
    // inside one.
    return check.valid();
}

std::string utf8FromWindows1251(std::string_view text) {
    std::string out;
    // Two bytes fit the letters; a few signs such as U+2116 need three, and then the string grows
    // by itself.
    out.reserve(text.size() * 2);
    for (char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (c < 0x80)
            out += byte;
        else if (c < 0xC0)
            appendUtf8(out, windows1251High[c - 0x80]);
        else
            appendUtf8(out, char32_t(0x0410 + (c - 0xC0)));
    }
    return out;
}

std::string_view withoutCutEnd(std::string_view text) {
    // A sequence is at most four bytes: look back that far for its first byte.
    for (std::size_t back = 1; back <= 4 && back <= text.size(); ++back) {
        const auto c = static_cast<unsigned char>(text[text.size() - back]);
        if ((c & 0xC0) == 0x80)
            continue;
        // The first byte tells how long the sequence should be, and `back` is how much of it is
        // there. A final 0xD0 alone has length 2 and back 1, so it is dropped; 0xD0 0x96 is whole
        // and stays.
        const std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        return length > back ? text.substr(0, text.size() - back) : text;
    }
    // Reached for empty text or when only continuation bytes were found; there is no first byte to
    // cut at.
    return text;
}

std::string foldedCase(std::string_view text) {
    std::string out;
    // Folding keeps the length, since one-byte and two-byte codes stay in their own size, so a
    // place found in the result is the same place in `text`.
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        // Only two-byte sequences hold the capitals folded here.
        if (c >= 0xC2 && c <= 0xDF && at + 1 < text.size() &&
            (static_cast<unsigned char>(text[at + 1]) & 0xC0) == 0x80) {
            const char32_t code =
                char32_t((c & 0x1F) << 6) | (static_cast<unsigned char>(text[at + 1]) & 0x3F);
            appendUtf8(out, lowerOf(code));
            at += 2;
            continue;
        }
        // Bytes from 0x80 up are copied unfolded: lowerOf would take a lone 0xC0 for a Latin-1
        // capital.
        out += c < 0x80 ? char(lowerOf(c)) : text[at];
        ++at;
    }
    return out;
}

} // namespace tolmira
