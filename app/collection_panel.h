// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/collection_list_model.h"

#include <QString>
#include <QWidget>

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class QToolButton;

namespace tolmira::app {

// Smallest collection list worth showing: the filter, a few rows and the progress line,
// with room for the number, both players' names, the result and the moves side by side.
constexpr QSize minimumCollectionList{280, 150};

// How a collection's list stands: its filter, its sort and the game (from 0) made current
// once the file is read, CollectionPanel::lastGame for its last.
struct CollectionListView {
    QString filter;
    int sortColumn = -1;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    std::optional<int> current;
    // The same file listed again after a change: the list is neither shown nor hidden for it.
    bool again = false;
};

// «Сборник»: the games of a PDN file, listed on a thread of their own as the file is read,
// with a filter, sortable columns and a way to open a game.
class CollectionPanel : public QWidget {
    Q_OBJECT
public:
    explicit CollectionPanel(QWidget* parent = nullptr);
    // Stops the reading under way and waits for its thread.
    ~CollectionPanel() override;

    using View = CollectionListView;
    static constexpr int lastGame = -1;
    View view() const;

    // Lists `fileName` afresh, in `view`; the list shown before goes.
    void list(const QString& fileName, const View& view = View());
    // Makes game `game` (from 0) the current row where the filter shows it.
    void setCurrentGame(int game);
    // The number, the players, the result and the moves are shown at first, the players'
    // columns sharing what the others leave; any but the players' can be hidden, and the
    // rest shown, from the header's menu or the list's own (the menu key).
    void setColumnShown(int column, bool shown);
    bool columnShown(int column) const { return shownColumns_[std::size_t(column)]; }
    // Stops the reading after the piece of the file under way; what was found stays.
    void cancel();
    bool reading() const { return reader_.joinable() && !listed_; }
    void clear();

    const QString& fileName() const { return fileName_; }
    const CollectionListing& listing() const { return games_.listing(); }
    int gameCount() const { return games_.rowCount(); }
    CollectionSortFilter& rows() { return *rows_; }
    // The game, from 0, that the current row shows; nothing without one.
    std::optional<int> currentGame() const;
    // A game to open once the reading ends; it cannot be read before.
    std::optional<int> takeWaitingGame();
    // The filter takes this key as text, before the window's own keys.
    bool takesKey(const QKeyEvent& event) const;

    QLabel* title = nullptr;
    QToolButton* closeButton = nullptr;
    QLineEdit* filterBox = nullptr;
    QTableView* table = nullptr;
    QLabel* progressLine = nullptr;
    QPushButton* cancelButton = nullptr;

signals:
    // The list holds a second game: the file is a collection.
    void collectionFound();
    // The reading ended: the whole file, cancelled, or stopped by an error.
    void listed();
    void openRequested(int game);
    void closeRequested();

private:
    void gamesArrived(int generation, std::vector<SplitGame> games, quint64 done, quint64 total);
    void readingEnded(int generation, CollectionListing listing);
    void stopReader();
    void requestOpen(int row);
    void showCount();
    void setUpColumns();
    // The narrow columns as wide as their widest values can be, the number's for the
    // games found so far.
    void fitColumns();
    void showColumnMenu(const QPoint& globalAt);

    CollectionListModel games_;
    CollectionSortFilter* rows_ = nullptr;
    QTimer* filterPause_ = nullptr;
    QString fileName_;
    std::thread reader_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    int generation_ = 0;
    bool listed_ = false;
    std::optional<int> waitingGame_;
    View viewWhenRead_;
    std::array<bool, CollectionListModel::columns> shownColumns_{true,  true, true, false, false,
                                                                 false, true, true, false};
    int numberDigits_ = 0; // that the number's column is wide enough for
    bool marked_ = false;  // a game listed cannot be read
};

} // namespace tolmira::app
