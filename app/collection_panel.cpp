// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/collection_panel.h"

#include "app/core_texts.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace tolmira::app {

// Shows the games of a file in a table that can be filtered and sorted, while a worker thread is
// still reading that file. list() starts the thread, which posts batches and then the final result
// to the GUI thread as queued calls of gamesArrived() and readingEnded(). Each of those calls
// carries the generation it was started under; clear() raises generation_, so whatever an
// abandoned reading left in the queue is dropped. Until readingEnded() sets listed_, the table
// isn't sorted and a request to open a game waits in waitingGame_. Table rows are positions in
// rows_ and must be mapped to games_ before they serve as game numbers.
CollectionPanel::CollectionPanel(QWidget* parent) : QWidget(parent) {
    rows_ = new CollectionSortFilter(games_, this);
    title = new QLabel(tr("Сборник"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    closeButton = new QToolButton(this);
    closeButton->setText(QStringLiteral("×"));
    closeButton->setToolTip(tr("Закрыть список"));
    closeButton->setAccessibleName(tr("Закрыть список"));
    closeButton->setAutoRaise(true);
    filterBox = new QLineEdit(this);
    filterBox->setPlaceholderText(tr("Фильтр"));
    filterBox->setClearButtonEnabled(true);
    filterBox->setAccessibleName(tr("Фильтр партий"));
    table = new QTableView(this);
    table->setModel(rows_);
    table->setAccessibleName(tr("Партии сборника"));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next widget instead of walking through its cells.
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    // Rows of one height need no measuring, so that a long list scrolls at once.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setSortIndicatorShown(false);
    table->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table->horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
            [this](const QPoint& at) {
                // The position comes in the viewport's coordinates, not the header's, so the
                // viewport has to map it.
                showColumnMenu(table->horizontalHeader()->viewport()->mapToGlobal(at));
            });
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table, &QTableView::customContextMenuRequested, this,
            [this](const QPoint& at) { showColumnMenu(table->viewport()->mapToGlobal(at)); });
    // Modes are set column by column, which needs existing sections, so the model must be in place
    // by now.
    setUpColumns();
    // Only the sorted column has room for the arrow, so the widths change when the arrow moves.
    connect(table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            &CollectionPanel::fitColumns);
    progressLine = new QLabel(this);
    progressLine->setWordWrap(true);
    cancelButton = new QPushButton(tr("Отмена"), this);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(title, 1);
    top->addWidget(closeButton);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(progressLine, 1);
    bottom->addWidget(cancelButton);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addLayout(top);
    column->addWidget(filterBox);
    column->addWidget(table, 1);
    column->addLayout(bottom);
    setTabOrder(filterBox, table);
    setMinimumSize(minimumCollectionList);

    // A pause after typing: a hundred thousand games are filtered once per word, not per
    // letter.
    filterPause_ = new QTimer(this);
    filterPause_->setSingleShot(true);
    filterPause_->setInterval(150);
    // Each change restarts the 150 ms count: keys at 0, 100 and 200 ms filter the list once, at
    // about 350 ms.
    connect(filterBox, &QLineEdit::textChanged, filterPause_, qOverload<>(&QTimer::start));
    connect(filterPause_, &QTimer::timeout, this, [this] {
        rows_->setFilterWords(filterBox->text());
        // During a reading the line belongs to the progress text.
        if (listed_)
            showCount();
        // The filter may have hidden the current row; the first row left takes its place.
        if (!table->currentIndex().isValid() && rows_->rowCount() > 0)
            table->setCurrentIndex(rows_->index(0, 0));
    });
    connect(filterBox, &QLineEdit::returnPressed, this, [this] {
        // Enter filters at once; a timer left running would filter a second time.
        filterPause_->stop();
        rows_->setFilterWords(filterBox->text());
        if (listed_)
            showCount();
        if (rows_->rowCount() > 0) {
            table->setCurrentIndex(rows_->index(0, 0));
            table->setFocus();
        }
    });
    // Enter and a double click.
    connect(table, &QTableView::activated, this,
            [this](const QModelIndex& index) { requestOpen(index.row()); });
    connect(cancelButton, &QPushButton::clicked, this, &CollectionPanel::cancel);
    connect(closeButton, &QToolButton::clicked, this, &CollectionPanel::closeRequested);
}

CollectionPanel::~CollectionPanel() {
    // The thread posts calls to this object, and destroying a std::thread that is still joinable
    // terminates the program, so it must be joined before the members go.
    stopReader();
}

