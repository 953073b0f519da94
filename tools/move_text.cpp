// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/move_text.h"

namespace tolmira {

std::string moveText(int player, const std::vector<PathStep>& path) {
    std::string text = std::to_string(player);
    text.append(" ").append(std::to_string(path.front().fromCol)).append(",");
    text.append(std::to_string(path.front().fromRow));
    for (const PathStep& step : path) {
        text.append(" ").append(std::to_string(step.toCol)).append(",");
        text.append(std::to_string(step.toRow));
    }
    return text;
}

} // namespace tolmira
