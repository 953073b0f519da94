// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace tolmira::test {

// A row's description as a test name, a word to each capital: "no piece, no move" is
// NoPieceNoMove, "the other side's men" TheOtherSidesMen. Unnamed, a row of a table is
// named by its number, and the test list shows the bytes of its value, addresses among
// them, which change from build to build.
std::string rowName(std::string_view description);

// Names each row of a parameterised suite by its `name` field.
struct RowName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return rowName(info.param.name);
    }
};

} // namespace tolmira::test
