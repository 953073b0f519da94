// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/game_record.h"
#include "rules/saved_game.h"

#include <string>

namespace tolmira {

// A game as a PDN file gives it: the moves with the position they start from, the last
// position, and the kinds its player tags name.
struct PdnGame {
    GameRecord record;
    // After the last move; the kinds come from the White and Black tags.
    SavedGame final;
};

// The player tag of a side: "Компьютер" for a computer side, else "Игрок N".
std::string playerTag(int player, int kind);

} // namespace tolmira