// Raises the flag before joining, so that the wait lasts only until the reader notices it; the
// calling thread is blocked meanwhile. Calls already posted stay in the event queue, and callers
// that go on using the panel must raise generation_ to turn them away. Before the first list()
// there is neither flag nor thread, and nothing happens.
void CollectionPanel::stopReader() {
    if (cancel_)
        cancel_->store(true);
    if (reader_.joinable())
        reader_.join();
}

void CollectionPanel::clear() {
    stopReader();
    // Raised after the join, when the old thread can post nothing more: all it has queued bears a
    // lower number.
    ++generation_;
    listed_ = true;
    waitingGame_.reset();
    fileName_.clear();
    table->setSortingEnabled(false);
    games_.clear();
    // Reset before setUpColumns(), which measures the number's column with or without room for the
    // mark.
    marked_ = false;
    // A reset model gives the header fresh sections.
    setUpColumns();
}

CollectionPanel::View CollectionPanel::view() const {
    // A list still being read stands as it will once read.
    if (reading()) {
        // The table has neither its sort nor its game yet, so those come from the view asked for;
        // the filter comes from the box, where it may have been edited since.
        View waiting = viewWhenRead_;
        waiting.filter = filterBox->text();
        return waiting;
    }
    View now;
    now.filter = filterBox->text();
    // With sorting off, sortColumn keeps its -1, the file's order.
    if (table->isSortingEnabled()) {
        now.sortColumn = table->horizontalHeader()->sortIndicatorSection();
        now.sortOrder = table->horizontalHeader()->sortIndicatorOrder();
    }
    if (const std::optional<int> game = currentGame())
        now.current = *game;
    return now;
}

void CollectionPanel::list(const QString& fileName, const View& view) {
    // `fileName` may be this panel's own, which clear() empties.
    const QString name = fileName;
    clear();
    fileName_ = name;
    listed_ = false;
    viewWhenRead_ = view;
    // Setting the text starts the pause timer through textChanged; it is stopped and the filter
    // applied directly, so that the first batch already meets the right filter.
    filterBox->setText(view.filter);
    filterPause_->stop();
    rows_->setFilterWords(view.filter);
    // Sorting waits for the whole list: rows arriving in a sorted list each take a search.
    rows_->sort(-1);
    table->horizontalHeader()->setSortIndicatorShown(false);
    cancelButton->setEnabled(true);
    cancelButton->show();
    progressLine->setText(tr("Чтение файла…"));
    // Each reading has a flag of its own, as stopReader() or cancel() may have left the last one
    // true.
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    const int generation = generation_;
    // The thread works on copies of the name, the flag's pointer and the generation, and uses
    // `this` only as the target of queued calls. It must not touch members or widgets, which have
    // no lock. clear() has joined the previous thread, without which this assignment would
    // terminate the program.
    reader_ = std::thread([this, generation, name = QFile::encodeName(name).toStdString(),
                           cancel = cancel_] {
        ListingOptions options;
        options.cancel = cancel.get();
        options.progress = [&](const std::vector<SplitGame>& games, std::size_t firstNew,
                               std::uint64_t done, std::uint64_t total) {
            // The queued call runs later, when the reference may no longer hold, so the new games
            // are copied: with 120 found and firstNew at 100, the last 20. The shared pointer
            // spares further copies when the functor itself is copied.
            auto found = std::make_shared<std::vector<SplitGame>>(
                games.begin() + std::ptrdiff_t(firstNew), games.end());
            QMetaObject::invokeMethod(
                this,
                [this, generation, found, done, total] {
                    gamesArrived(generation, std::move(*found), done, total);
                },
                Qt::QueuedConnection);
        };
        // Runs for the whole reading. The result is posted last from the same thread, so
        // readingEnded() comes after every batch.
        auto listing = std::make_shared<CollectionListing>(listCollection(name, options));
        QMetaObject::invokeMethod(
            this, [this, generation, listing] { readingEnded(generation, std::move(*listing)); },
            Qt::QueuedConnection);
    });
}

// Only asks the reader to stop and doesn't wait, so the window stays responsive. generation_ is
// left alone: readingEnded() still arrives, keeps the games found and hides the button.
void CollectionPanel::cancel() {
    if (cancel_)
        cancel_->store(true);
    cancelButton->setEnabled(false);
}

