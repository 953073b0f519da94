// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/collection_list_model.h"

#include "app/core_texts.h"
#include "record/text_encoding.h"

#include <QBrush>
#include <QFont>
#include <QPalette>

#include <array>
#include <iterator>
#include <utility>

namespace tolmira::app {

namespace {

// The tag each text column shows; the number and the moves are counted instead.
constexpr std::array<SplitField, CollectionListModel::columns> columnFields{
    SplitField::white,  SplitField::white, SplitField::black,
    SplitField::event,  SplitField::date,  SplitField::round,
    SplitField::result, SplitField::white, SplitField::firstMoves};

} // namespace

void CollectionListModel::clear() {
    beginResetModel();
    listing_ = {};
    endResetModel();
}

void CollectionListModel::append(std::vector<SplitGame> games) {
    if (games.empty())
        return;
    const int first = rowCount();
    beginInsertRows({}, first, first + int(games.size()) - 1);
    listing_.games.insert(listing_.games.end(), std::make_move_iterator(games.begin()),
                          std::make_move_iterator(games.end()));
    endInsertRows();
}

void CollectionListModel::finish(CollectionListing listing) {
    const int had = rowCount();
    if (int(listing.games.size()) > had) {
        beginInsertRows({}, had, int(listing.games.size()) - 1);
        listing_ = std::move(listing);
        endInsertRows();
    } else {
        // The same games: the rows stay as they are.
        listing_ = std::move(listing);
    }
}

int CollectionListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(listing_.games.size());
}

int CollectionListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns;
}

QVariant CollectionListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const SplitGame& game = listing_.games[std::size_t(index.row())];
    const bool unreadable = game.problem != SplitProblem::none;
    switch (role) {
    case Qt::DisplayRole: {
        const std::string field =
            std::move(listFields(game, std::size_t(index.row()) + 1)[std::size_t(index.column())]);
        QString text = QString::fromStdString(field);
        if (index.column() == numberColumn && unreadable)
            text += QStringLiteral(" !");
        // The draw as a narrow column has room for it.
        if (index.column() == resultColumn && text == QLatin1String("1/2-1/2"))
            text = QStringLiteral("½-½");
        return text;
    }
    case Qt::ToolTipRole:
        if (const auto problem = problemText(game.problem))
            return coreText(problem->ru);
        // A long name is cut short in its narrow column.
        if (index.column() == whiteColumn || index.column() == blackColumn)
            return QString::fromUtf8(game.white().data(), qsizetype(game.white().size())) +
                   QStringLiteral(" – ") +
                   QString::fromUtf8(game.black().data(), qsizetype(game.black().size()));
        return {};
    case Qt::FontRole:
        if (unreadable) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return {};
    case Qt::ForegroundRole:
        if (unreadable)
            return QPalette().brush(QPalette::Disabled, QPalette::Text);
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == numberColumn || index.column() == movesColumn)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant CollectionListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    // The result's column is as narrow as its values; its full name is in the tooltip and
    // for screen readers.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole)
        return {};
    if (section == resultColumn && role == Qt::DisplayRole)
        return tr("Рез.", "the result column's heading, short");
    switch (section) {
    case 0:
        return tr("№");
    case 1:
        return tr("Белые");
    case 2:
        return tr("Чёрные");
    case 3:
        return tr("Турнир");
    case 4:
        return tr("Дата");
    case 5:
        return tr("Тур");
    case 6:
        return tr("Результат");
    case 7:
        return tr("Ходы");
    case 8:
        return tr("Начало");
    default:
        return {};
    }
}

CollectionSortFilter::CollectionSortFilter(CollectionListModel& games, QObject* parent)
    : QSortFilterProxyModel(parent), games_(games) {
    setSourceModel(&games);
}

void CollectionSortFilter::setFilterWords(const QString& text) {
    std::string folded = foldedCase(text.trimmed().toStdString());
    if (folded == folded_)
        return;
    folded_ = std::move(folded);
    // One change of the whole layout: removing the rows that no longer match one run at a
    // time takes seconds in a long list.
    invalidate();
}

bool CollectionSortFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    if (folded_.empty())
        return true;
    const auto& games = games_.listing().games;
    return matchesFilter(games[std::size_t(sourceRow)], std::size_t(sourceRow) + 1, folded_);
}

// The fields as written, compared byte by byte: UTF-8 keeps the letters' order, and a
// hundred thousand rows sort without a string made for each comparison.
bool CollectionSortFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const auto& games = games_.listing().games;
    const SplitGame& a = games[std::size_t(left.row())];
    const SplitGame& b = games[std::size_t(right.row())];
    const int column = left.column();
    if (column == CollectionListModel::movesColumn && a.moves() != b.moves())
        return a.moves() < b.moves();
    if (column != CollectionListModel::numberColumn && column != CollectionListModel::movesColumn) {
        const SplitField field = columnFields[std::size_t(column)];
        const int order = a.field(field).compare(b.field(field));
        if (order != 0)
            return order < 0;
    }
    return left.row() < right.row();
}

} // namespace tolmira::app
