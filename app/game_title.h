// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/collection_file.h"

#include <QString>

#include <optional>
#include <string>

namespace tolmira::app {

// The players a PDN game's White and Black tags name; "?" for one that is missing when
// the other is there, nothing when neither is.
struct PdnPlayers {
    QString white, black;
    bool named() const { return !white.isEmpty() || !black.isEmpty(); }
};
PdnPlayers pdnPlayers(const std::string& white, const std::string& black);

// What the window's title says after the program's name for a game loaded from
// `fileName`: "White – Black" for a PDN game that names its players, else the file's
// name.
QString gameTitle(const QString& fileName, const PdnPlayers& players);

// A game opened from a collection's list: its file, its number there (from 0) and where
// its bytes stand, for «Сохранить в сборник…» to write it back over them.
struct CollectionGamePlace {
    QString fileName;
    int game = 0;
    GamePlace place;
};

// Where a game came from, as the title names it: its file and its players; and its place
// in a collection when it was opened from one.
struct GameName {
    QString fileName;
    PdnPlayers players;
    std::optional<CollectionGamePlace> inCollection;
};

} // namespace tolmira::app