void CollectionPanel::gamesArrived(int generation, std::vector<SplitGame> games, quint64 done,
                                   quint64 total) {
    if (generation != generation_)
        return;
    // Taken before the append, so that collectionFound() goes out only on the step from fewer than
    // two games to two or more: 1 to 5 emits it, 5 to 9 doesn't.
    const bool wasOne = gameCount() < 2;
    const bool first = gameCount() == 0;
    // True only for the batch that brings the first unreadable game, since the number's column has
    // to be widened for the mark just once.
    const bool newlyMarked =
        !marked_ && std::any_of(games.begin(), games.end(), [](const SplitGame& game) {
            return game.problem != SplitProblem::none;
        });
    marked_ = marked_ || newlyMarked;
    games_.append(std::move(games));
    if (!table->currentIndex().isValid() && rows_->rowCount() > 0)
        table->setCurrentIndex(rows_->index(0, 0));
    // The columns fit the first rows, measured once: the narrow column has no room for
    // a default width each.
    if (first || newlyMarked || QString::number(gameCount()).size() > numberDigits_)
        fitColumns();
    // A total of zero counts as 100 %, which avoids dividing by it; 50 of 200 gives 25.
    progressLine->setText(
        tr("Найдено партий: %1 (%2%)").arg(gameCount()).arg(total ? int(done * 100 / total) : 100));
    if (wasOne && gameCount() >= 2 && !viewWhenRead_.again)
        emit collectionFound();
}

void CollectionPanel::readingEnded(int generation, CollectionListing listing) {
    if (generation != generation_)
        return;
    // Posting this call was the thread's last step, so the join is short. After it reading() is
    // false.
    if (reader_.joinable())
        reader_.join();
    const bool wasOne = gameCount() < 2;
    // Copied out, as finish() takes the listing over below.
    const bool cancelled = listing.cancelled;
    const std::optional<FileError> error = listing.error;
    marked_ = marked_ ||
              std::any_of(listing.games.begin(), listing.games.end(),
                          [](const SplitGame& game) { return game.problem != SplitProblem::none; });
    games_.finish(std::move(listing));
    listed_ = true;
    if (!table->currentIndex().isValid() && rows_->rowCount() > 0)
        table->setCurrentIndex(rows_->index(0, 0));
    // In the file's order until a header is clicked, unless the list was sorted before.
    table->horizontalHeader()->setSortIndicator(viewWhenRead_.sortColumn, viewWhenRead_.sortOrder);
    // Turning sorting on sorts at once by the header's indicator, so the indicator is set first;
    // column -1 keeps the file's order.
    table->setSortingEnabled(true);
    table->horizontalHeader()->setSortIndicatorShown(true);
    // Comes after the arrow is shown, since the sorted column is measured with it.
    fitColumns();
    // Done after sorting, so that the scroll goes to the row's final place. lastGame becomes the
    // last number, 41 for 42 games; in an empty list it gives -1, which setCurrentGame() ignores.
    // The exchange uses the request up.
    if (const std::optional<int> current = std::exchange(viewWhenRead_.current, std::nullopt))
        setCurrentGame(*current == lastGame ? gameCount() - 1 : *current);
    cancelButton->hide();
    if (error && gameCount() > 0)
        progressLine->setText(coreText(error->ru));
    else if (cancelled)
        progressLine->setText(tr("Чтение остановлено; найдено партий: %1").arg(gameCount()));
    else
        showCount();
    // Covers a file whose second game comes only with the final listing; if a batch brought it,
    // wasOne is already false.
    if (wasOne && gameCount() >= 2 && !viewWhenRead_.again)
        emit collectionFound();
    // Emitted last, so that receivers find the rows, the sort and the current game settled.
    emit listed();
}

void CollectionPanel::showCount() {
    if (rows_->rowCount() == gameCount())
        progressLine->setText(tr("Партий: %1").arg(gameCount()));
    else
        progressLine->setText(
            tr("Партий: %1, показано: %2").arg(gameCount()).arg(rows_->rowCount()));
}

std::optional<int> CollectionPanel::currentGame() const {
    const QModelIndex index = table->currentIndex();
    if (!index.isValid())
        return std::nullopt;
    // The source row is the game's number in the file, which neither sorting nor filtering
    // changes.
    return rows_->mapToSource(index).row();
}

void CollectionPanel::setCurrentGame(int game) {
    if (game < 0 || game >= gameCount())
        return;
    // A game the filter hides has no row; the current one then stays as it is.
    const QModelIndex row = rows_->mapFromSource(games_.index(game, 0));
    if (!row.isValid())
        return;
    table->setCurrentIndex(row);
    table->scrollTo(row);
}

void CollectionPanel::setUpColumns() {
    QHeaderView* header = table->horizontalHeader();
    header->setStretchLastSection(false);
    for (int c = 0; c < CollectionListModel::columns; ++c) {
        const bool player =
            c == CollectionListModel::whiteColumn || c == CollectionListModel::blackColumn;
        header->setSectionResizeMode(c, player ? QHeaderView::Stretch : QHeaderView::Interactive);
        // The choice of columns is kept in shownColumns_, so it survives a model reset, which
        // loses the header's own state.
        table->setColumnHidden(c, !shownColumns_[std::size_t(c)]);
    }
    numberDigits_ = 0;
    fitColumns();
}

