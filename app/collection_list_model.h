// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/pdn_collection.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <string>
#include <vector>

namespace tolmira::app {

// The games of a collection as rows: number, White, Black, Event, Date, Round, Result,
// moves and first moves. A game that cannot be read is marked and says why in its tooltip.
class CollectionListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int columns = 9;
    static constexpr int numberColumn = 0;
    static constexpr int whiteColumn = 1;
    static constexpr int blackColumn = 2;
    static constexpr int resultColumn = 6;
    static constexpr int movesColumn = 7;

    using QAbstractTableModel::QAbstractTableModel;

    void clear();
    // Games found after those already listed.
    void append(std::vector<SplitGame> games);
    // The reading's end: the listing as read, its games those listed and maybe a few more.
    void finish(CollectionListing listing);
    const CollectionListing& listing() const { return listing_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    CollectionListing listing_;
};

// Sorts the rows by the games' fields as written, numbers by value, and keeps those that
// match the filter in any field, in any case.
class CollectionSortFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit CollectionSortFilter(CollectionListModel& games, QObject* parent = nullptr);
    void setFilterWords(const QString& text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    CollectionListModel& games_;
    std::string folded_;
};

} // namespace tolmira::app
