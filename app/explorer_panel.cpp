// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explorer_panel.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tolmira::app {

namespace {

constexpr int explorerMargin = 6;
// A list of more games than this says how many it leaves out: nobody scrolls through them,
// and naming each costs a look at its tags.
constexpr std::size_t gamesListed = 500;

} // namespace

ExplorerPanel::ExplorerPanel(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(explorerMargin, explorerMargin, explorerMargin, explorerMargin);
    column->setSpacing(4);
    auto* title = new QLabel(tr("Из этой позиции"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    message_ = new QLabel(this);
    message_->setWordWrap(true);
    moves_ = new QTreeWidget(this);
    moves_->setRootIsDecorated(false);
    moves_->setUniformRowHeights(true);
    moves_->setAllColumnsShowFocus(true);
    // The shares are headed by the results, as a game's record writes them: the column
    // holds five narrow columns without a scroll bar.
    moves_->setHeaderLabels({tr("Ход"), tr("Партий"), QStringLiteral("2-0"), QStringLiteral("1-1"),
                             QStringLiteral("0-2")});
    QTreeWidgetItem* header = moves_->headerItem();
    header->setToolTip(2, tr("Белые выиграли"));
    header->setToolTip(3, tr("Ничьи"));
    header->setToolTip(4, tr("Чёрные выиграли"));
    moves_->header()->setStretchLastSection(false);
    moves_->header()->setMinimumSectionSize(8);
    moves_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    moves_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    moves_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    moves_->setAccessibleName(tr("Ходы из этой позиции"));
    games_ = new QListWidget(this);
    games_->setAccessibleName(tr("Партии с этим ходом"));
    column->addWidget(title);
    column->addWidget(message_);
    column->addWidget(moves_, 3);
    column->addWidget(games_, 2);
    // Takes the room of the lists while a line stands alone, keeping it at the top.
    column->addStretch(0);
    setAccessibleName(tr("Из этой позиции"));

    connect(moves_, &QTreeWidget::itemSelectionChanged, this, &ExplorerPanel::moveSelected);
    const auto chooseMove = [this](QTreeWidgetItem* item) {
        if (item)
            emit moveChosen(moves_->indexOfTopLevelItem(item));
    };
    connect(moves_, &QTreeWidget::itemClicked, this, chooseMove);
    connect(moves_, &QTreeWidget::itemActivated, this, chooseMove);
    const auto chooseGame = [this](QListWidgetItem* item) {
        if (item && item->data(Qt::UserRole).isValid())
            emit gameChosen(item->data(Qt::UserRole).toUInt());
    };
    connect(games_, &QListWidget::itemClicked, this, chooseGame);
    connect(games_, &QListWidget::itemActivated, this, chooseGame);
    showMessage({});
}

QString ExplorerPanel::share(std::uint32_t part, std::uint32_t whole) {
    const std::uint64_t percent = whole ? (std::uint64_t(part) * 200 + whole) / (2 * whole) : 0;
    return QStringLiteral("%1%").arg(percent);
}

void ExplorerPanel::showMessage(const QString& text) {
    shown_ = {};
    message_->setText(text);
    message_->setVisible(!text.isEmpty());
    moves_->clear();
    games_->clear();
    showLists(text.isEmpty());
    setAccessibleDescription(text);
}

void ExplorerPanel::showMoves(const PositionLookUp& found, const std::vector<QString>& names,
                              const std::function<QString(std::uint32_t)>& gameTitle) {
    shown_ = found;
    gameTitle_ = gameTitle;
    const QSignalBlocker quiet(moves_);
    moves_->clear();
    for (std::size_t i = 0; i < found.moves.size(); ++i) {
        const MoveFromPosition& m = found.moves[i];
        const auto games = std::uint32_t(m.games.size());
        auto* row = new QTreeWidgetItem(moves_, {i < names.size() ? names[i] : QString(),
                                                 QString::number(games), share(m.whiteWon, games),
                                                 share(m.drawn, games), share(m.blackWon, games)});
        for (int c = 1; c < 5; ++c)
            row->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    const bool any = !found.moves.empty();
    message_->setText(any ? tr("Партий: %1").arg(found.games)
                          : tr("Из этой позиции в сборнике не играли."));
    message_->setVisible(true);
    showLists(any);
    setAccessibleDescription(message_->text());
    moveSelected();
}

void ExplorerPanel::showLists(bool shown) {
    moves_->setVisible(shown);
    games_->setVisible(shown);
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->setStretch(column->count() - 1, shown ? 0 : 1);
}

void ExplorerPanel::moveSelected() {
    const QList<QTreeWidgetItem*> chosen = moves_->selectedItems();
    if (!chosen.isEmpty()) {
        const int index = moves_->indexOfTopLevelItem(chosen.front());
        if (index >= 0 && std::size_t(index) < shown_.moves.size()) {
            listGames(shown_.moves[std::size_t(index)].games);
            return;
        }
    }
    std::vector<std::uint32_t> all;
    for (const MoveFromPosition& m : shown_.moves)
        all.insert(all.end(), m.games.begin(), m.games.end());
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    listGames(all);
}

void ExplorerPanel::listGames(const std::vector<std::uint32_t>& games) {
    games_->clear();
    for (std::size_t i = 0; i < games.size() && i < gamesListed; ++i) {
        auto* item = new QListWidgetItem(
            gameTitle_ ? gameTitle_(games[i]) : tr("Партия %1").arg(games[i]), games_);
        item->setData(Qt::UserRole, games[i]);
    }
    if (games.size() > gamesListed)
        new QListWidgetItem(tr("и ещё %1").arg(games.size() - gamesListed), games_);
}

QString ExplorerPanel::messageText() const {
    return message_->text();
}

QStringList ExplorerPanel::moveRows() const {
    QStringList rows;
    for (int i = 0; i < moves_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = moves_->topLevelItem(i);
        QStringList cells;
        for (int c = 0; c < item->columnCount(); ++c)
            cells << item->text(c);
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}

std::vector<std::uint32_t> ExplorerPanel::listedGames() const {
    std::vector<std::uint32_t> numbers;
    for (int i = 0; i < games_->count(); ++i)
        if (const QVariant n = games_->item(i)->data(Qt::UserRole); n.isValid())
            numbers.push_back(n.toUInt());
    return numbers;
}

} // namespace tolmira::app