// Sets the number, result and moves columns from sample texts, at a cost that doesn't grow with
// the list, and measures rows only for the other shown columns that aren't stretched.
void CollectionPanel::fitColumns() {
    QHeaderView* header = table->horizontalHeader();
    const QFontMetrics metrics = table->fontMetrics();
    // The item's text margins and the grid line, as the table's own measure counts them.
    const int margins =
        2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1) + 1;
    // The heading's own width, without the sort arrow's room, which only the column
    // sorted by gets: the narrow columns would be twice as wide for it.
    const int headingMargins =
        2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2;
    // Takes the widest of the heading, the sample texts and, for the sorted column, the size with
    // the arrow.
    const auto fit = [&](int column, const QStringList& widest) {
        int width = header->fontMetrics().horizontalAdvance(
                        games_.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()) +
                    headingMargins;
        for (const QString& text : widest)
            width = std::max(width, metrics.horizontalAdvance(text) + margins);
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == column)
            width = std::max(width, header->sectionSizeHint(column));
        header->resizeSection(column, width);
    };
    // Remembered so that gamesArrived() refits only when the count gains a digit, as from 99 to
    // 100. 250 games give the sample "888", followed by " !" if a game is marked.
    numberDigits_ = std::max<int>(1, int(QString::number(gameCount()).size()));
    // The mark of a game that cannot be read takes room only in a list that has one.
    fit(CollectionListModel::numberColumn,
        {QString(numberDigits_, QLatin1Char('8')) + (marked_ ? QStringLiteral(" !") : QString())});
    fit(CollectionListModel::resultColumn, {QStringLiteral("½-½"), QStringLiteral("0-2")});
    fit(CollectionListModel::movesColumn, {QStringLiteral("888")});
    // The tags' and the first moves' columns fit the rows in view.
    for (int c = 0; c < CollectionListModel::columns; ++c)
        if (shownColumns_[std::size_t(c)] && gameCount() > 0 &&
            header->sectionResizeMode(c) != QHeaderView::Stretch &&
            c != CollectionListModel::numberColumn && c != CollectionListModel::resultColumn &&
            c != CollectionListModel::movesColumn)
            table->resizeColumnToContents(c);
}

void CollectionPanel::setColumnShown(int column, bool shown) {
    if (column < 0 || column >= CollectionListModel::columns ||
        column == CollectionListModel::whiteColumn || column == CollectionListModel::blackColumn)
        return;
    shownColumns_[std::size_t(column)] = shown;
    table->setColumnHidden(column, !shown);
    // fitColumns() doesn't measure hidden tag columns, so one just shown needs its width now.
    if (shown)
        fitColumns();
}

void CollectionPanel::showColumnMenu(const QPoint& globalAt) {
    QMenu menu(this);
    menu.setAccessibleName(tr("Столбцы списка"));
    for (int c = 0; c < CollectionListModel::columns; ++c) {
        if (c == CollectionListModel::whiteColumn || c == CollectionListModel::blackColumn)
            continue;
        QAction* column =
            menu.addAction(games_.headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString());
        column->setCheckable(true);
        column->setChecked(columnShown(c));
        // Connected after setChecked(), so that setting the initial state doesn't call
        // setColumnShown().
        connect(column, &QAction::toggled, this,
                [this, c](bool shown) { setColumnShown(c, shown); });
    }
    menu.exec(globalAt);
}

std::optional<int> CollectionPanel::takeWaitingGame() {
    // Emptied as it is read: a second call gets nothing.
    return std::exchange(waitingGame_, std::nullopt);
}

void CollectionPanel::requestOpen(int row) {
    // A row that doesn't exist maps to an invalid index, whose row is -1.
    const int game = rows_->mapToSource(rows_->index(row, 0)).row();
    if (game < 0)
        return;
    if (!listed_) {
        // A later request replaces an earlier one. The message counts from 1, so game 4 is shown
        // as 5.
        waitingGame_ = game;
        progressLine->setText(tr("Партия %1 откроется, когда файл будет прочитан.").arg(game + 1));
        return;
    }
    emit openRequested(game);
}

bool CollectionPanel::takesKey(const QKeyEvent& event) const {
    if (!filterBox->hasFocus())
        return false;
    // Shift is left out on purpose, since capitals are text too; with Ctrl, Alt or Meta the key is
    // left to shortcuts. Arrows carry no text, and Enter's isn't printable, so neither is taken.
    const Qt::KeyboardModifiers held =
        event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return held == Qt::NoModifier && !event.text().isEmpty() && event.text().at(0).isPrint();
}

} // namespace tolmira::app
