// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tests share: a main window whose boxes are answered by the test, quick
// waits, positions set through a loaded game and the pointer moved over grid cells.
#pragma once

#include "app/collection_panel.h"
#include "app/main_window.h"
#include "app/move_list_panel.h"
#include "app/panel.h"
#include "app/picture_box.h"
#include "app/status_bar.h"
#include "board/square.h"
#include "rules/saved_game.h"
#include "test_support.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

namespace tolmira::guitest {

// One slide of a piece, from square to square.
struct Slide {
    int fromCol = 0;
    int fromRow = 0;
    int toCol = 0;
    int toRow = 0;
};

// The main window with every question and message answered here instead of in a box.
class TestWindow : public app::MainWindow {
public:
    TestWindow() {
        // The computer's 500 ms pause and the frames of a slide take a few ms each.
        waitLoop().setLongestWait(3);
        setFramePause(1);
    }

    bool overwriteAnswer = true;
    QStringList overwriteQuestions;
    QStringList errors;

    // The answer to «Сохранить в сборник…» for a game opened from a collection, and the
    // questions asked: the file's name and the game's number.
    CollectionSave collectionSaveAnswer = CollectionSave::cancel;
    QStringList collectionSaveQuestions;

    // Called for the question "Прервать партию?"; its answer is the reply.
    std::function<bool()> interruptAnswer = [] { return true; };
    int interruptQuestions = 0;

    // Runs once, inside the next question or message that the window would put up in a
    // box, while it counts as open.
    std::function<void()> duringNextBox;
    // Runs once, from the event loop, inside the computer's next pause.
    std::function<void()> duringComputerPause;
    // Runs once, from the event loop, inside the first frame of the next slide.
    std::function<void()> duringNextSlide;
    // The slide under way, or the last one.
    Slide lastSlide;

    void waitMs(int ms) override {
        if (duringComputerPause)
            QTimer::singleShot(0, this, std::exchange(duringComputerPause, nullptr));
        MainWindow::waitMs(ms);
    }

    void animateMove(int piece, int fromCol, int fromRow, int toCol, int toRow) override {
        lastSlide = {fromCol, fromRow, toCol, toRow};
        if (duringNextSlide)
            QTimer::singleShot(0, this, std::exchange(duringNextSlide, nullptr));
        MainWindow::animateMove(piece, fromCol, fromRow, toCol, toRow);
    }

