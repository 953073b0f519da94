// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace tolmira::app {

// The players a PDN text's White and Black tags name, read from the tags before its
// first move; "?" for a tag that is missing.
struct PdnPlayers {
    QString white, black;
    bool named() const { return !white.isEmpty() || !black.isEmpty(); }
};
PdnPlayers pdnPlayers(const QByteArray& text);

// What the window's title says after the program's name for a game loaded from
// `fileName`: "White – Black" for a PDN game that names its players, else the file's
// name.
QString gameTitle(const QString& fileName, const PdnPlayers& players);

} // namespace tolmira::app
