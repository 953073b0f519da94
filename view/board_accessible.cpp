// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/board_accessible.h"

#include "board/square.h"
#include "view/board_grid.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>

#include <array>

namespace tolmira::view {

namespace {

constexpr int squareCount = 64;

class BoardTable;

// One square of the board as a table cell: row r of the table is grid row r, column c
// is grid column c + 1.
class SquareCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    SquareCell(BoardGrid* grid, int index) : grid_(grid), index_(index) {}

    int col() const { return index_ % 8 + 1; }
    int row() const { return index_ / 8; }

    bool isValid() const override { return !grid_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return col() - 1; }
    int rowIndex() const override { return row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<BoardGrid> grid_;
    int index_;
};

// The board grid as a table of its 64 squares; the label cells are the table's row and
// column descriptions.
class BoardTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit BoardTable(BoardGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    ~BoardTable() override {
        for (QAccessible::Id id : ids_)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    BoardGrid* grid() const { return static_cast<BoardGrid*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    int childCount() const override { return squareCount; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= squareCount)
            return nullptr;
        // Cells live in Qt's cache under fixed ids, so that events and clients see one
        // object per square for the life of the board.
        if (!ids_[index])
            ids_[index] = QAccessible::registerAccessibleInterface(new SquareCell(grid(), index));
        return QAccessible::accessibleInterface(ids_[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < squareCount; ++i)
            if (ids_[i] && QAccessible::accessibleInterface(ids_[i]) == child)
                return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint cell =
            grid()->cellAtPoint(grid()->mapFromGlobal(QPoint(x, y)) - grid()->clientOrigin());
        if (cell.x() < 1 || cell.x() > 8 || cell.y() < 0 || cell.y() > 7)
            return nullptr;
        return child(cell.y() * 8 + cell.x() - 1);
    }
    QAccessibleInterface* focusChild() const override {
        if (!grid()->hasFocus())
            return nullptr;
        const QPoint c = grid()->cursorCell();
        return child(c.y() * 8 + c.x() - 1);
    }
    QString text(QAccessible::Text t) const override {
        const QString own = QAccessibleWidget::text(t);
        if (!own.isEmpty())
            return own;
        if (t == QAccessible::Name)
            return QCoreApplication::translate("Board", "Доска");
        if (t == QAccessible::Description)
            return QCoreApplication::translate(
                "Board", "Стрелки ведут курсор по тёмным полям, Enter или пробел — щелчок "
                         "по полю под курсором");
        return own;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row > 7 || column < 0 || column > 7)
            return nullptr;
        return child(row * 8 + column);
    }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        const GameState& s = grid()->state();
        if (s.selectionState == selNone || s.selectedCol < 1)
            return {};
        return {child(s.selectedRow * 8 + s.selectedCol - 1)};
    }
    QString columnDescription(int column) const override {
        return QString(QLatin1Char(board::columnLabel(column + 1, board::SquareNaming::Labels)));
    }
    QString rowDescription(int row) const override {
        return QString(QLatin1Char(board::rowLabel(row, board::SquareNaming::Labels)));
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return 8; }
    int rowCount() const override { return 8; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    mutable std::array<QAccessible::Id, squareCount> ids_{};
};

QWindow* SquareCell::window() const {
    return grid_ ? grid_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* SquareCell::parent() const {
    return grid_ ? QAccessible::queryAccessibleInterface(grid_.data()) : nullptr;
}

QString SquareCell::text(QAccessible::Text t) const {
    if (!grid_)
        return {};
    if (t == QAccessible::Name)
        return QString::fromStdString(board::cellName(col(), row(), grid_->squareNaming())) +
               QStringLiteral(", ") + squareContent(grid_->state(), col(), row());
    if (t == QAccessible::Description)
        return squareDescription(grid_->state(), col(), row());
    return {};
}

QRect SquareCell::rect() const {
    if (!grid_)
        return {};
    const QRect r = grid_->cellRect(col(), row()).translated(grid_->clientOrigin());
    return QRect(grid_->mapToGlobal(r.topLeft()), r.size());
}

bool SquareCell::isSelected() const {
    if (!grid_)
        return false;
    const GameState& s = grid_->state();
    return s.selectionState > 0 && s.selectedCol == col() && s.selectedRow == row();
}

QAccessible::State SquareCell::state() const {
    QAccessible::State st;
    if (!grid_)
        return st;
    st.focusable = (col() - row()) % 2 != 0;
    st.focused = grid_->hasFocus() && grid_->cursorCell() == QPoint(col(), row());
    st.selectable = st.focusable;
    st.selected = isSelected();
    return st;
}

QAccessibleInterface* boardFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("tolmira::view::BoardGrid") && object && object->isWidgetType())
        return new BoardTable(static_cast<BoardGrid*>(object));
    return nullptr;
}

} // namespace

QString squareContent(const GameState& s, int col, int row) {
    if ((col - row) % 2 == 0)
        return QCoreApplication::translate("Board", "светлое поле");
    switch (s.at(col, row)) {
    case pcMan1:
        return QCoreApplication::translate("Board", "белая шашка");
    case pcMan2:
        return QCoreApplication::translate("Board", "чёрная шашка");
    case pcKing1:
        return QCoreApplication::translate("Board", "белая дамка");
    case pcKing2:
        return QCoreApplication::translate("Board", "чёрная дамка");
    default:
        return QCoreApplication::translate("Board", "пусто");
    }
}

QString squareDescription(const GameState& s, int col, int row) {
    QStringList parts;
    if (s.selectionState > 0 && s.selectedCol == col && s.selectedRow == row)
        parts << QCoreApplication::translate("Board", "выбрана");
    if (const int m = s.markAt(col, row)) {
        switch (s.marks[m].kind) {
        case mkCanCapture:
            parts << QCoreApplication::translate("Board", "может бить");
            break;
        case mkCanStep:
            parts << QCoreApplication::translate("Board", "может ходить");
            break;
        case mkStep:
            parts << QCoreApplication::translate("Board", "сюда можно пойти");
            break;
        case mkLanding:
            parts << QCoreApplication::translate("Board", "сюда можно бить");
            break;
        case mkHintPath:
            parts << QCoreApplication::translate("Board", "подсказка: ход сюда");
            break;
        case mkHintFrom:
            parts << QCoreApplication::translate("Board", "подсказка: ходить этой фигурой");
            break;
        default:
            break;
        }
    }
    return parts.join(QStringLiteral(", "));
}

void installBoardAccessibility() {
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(boardFactory);
    }
}

} // namespace tolmira::view
