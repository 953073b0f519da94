// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/move_list_panel.h"

#include "app/panel.h"
#include "board/notation.h"
#include "record/record_keeper.h"

#include <QAction>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tolmira::app {

namespace {

const QColor shownBackground(255, 236, 140);
const QColor replayableText(128, 128, 128);
const QColor panelColour(192, 192, 192);
const QColor viewingColour(255, 200, 0);

// The widest of `characters` in `metrics`.
QChar widest(const QFontMetrics& metrics, QLatin1StringView characters) {
    QChar out = QLatin1Char(characters.front());
    for (const QChar c : QString(characters))
        if (metrics.horizontalAdvance(c) > metrics.horizontalAdvance(out))
            out = c;
    return out;
}

} // namespace

MoveListModel::MoveListModel(const RecordKeeper& keeper, QObject* parent)
    : QAbstractTableModel(parent), keeper_(keeper) {}

int MoveListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || size_ == 0)
        return 0;
    if (evaluationColumns())
        return size_;
    return (size_ - 1 + (firstSide_ == 2 ? 1 : 0)) / 2 + 1;
}

int MoveListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

int MoveListModel::moveAt(const QModelIndex& index) const {
    if (!index.isValid() || index.column() < 1)
        return -1;
    const int move = evaluationColumns()
                         ? index.row()
                         : index.row() * 2 + index.column() - 1 - (firstSide_ == 2 ? 1 : 0);
    return move >= 0 && move < size_ ? move : -1;
}

QModelIndex MoveListModel::cellOf(int move) const {
    if (move < 0 || move >= size_)
        return {};
    if (evaluationColumns())
        return index(move, 1);
    const int slot = move + (firstSide_ == 2 ? 1 : 0);
    return index(slot / 2, 1 + slot % 2);
}

QVariant MoveListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (index.column() == 0 && evaluationColumns()) {
        // A move a row: White's numbered "12.", Black's "12…".
        const int slot = index.row() + (firstSide_ == 2 ? 1 : 0);
        return role == Qt::DisplayRole ? QVariant(QString::number(slot / 2 + 1) +
                                                  (slot % 2 ? QChar(0x2026) : QLatin1Char('.')))
                                       : QVariant();
    }
    if (index.column() == 0)
        return role == Qt::DisplayRole
                   ? QVariant(QString::number(index.row() + 1) + QLatin1Char('.'))
                   : QVariant();
    const int move = moveAt(index);
    if (move < 0)
        return {};
    const auto at = std::size_t(move);
    switch (role) {
    case Qt::DisplayRole:
        if (isEvaluation(index.column()))
            return at < evaluations_.size() ? evaluations_[at] : QString();
        return QString::fromStdString(
                   board::moveText(keeper_.record().move(std::size_t(move)).written(), naming_)) +
               (at < marks_.size() ? marks_[at] : QString());
    case Qt::ToolTipRole:
        return at < tooltips_.size() && !tooltips_[at].isEmpty() ? QVariant(tooltips_[at])
                                                                 : QVariant();
    case Qt::TextAlignmentRole:
        return isEvaluation(index.column()) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                            : QVariant();
    case Qt::BackgroundRole:
        return move == shownMove() ? QVariant(QBrush(shownBackground)) : QVariant();
    case Qt::ForegroundRole:
        return move >= current_ ? QVariant(QBrush(replayableText)) : QVariant();
    default:
        return {};
    }
}

void MoveListModel::setNaming(board::SquareNaming naming) {
    if (naming == naming_)
        return;
    naming_ = naming;
    allCellsChanged({Qt::DisplayRole});
}

void MoveListModel::setMarks(std::vector<QString> marks) {
    marks_ = std::move(marks);
    allCellsChanged({Qt::DisplayRole});
}

void MoveListModel::allCellsChanged(const QList<int>& roles) {
    if (size_ > 0)
        emit dataChanged(index(0, 1), index(rowCount() - 1, columnCount() - 1), roles);
}

void MoveListModel::setReviewTexts(std::vector<QString> evaluations,
                                   std::vector<QString> tooltips) {
    const bool columns = evaluationColumns();
    evaluations_ = std::move(evaluations);
    tooltips_ = std::move(tooltips);
    widestEvaluation_.clear();
    for (const QString& text : evaluations_)
        if (text.size() > widestEvaluation_.size())
            widestEvaluation_ = text;
    if (columns != evaluationColumns()) {
        beginResetModel();
        endResetModel();
    } else {
        allCellsChanged({Qt::DisplayRole, Qt::ToolTipRole});
    }
}

void MoveListModel::setShowEvaluations(bool show) {
    if (show == showEvaluations_)
        return;
    const bool columns = evaluationColumns();
    showEvaluations_ = show;
    if (columns != evaluationColumns()) {
        beginResetModel();
        endResetModel();
    }
}

