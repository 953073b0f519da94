// SPDX-License-Identifier: GPL-3.0-or-later
// «Из этой позиции»: the moves the open collection's games played from the position the
// board shows, and the games themselves.
#include "app/core_texts.h"
#include "app/explorer_panel.h"
#include "app/main_window.h"
#include "board/notation.h"
#include "rules/board_position.h"

#include <QFile>
#include <QTimer>

namespace tolmira::app {

void MainWindow::toggleExplorer() {
    explorerOn_ = !explorerOn_;
    if (!explorerPanel_) {
        explorerPanel_ = new ExplorerPanel(this);
        connect(explorerPanel_, &ExplorerPanel::moveChosen, this, &MainWindow::showExploredMove);
        connect(explorerPanel_, &ExplorerPanel::gameChosen, this, &MainWindow::openExploredGame);
        explorer_.changed = [this] { followExplorer(true); };
        explorerFollow_ = new QTimer(this);
        // A look-up takes well under a millisecond: the list follows the board as the
        // analysis does.
        explorerFollow_->setInterval(30);
        connect(explorerFollow_, &QTimer::timeout, this, [this] { followExplorer(); });
    }
    placeMoveList();
    if (explorerOn_) {
        if (!collectionFile_.empty())
            explorer_.open(collectionFile_);
        explorerFollow_->start();
        followExplorer(true);
    } else {
        explorerFollow_->stop();
    }
}

void MainWindow::followExplorer(bool always) {
    if (!explorerPanel_ || !explorerOn_)
        return;
    const std::optional<board::Position> position = study_.shownPosition();
    const board::RuleSet rules = study_.shownRules();
    const auto now = std::tuple(position ? position->hash : 0, rules, explorer_.state());
    if (!always && explored_ == now)
        return;
    explored_ = now;
    exploredMoves_ = {};
    switch (explorer_.state()) {
    case CollectionExplorer::State::none:
        explorerPanel_->showMessage(tr("Нет открытого сборника"));
        return;
    case CollectionExplorer::State::indexing:
        explorerPanel_->showMessage(tr("Индексирование…"));
        return;
    case CollectionExplorer::State::failed:
        explorerPanel_->showMessage(tr("Сборник не читается."));
        return;
    case CollectionExplorer::State::ready:
        break;
    }
    if (!position) {
        explorerPanel_->showMessage(tr("Позиция посреди взятия."));
        return;
    }
    exploredMoves_ = explorer_.lookUp(*position);
    std::vector<QString> names;
    for (const MoveFromPosition& m : exploredMoves_.moves) {
        const std::optional<board::Move> move = generatedMove(*position, m.move);
        names.push_back(
            move ? QString::fromStdString(board::moveText(*move, board::moveNaming(rules)))
                 : QStringLiteral("?"));
    }
    explorerPanel_->showMoves(exploredMoves_, names,
                              [this](std::uint32_t n) { return collectionGameTitle(n); });
}

QString MainWindow::collectionGameTitle(std::uint32_t number) const {
    const auto [white, black] = explorer_.gamePlayers(number);
    const QString game = tr("Партия %1").arg(number);
    if (white.empty() && black.empty())
        return game;
    return game + QStringLiteral(": ") + QString::fromUtf8(white.data(), qsizetype(white.size())) +
           QStringLiteral(" – ") + QString::fromUtf8(black.data(), qsizetype(black.size()));
}

void MainWindow::showExploredMove(int index) {
    const std::optional<board::Position> position = study_.shownPosition();
    if (!position || index < 0 || std::size_t(index) >= exploredMoves_.moves.size() || editing())
        return;
    const board::RuleSet rules = study_.shownRules();
    const std::optional<board::Move> move =
        generatedMove(*position, exploredMoves_.moves[std::size_t(index)].move);
    if (!move)
        return;
    const board::Position after = board::makeMove(*position, *move, rules);
    const GameRecord& record = session_.record().record();
    const auto shown = std::size_t(study_.shownMoves());
    if (record.hasPositions() && shown < record.completeMoves() &&
        record.positionAt(shown + 1) == after) {
        viewMove(int(shown) + 1);
        return;
    }
    // Off the game's line the move can only be played, and only where a person is to move.
    if (!viewing() && !boxOpen() && session_.game().betweenMoves())
        session_.playPersonMove(movePath(*move));
}

bool MainWindow::openExploredGame(std::uint32_t number) {
    if (boxOpen() || editing() || !session_.game().betweenMoves())
        return false;
    if (explorer_.gameText(number).empty())
        return false;
    PdnReadResult read = explorer_.readGame(number);
    if (!read.game) {
        reportError(coreText(read.error.ru));
        return false;
    }
    if (viewing())
        backToGame();
    PdnGame& game = *read.game;
    nameGame(QFile::decodeName(QByteArray::fromStdString(explorer_.fileName())),
             pdnPlayers(game.white, game.black));
    session_.load(GameFromFile{game.final, std::move(game.record), game.rules,
                               std::move(game.white), std::move(game.black), false,
                               std::move(game.event), std::move(game.date), std::move(game.result),
                               game.timeControl});
    return true;
}

} // namespace tolmira::app