    // Shows the window and waits until it can take input.
    bool showAndWait() {
        show();
        return QTest::qWaitForWindowExposed(this);
    }

protected:
    bool askOverwrite(const QString& fullName) override {
        inBox();
        overwriteQuestions << fullName;
        return overwriteAnswer;
    }
    void showError(const QString& text) override {
        inBox();
        errors << text;
    }
    bool askInterruptQuestion() override {
        inBox();
        ++interruptQuestions;
        return interruptAnswer();
    }
    CollectionSave askCollectionSave(const QString& fileName, int number) override {
        inBox();
        collectionSaveQuestions << QFileInfo(fileName).fileName() + QLatin1Char(' ') +
                                       QString::number(number);
        return collectionSaveAnswer;
    }

private:
    void inBox() {
        if (duringNextBox)
            std::exchange(duringNextBox, nullptr)();
    }
};

// Waits until the collection's list has read its file.
inline bool waitListed(TestWindow& w) {
    return QTest::qWaitFor([&] { return w.collectionPanel() && !w.collectionPanel()->reading(); },
                           20000);
}

// The start position with both sides played by the computer, player 1 to move: loaded,
// it plays on by itself.
inline SavedGame computerAgainstComputer() {
    return test::savedPosition(test::startPosition(1), pkComputer, pkComputer);
}

inline int countPieces(const GameState& s, std::uint8_t code) {
    int n = 0;
    for (int row = 0; row <= 7; ++row)
        for (int col = 1; col <= 8; ++col)
            n += s.at(col, row) == code;
    return n;
}

// The grid cell of a square named a1..h8.
inline QPoint squareCell(const char* name) {
    const board::Square sq = *board::Square::fromName(name);
    return {sq.col(), sq.row()};
}

// Centre of a grid cell in the grid widget's coordinates.
inline QPoint cellCentre(const view::BoardGrid& grid, int col, int row) {
    return grid.cellRect(col, row).center() + grid.clientOrigin();
}

// Moves the pointer over a cell with a real pointer movement. A move to the spot where the
// pointer already is would send nothing, so it comes from a pixel away within the cell.
inline void hover(view::BoardGrid& grid, int col, int row) {
    const QPoint centre = cellCentre(grid, col, row);
    QTest::mouseMove(&grid, centre + QPoint(1, 1));
    QTest::mouseMove(&grid, centre);
}

inline void click(view::BoardGrid& grid, int col, int row,
                  Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(&grid, button, {}, cellCentre(grid, col, row));
}

// Points at a cell, then clicks it, as a person does.
inline void pointAndClick(view::BoardGrid& grid, int col, int row,
                          Qt::MouseButton button = Qt::LeftButton) {
    hover(grid, col, row);
    click(grid, col, row, button);
}

// A file's bytes, empty when it cannot be read.
inline QByteArray fileBytes(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes `bytes` as the whole of the file; a failure fails the test.
inline void writeFile(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Loads a game of two kings going to and fro on the board's left edge, a1-b2 and a7-b8,
// for `rows` rows of the move list, both sides played by people; player 1 is to move
// after it.
inline bool loadKingsToAndFro(TestWindow& w, int rows) {
    // The game's own rules: under the official ones the shuffle would be a draw by
    // repetition, and the board would stand the other way up.
    QByteArray pdn = "[White \"Игрок 1\"]\n[Black \"Игрок 2\"]\n[Rules \"Tolmira\"]\n"
                     "[FEN \"W:WKa1:BKa7\"]\n";
    for (int row = 1; row <= rows; ++row)
        pdn += QByteArray::number(row) + (row % 2 ? ". a1-b2 a7-b8 " : ". b2-a1 b8-a7 ");
    pdn += "*\n";
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("game.pdn"));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdn) != pdn.size())
        return false;
    file.close();
    return w.loadFromFile(name);
}

// What keeps the move list from showing whole rows of all three columns, empty when
// nothing does: columns wider or narrower than the list, a sideways scroll, a number or a
// plain move cut short (a capture may be), a top row cut, fewer than `rows` rows in view
// or the move on the board out of view.
inline QString moveListFault(const app::MoveListPanel& list, int rows) {
    const QTableView* table = list.table();
    const QWidget* viewport = table->viewport();
    const int columns = table->columnWidth(0) + table->columnWidth(1) + table->columnWidth(2);
    if (columns != viewport->width())
        return QStringLiteral("columns %1 wide in %2").arg(columns).arg(viewport->width());
    if (table->horizontalScrollBar()->isVisible() || table->horizontalScrollBar()->maximum() > 0 ||
        table->columnViewportPosition(0) != 0)
        return QStringLiteral("the list scrolls sideways");
    const int margins =
        2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    const QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < 3; ++column) {
            const QString text = model->index(row, column).data().toString();
            if (!text.contains(QLatin1Char(':')) &&
                table->fontMetrics().horizontalAdvance(text) + margins > table->columnWidth(column))
                return QStringLiteral("«%1» cut short").arg(text);
        }
    const int top = table->rowAt(0);
    if (top >= 0 && table->rowViewportPosition(top) != 0)
        return QStringLiteral("row %1 cut at the top").arg(top + 1);
    const int inView = viewport->height() / table->verticalHeader()->defaultSectionSize();
    if (inView < rows)
        return QStringLiteral("%1 rows in view").arg(inView);
    const QModelIndex shown = list.model()->cellOf(list.model()->shownMove());
    if (shown.isValid() && !viewport->rect().contains(table->visualRect(shown)))
        return QStringLiteral("the move on the board out of view");
    return {};
}

// Opens the window's menu and gives the item named `text`, if any, to `use` while it is up.
inline void withMenuItem(QWidget& window, const QString& text,
                         const std::function<void(QAction*)>& use) {
    QAction* found = nullptr;
    QTimer::singleShot(0, &window, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction* action : menu->actions())
            if (action->text() == text)
                found = action;
        use(found);
        if (menu->isVisible())
            menu->close();
    });
    const QPoint at(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, window.mapToGlobal(at));
    QApplication::sendEvent(&window, &event);
}

} // namespace tolmira::guitest
