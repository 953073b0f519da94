// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/position_index.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QTreeWidget;

namespace tolmira::app {

// «Из этой позиции»: the moves the open collection's games played from the position on the
// board, each with its number of games and the shares of White's wins, draws and Black's
// wins, and below them the games of the move chosen, or of all of them.
class ExplorerPanel : public QWidget {
    Q_OBJECT
public:
    explicit ExplorerPanel(QWidget* parent = nullptr);

    // A line instead of moves: no collection, indexing, a file that cannot be read.
    void showMessage(const QString& text);
    // `names` are the moves' texts in the board's notation, one for each of found.moves;
    // `gameTitle` names a game by its number.
    void showMoves(const PositionLookUp& found, const std::vector<QString>& names,
                   const std::function<QString(std::uint32_t)>& gameTitle);

    QString messageText() const;
    QTreeWidget* moveTable() const { return moves_; }
    QListWidget* gameList() const { return games_; }
    // The moves as listed, for tests and screen readers: "c3-d4 3 …" a line each.
    QStringList moveRows() const;
    // The numbers of the games listed.
    std::vector<std::uint32_t> listedGames() const;

    // The share of `part` in `whole` as the panel shows it: "33%".
    static QString share(std::uint32_t part, std::uint32_t whole);

signals:
    // The move in row `index` of the look-up was clicked or its row entered.
    void moveChosen(int index);
    // Game `number` (from 1) was clicked or its row entered.
    void gameChosen(std::uint32_t number);

private:
    void showLists(bool shown);
    void listGames(const std::vector<std::uint32_t>& games);
    void moveSelected();

    QLabel* message_ = nullptr;
    QTreeWidget* moves_ = nullptr;
    QListWidget* games_ = nullptr;
    PositionLookUp shown_;
    std::function<QString(std::uint32_t)> gameTitle_;
};

} // namespace tolmira::app
