// SPDX-License-Identifier: GPL-3.0-or-later
// The window's title and the side pictures' tooltips name the game loaded.
#include "app/game_title.h"

#include "app/app_info.h"
#include "app/main_window.h"
#include "app/picture_box.h"
#include "session/game_files.h"

#include <QFile>
#include <QFileInfo>

#include <cctype>
#include <utility>

namespace tolmira::app {

namespace {

// The tag that starts at text[at], '[', as name and value; `at` ends past its ']'.
std::pair<QByteArray, QByteArray> readTag(const QByteArray& text, qsizetype& at) {
    QByteArray name, value;
    ++at;
    while (at < text.size() && std::isalnum(static_cast<unsigned char>(text[at])))
        name += text[at++];
    while (at < text.size() && text[at] != '"' && text[at] != ']' && text[at] != '\n')
        ++at;
    if (at < text.size() && text[at] == '"') {
        ++at;
        while (at < text.size() && text[at] != '"' && text[at] != '\n') {
            if (text[at] == '\\' && at + 1 < text.size())
                ++at;
            value += text[at++];
        }
    }
    while (at < text.size() && text[at] != ']' && text[at] != '\n')
        ++at;
    if (at < text.size() && text[at] == ']')
        ++at;
    return {name, value};
}

} // namespace

PdnPlayers pdnPlayers(const QByteArray& text) {
    QByteArray white, black;
    qsizetype at = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    bool lineStart = true;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '\n' || std::isspace(static_cast<unsigned char>(c)) ||
            static_cast<unsigned char>(c) < 0x20) {
            if (c == '\n')
                lineStart = true;
            ++at;
            continue;
        }
        if (c == '%' && lineStart) {
            while (at < text.size() && text[at] != '\n')
                ++at;
            continue;
        }
        lineStart = false;
        if (c != '[')
            break; // the moves begin
        const auto [name, value] = readTag(text, at);
        if (name == "White")
            white = value.trimmed();
        else if (name == "Black")
            black = value.trimmed();
    }
    if (white.isEmpty() && black.isEmpty())
        return {};
    const auto or_unknown = [](const QByteArray& v) {
        return v.isEmpty() ? QStringLiteral("?") : QString::fromUtf8(v);
    };
    return {or_unknown(white), or_unknown(black)};
}

QString gameTitle(const QString& fileName, const PdnPlayers& players) {
    if (players.named())
        return players.white + QStringLiteral(" – ") + players.black;
    return QFileInfo(fileName).fileName();
}

void MainWindow::nameGame(const QString& fileName) {
    PdnPlayers players;
    if (!fileName.isEmpty() && isPdnName(QFile::encodeName(fileName).toStdString())) {
        QFile file(fileName);
        if (file.open(QIODevice::ReadOnly))
            players = pdnPlayers(file.read(64 * 1024));
    }
    const QString program = QString::fromUtf8(windowCaption);
    setWindowTitle(fileName.isEmpty()
                       ? program
                       : program + QStringLiteral(" — ") + gameTitle(fileName, players));
    player1Picture->setToolTip(players.white);
    player2Picture->setToolTip(players.black);
}

} // namespace tolmira::app
