// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/move_list_panel.h"

#include "record/move_names.h"
#include "record/record_keeper.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace tolmira::app {

namespace {

const QColor shownBackground(255, 236, 140);
const QColor replayableText(128, 128, 128);
const QColor panelColour(192, 192, 192);
const QColor viewingColour(255, 200, 0);

} // namespace

MoveListModel::MoveListModel(const RecordKeeper& keeper, QObject* parent)
    : QAbstractTableModel(parent), keeper_(keeper) {}

int MoveListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || size_ == 0)
        return 0;
    return (size_ - 1 + (firstSide_ == 2 ? 1 : 0)) / 2 + 1;
}

int MoveListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

int MoveListModel::moveAt(const QModelIndex& index) const {
    if (!index.isValid() || index.column() < 1)
        return -1;
    const int move = index.row() * 2 + index.column() - 1 - (firstSide_ == 2 ? 1 : 0);
    return move >= 0 && move < size_ ? move : -1;
}

QModelIndex MoveListModel::cellOf(int move) const {
    if (move < 0 || move >= size_)
        return {};
    const int slot = move + (firstSide_ == 2 ? 1 : 0);
    return index(slot / 2, 1 + slot % 2);
}

QVariant MoveListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (index.column() == 0)
        return role == Qt::DisplayRole
                   ? QVariant(QString::number(index.row() + 1) + QLatin1Char('.'))
                   : QVariant();
    const int move = moveAt(index);
    if (move < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(boardMoveText(keeper_.record().move(std::size_t(move))));
    case Qt::BackgroundRole:
        return move == shownMove() ? QVariant(QBrush(shownBackground)) : QVariant();
    case Qt::ForegroundRole:
        return move >= current_ ? QVariant(QBrush(replayableText)) : QVariant();
    default:
        return {};
    }
}

void MoveListModel::refresh(int viewed) {
    const GameRecord& record = keeper_.record();
    const int firstSide = record.empty() ? record.startPosition().CurPlayer : record.move(0).side;
    const int size = static_cast<int>(record.size());
    const int current = static_cast<int>(keeper_.current());
    if (keeper_.games() != game_ || firstSide != firstSide_) {
        beginResetModel();
        game_ = keeper_.games();
        firstSide_ = firstSide;
        size_ = size;
        current_ = current;
        viewed_ = viewed;
        endResetModel();
        return;
    }
    // Whatever changed lies from the lowest of the old and new marks to the end.
    int from = std::min({size_, size, current_, current}) - 1;
    for (int v : {viewed_, viewed, shownMove() + 1})
        if (v >= 0)
            from = std::min(from, v - 1);
    from = std::max(from, 0);
    const int oldRows = rowCount();
    size_ = size;
    current_ = current;
    viewed_ = viewed;
    const int rows = rowCount();
    if (rows > oldRows) {
        beginInsertRows({}, oldRows, rows - 1);
        endInsertRows();
    } else if (rows < oldRows) {
        beginRemoveRows({}, rows, oldRows - 1);
        endRemoveRows();
    }
    const int fromRow = std::min(cellOf(std::min(from, size_ - 1)).row(), rows - 1);
    if (rows > 0)
        emit dataChanged(index(std::max(fromRow, 0), 0), index(rows - 1, 2));
}

MoveListPanel::MoveListPanel(const RecordKeeper& keeper, QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, panelColour);
    setPalette(pal);

    model_ = new MoveListModel(keeper, this);
    title_ = new QLabel(tr("Ходы"), this);
    title_->setAlignment(Qt::AlignCenter);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    title_->setAutoFillBackground(true);

    table_ = new QTableView(this);
    table_->setModel(model_);
    table_->horizontalHeader()->hide();
    table_->verticalHeader()->hide();
    table_->setShowGrid(false);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setFocusPolicy(Qt::NoFocus);
    table_->setWordWrap(false);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    back_ = new QPushButton(tr("Вернуться к игре"), this);
    back_->setFocusPolicy(Qt::NoFocus);
    back_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addWidget(title_);
    layout->addWidget(table_, 1);
    layout->addWidget(back_);

    connect(table_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        const int move = model_->moveAt(index);
        if (move >= 0)
            emit viewRequested(move + 1);
    });
    connect(back_, &QPushButton::clicked, this, &MoveListPanel::backToGameRequested);
    connect(table_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        QAction* copy = menu.addAction(tr("Копировать партию в формате PDN"));
        if (menu.exec(table_->viewport()->mapToGlobal(at)) == copy)
            emit copyRequested();
    });
}

void MoveListPanel::refresh() {
    model_->refresh(viewed_);
    const QModelIndex shown = model_->cellOf(model_->shownMove());
    if (shown.isValid() && isVisible())
        table_->scrollTo(shown);
}

void MoveListPanel::setViewed(int count, const QString& move) {
    viewed_ = count;
    const bool viewing = count >= 0;
    QPalette pal = title_->palette();
    pal.setColor(QPalette::Window, viewing ? viewingColour : panelColour);
    title_->setPalette(pal);
    title_->setText(viewing ? tr("Просмотр: после %1").arg(move) : tr("Ходы"));
    back_->setVisible(viewing);
    refresh();
}

void MoveListPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitColumns();
}

void MoveListPanel::fitColumns() {
    // A number column for up to four digits; the two move columns share the rest.
    const int number = table_->fontMetrics().horizontalAdvance(QStringLiteral("0000.")) + 6;
    const int rest = std::max(table_->viewport()->width() - number, 0);
    table_->setColumnWidth(0, number);
    table_->setColumnWidth(1, rest / 2);
    table_->setColumnWidth(2, rest - rest / 2);
}

} // namespace tolmira::app
