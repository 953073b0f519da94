// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/texts.h"

namespace tolmira::texts {

std::string fill(std::string_view templ, std::initializer_list<std::string> args) {
    std::string out;
    out.reserve(templ.size());
    for (std::size_t i = 0; i < templ.size(); ++i) {
        const char c = templ[i];
        if (c == '%' && i + 1 < templ.size() && templ[i + 1] >= '1' && templ[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(templ[i + 1] - '1');
            if (n < args.size()) {
                out += *(args.begin() + n);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::string scoreText(int first, int second) {
    return fill(score, {std::to_string(first), std::to_string(second)});
}

std::string moverText(int player) {
    return fill(mover, {std::to_string(player)});
}

} // namespace tolmira::texts
