// SPDX-License-Identifier: GPL-3.0-or-later
#include "row_name.h"

#include <cctype>

namespace tolmira::test {

std::string rowName(std::string_view description) {
    std::string name;
    bool wordStarts = true;
    for (const char ch : description) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c)) {
            name += wordStarts ? char(std::toupper(c)) : ch;
            wordStarts = false;
        } else if (ch != '\'') {
            // An apostrophe stays inside its word: "side's" is Sides.
            wordStarts = true;
        }
    }
    return name;
}

} // namespace tolmira::test
