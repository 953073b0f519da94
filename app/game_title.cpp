// SPDX-License-Identifier: GPL-3.0-or-later
// The window's title and the side pictures' tooltips name the game loaded.
#include "app/game_title.h"

#include "app/app_info.h"
#include "app/main_window.h"
#include "app/picture_box.h"

#include <QFileInfo>

#include <utility>

namespace tolmira::app {

PdnPlayers pdnPlayers(const std::string& white, const std::string& black) {
    const QString w = QString::fromStdString(white).trimmed();
    const QString b = QString::fromStdString(black).trimmed();
    if (w.isEmpty() && b.isEmpty())
        return {};
    const auto orUnknown = [](const QString& v) { return v.isEmpty() ? QStringLiteral("?") : v; };
    return {orUnknown(w), orUnknown(b)};
}

QString gameTitle(const QString& fileName, const PdnPlayers& players) {
    if (players.named())
        return players.white + QStringLiteral(" – ") + players.black;
    return QFileInfo(fileName).fileName();
}

void MainWindow::nameGame(const QString& fileName, const PdnPlayers& players,
                          std::optional<CollectionGamePlace> inCollection) {
    gameName_ = {fileName, players, std::move(inCollection)};
    const QString program = QString::fromUtf8(windowCaption);
    setWindowTitle(fileName.isEmpty()
                       ? program
                       : program + QStringLiteral(" — ") + gameTitle(fileName, players));
    player1Picture->setToolTip(players.white);
    player2Picture->setToolTip(players.black);
}

} // namespace tolmira::app
