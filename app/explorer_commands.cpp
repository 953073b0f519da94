// SPDX-License-Identifier: GPL-3.0-or-later
// «Из этой позиции»: the moves the open collection's games played from the position the
// board shows, and the games themselves.
#include "app/core_texts.h"
#include "app/explorer_panel.h"
#include "app/main_window.h"
#include "board/notation.h"
#include "record/pdn_reader.h"
#include "rules/board_position.h"

#include <QFile>
#include <QTimer>

namespace tolmira::app {

namespace {

// The value of tag `name` among the tags a game's text starts with; empty when it has none.
std::string_view collectionTag(std::string_view game, std::string_view name) {
    for (std::size_t at = 0; at < game.size();) {
        std::size_t end = game.find('\n', at);
        end = end == std::string_view::npos ? game.size() : end + 1;
        std::string_view line = game.substr(at, end - at);
        at = end;
        const std::size_t first = line.find_first_not_of(" \t\r\n");
        if (first == std::string_view::npos)
            continue;
        if (line[first] != '[')
            break;
        line.remove_prefix(first + 1);
        if (!line.starts_with(name) || line.substr(name.size(), 2) != " \"")
            continue;
        line.remove_prefix(name.size() + 2);
        return line.substr(0, line.find('"'));
    }
    return {};
}

} // namespace

void MainWindow::toggleExplorer() {
    explorerOn_ = !explorerOn_;
    if (!explorerPanel_) {
        explorerPanel_ = new ExplorerPanel(this);
        connect(explorerPanel_, &ExplorerPanel::moveChosen, this, &MainWindow::showExploredMove);
        connect(explorerPanel_, &ExplorerPanel::gameChosen, this, &MainWindow::openCollectionGame);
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
    const std::string_view text = explorer_.gameText(number);
    const std::string_view white = collectionTag(text, "White"),
                           black = collectionTag(text, "Black");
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

bool MainWindow::openCollectionGame(std::uint32_t number) {
    if (boxOpen() || editing() || !session_.game().betweenMoves())
        return false;
    const std::string_view text = explorer_.gameText(number);
    if (text.empty())
        return false;
    PdnReadResult read = readPdn(text, explorer_.fileName());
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
                               std::move(game.event), std::move(game.date),
                               std::move(game.result)});
    return true;
}

} // namespace tolmira::app