void MoveListModel::refresh(int viewed) {
    const GameRecord& record = keeper_.record();
    const int firstSide =
        record.empty() ? record.startPosition().currentPlayer : record.move(0).side;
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
        emit dataChanged(index(std::max(fromRow, 0), 0), index(rows - 1, columnCount() - 1));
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

    // A click anywhere on the list gives the keys to the panel, whose focus draws nothing;
    // the table's own would frame a cell.
    setFocusPolicy(Qt::ClickFocus);

    back_ = new QPushButton(tr("Вернуться к игре"), this);
    back_->setFocusPolicy(Qt::NoFocus);
    back_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addWidget(title_);
    layout->addWidget(table_, 1);
    layout->addWidget(back_);
    layout->addStretch();
    below_ = layout->itemAt(layout->count() - 1)->spacerItem();

    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Whole rows from the top, however far the list is scrolled.
    table_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    table_->viewport()->installEventFilter(this);
    // The rows of a game just loaded are laid out at once, so that the move on the board
    // can be scrolled into view.
    connect(model_, &QAbstractItemModel::modelReset, table_, &QAbstractItemView::doItemsLayout);

    connect(table_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        const int move = model_->moveAt(index);
        if (move >= 0)
            emit viewRequested(move + 1);
    });
    connect(back_, &QPushButton::clicked, this, &MoveListPanel::backToGameRequested);
    connect(table_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        QAction* copy = menu.addAction(tr("Копировать партию в формате PDN"));
        QAction* evaluations = menu.addAction(tr("Оценки ходов"));
        evaluations->setCheckable(true);
        evaluations->setChecked(model_->showsEvaluations());
        QAction* chosen = menu.exec(table_->viewport()->mapToGlobal(at));
        if (chosen == copy) {
            emit copyRequested();
        } else if (chosen == evaluations) {
            setShowEvaluations(evaluations->isChecked());
            emit showEvaluationsToggled(evaluations->isChecked());
        }
    });
}

void MoveListPanel::setNaming(board::SquareNaming naming) {
    model_->setNaming(naming);
}

void MoveListPanel::setMarks(std::vector<QString> marks) {
    model_->setMarks(std::move(marks));
}

void MoveListPanel::setReviewTexts(std::vector<QString> evaluations,
                                   std::vector<QString> tooltips) {
    model_->setReviewTexts(std::move(evaluations), std::move(tooltips));
    fitColumns();
    showShownMove();
}

void MoveListPanel::setShowEvaluations(bool show) {
    model_->setShowEvaluations(show);
    fitColumns();
    showShownMove();
}

void MoveListPanel::refresh() {
    model_->refresh(viewed_);
    // A fourth digit and each one past it widen the numbers.
    const int digits = std::max(int(QString::number(model_->rowCount()).size()), 3);
    if (digits != numberDigits_) {
        numberDigits_ = digits;
        fitColumns();
    }
    fitTableToRows();
    showShownMove();
}

// A list longer than its table gets whole rows, the rest of the panel left below them,
// so that scrolled to its end it shows its top row whole; a list that fits has it all.
void MoveListPanel::fitTableToRows() {
    layout()->activate();
    const int room = table_->height() + below_->geometry().height();
    const int frame = 2 * table_->frameWidth();
    const int row = table_->verticalHeader()->defaultSectionSize();
    const int rows = std::max(room - frame, 0) / row;
    const int height = model_->rowCount() > rows && rows > 0 ? rows * row + frame : QWIDGETSIZE_MAX;
    if (height != table_->maximumHeight()) {
        table_->setMaximumHeight(height);
        layout()->activate();
    }
}

// The start, before any move, shows the list's top.
void MoveListPanel::showShownMove() {
    if (!isVisible())
        return;
    const QModelIndex shown = model_->cellOf(model_->shownMove());
    if (shown.isValid())
        table_->scrollTo(shown);
    else if (model_->shownMove() < 0 && model_->rowCount() > 0)
        table_->scrollToTop();
}

void MoveListPanel::setViewed(int count, const QString& move) {
    viewed_ = count;
    const bool viewing = count >= 0;
    QPalette pal = title_->palette();
    pal.setColor(QPalette::Window, viewing ? viewingColour : panelColour);
    title_->setPalette(pal);
    title_->setText(!viewing     ? tr("Ходы")
                    : count == 0 ? tr("Просмотр: начало партии")
                                 : tr("Просмотр: после %1").arg(move));
    back_->setVisible(viewing);
    refresh();
}

