// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace tolmira {

// The fields a game file holds, in file order.
struct SavedGame {
    std::array<std::uint8_t, 81> Board{};
    std::int32_t HoverCol = 0;
    std::int32_t HoverRow = 0;
    std::int32_t CurPlayer = 1;
    std::int32_t InCapture = 0;
    std::int32_t Score1 = 0;
    std::int32_t Score2 = 0;
    std::int32_t SelState = 0;
    std::int32_t SelCol = 0;
    std::int32_t SelRow = 0;
    std::int32_t DestCol = 0;
    std::int32_t DestRow = 0;
    std::int32_t Kind1 = 0;
    std::int32_t Kind2 = 0;
};

} // namespace tolmira
