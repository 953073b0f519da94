// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tolmira {

// The form of a Russian noun that goes with the number `n`: "1 байт", "2 байта", "5 байт",
// "11 байт", "21 байт", "22 байта".
constexpr const char* pluralRu(long long n, const char* one, const char* few, const char* many) {
    const long long m = n < 0 ? -n : n;
    if (m % 100 >= 11 && m % 100 <= 14)
        return many;
    switch (m % 10) {
    case 1:
        return one;
    case 2:
    case 3:
    case 4:
        return few;
    default:
        return many;
    }
}

// The number and the noun in its form: countRu(132, "байт", "байта", "байт") is "132 байта".
inline std::string countRu(long long n, const char* one, const char* few, const char* many) {
    return std::to_string(n) + " " + pluralRu(n, one, few, many);
}

} // namespace tolmira