// The keys of a game viewer step through the record: a move back or forward, its start,
// and back to the game.
void MoveListPanel::keyPressEvent(QKeyEvent* event) {
    const int shown = model_->shownMove() + 1;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (plain ? event->key() : 0) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (shown > 0)
            emit viewRequested(shown - 1);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (shown < model_->moves())
            emit viewRequested(shown + 1);
        return;
    case Qt::Key_Home:
        emit viewRequested(0);
        return;
    case Qt::Key_End:
        emit backToGameRequested();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// A list shown again, after the editor's, keeps the move on the board in view.
void MoveListPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fitTableToRows();
    showShownMove();
}

// The viewport narrows when the vertical scroll bar comes as well as with the panel.
bool MoveListPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    return QWidget::eventFilter(watched, event);
}

// A list that makes way for the turn panel keeps the move on the board in view.
void MoveListPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitTableToRows();
    showShownMove();
}

// The space a cell leaves on either side of its text.
int MoveListPanel::textMargin() const {
    return table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1;
}

// The number column's width: four digits, or as many as the number of `rows` has. The
// cell lays its text out in fractions of a pixel, so a number of four digits and more is
// measured so too, rounded up.
int MoveListPanel::numberWidth(const QFont& font, int rows) const {
    const int four =
        QFontMetrics(font).horizontalAdvance(QStringLiteral("0000.")) + 2 * textMargin();
    const int digits = int(QString::number(rows).size());
    if (digits < 4)
        return four;
    const QFontMetricsF metrics(font);
    const QString widestNumber =
        QString(digits, widest(QFontMetrics(font), QLatin1StringView("0123456789"))) +
        QLatin1Char('.');
    return std::max(four,
                    int(std::ceil(metrics.horizontalAdvance(widestNumber))) + 2 * textMargin());
}

// A cell's width for the widest move over `squares` squares: two for a plain move, more
// for a capture.
int MoveListPanel::moveWidth(const QFont& font, int squares) const {
    const QFontMetrics metrics(font);
    const QString square = QString(widest(metrics, QLatin1StringView("ABCDEFGH"))) +
                           widest(metrics, QLatin1StringView("12345678"));
    QString text = square;
    for (int i = 1; i < squares; ++i)
        text += (squares == 2 ? QLatin1Char('-') : QLatin1Char(':')) + square;
    return metrics.horizontalAdvance(text) + 2 * textMargin();
}

int MoveListPanel::usefulWidth() const {
    const QMargins margins = layout()->contentsMargins();
    return margins.left() + margins.right() + 2 * table_->frameWidth() +
           table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table_) +
           numberWidth(font(), 0) + 2 * moveWidth(font(), 3);
}

void MoveListPanel::fitColumns() {
    // Where the numbers and two plain moves do not fit, the font shrinks until they do.
    // The room is taken as if the scroll bar were there, so that its coming and going
    // cannot switch the font back and forth.
    const int room = table_->width() - 2 * table_->frameWidth() -
                     table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table_);
    QFont fitting = font();
    const int rows = model_->rowCount();
    const bool evaluations = model_->evaluationColumns();
    // With a move a row the numbers count pairs of moves, and Black's end in "…".
    const int numbered = evaluations ? (rows + 1) / 2 : rows;
    const auto numberColumn = [&](const QFont& f) {
        const QFontMetrics metrics(f);
        return numberWidth(f, numbered) + (evaluations
                                               ? metrics.horizontalAdvance(QChar(0x2026)) -
                                                     metrics.horizontalAdvance(QLatin1Char('.'))
                                               : 0);
    };
    const auto evaluationWidth = [&](const QFont& f) {
        return QFontMetrics(f).horizontalAdvance(model_->widestEvaluation()) + 2 * textMargin();
    };
    const auto needed = [&](const QFont& f) {
        return evaluations ? numberColumn(f) + moveWidth(f, 2) + evaluationWidth(f)
                           : numberColumn(f) + 2 * moveWidth(f, 2);
    };
    while (needed(fitting) > room && shrinkFont(fitting)) {
    }
    if (fitting != table_->font()) {
        table_->setFont(fitting);
        table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(fitting).height() + 4);
        showShownMove();
    }
    // The move columns share what the numbers leave; a long capture is cut short.
    const int number = numberColumn(fitting);
    table_->setColumnWidth(0, number);
    if (evaluations) {
        const int evaluation = evaluationWidth(fitting);
        table_->setColumnWidth(1, std::max(table_->viewport()->width() - number - evaluation, 0));
        table_->setColumnWidth(2, evaluation);
        return;
    }
    const int rest = std::max(table_->viewport()->width() - number, 0);
    table_->setColumnWidth(1, rest / 2);
    table_->setColumnWidth(2, rest - rest / 2);
}

} // namespace tolmira::app
