// SPDX-License-Identifier: GPL-3.0-or-later
// A PDN file of many games opened as a list beside the board: its rows, the filter, the
// sort, a game opened from it, the reading cancelled, and a file of one game as before.
#include "app/collection_panel.h"
#include "app/move_list_panel.h"
#include "gui_support.h"
#include "gui_test_registry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace tolmira;
using namespace tolmira::guitest;

namespace {

// Four games; the second leaves a comment open, so that it ends at the next tag line.
const QByteArray fourGames = "[Event \"Кубок\"]\n[White \"Иванов\"]\n[Black \"Петров\"]\n"
                             "[Date \"2020.01.01\"]\n[Round \"1\"]\n[Result \"1-0\"]\n"
                             "1. c3-d4 f6-g5 2. b2-c3 1-0\n\n"
                             "[Event \"Кубок\"]\n[White \"Сидоров\"]\n[Black \"Иванов\"]\n"
                             "[Result \"*\"]\n1. c3-d4 {a comment never closed\n\n"
                             "[Event \"Open\"]\n[White \"Smith\"]\n[Black \"Jones\"]\n"
                             "[Round \"3\"]\n[Result \"0-1\"]\n"
                             "1. c3-d4 f6-e5 2. d4xf6 g7xe5 3. b2-c3 0-1\n\n"
                             "[Event \"Open\"]\n[White \"Brown\"]\n[Black \"Смирнов\"]\n"
                             "[Result \"1/2-1/2\"]\n1. e3-f4 b6-a5 1/2-1/2\n";

QString writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// The White field of each row as the table shows it, top to bottom.
QStringList column(const app::CollectionPanel& panel, int column) {
    QStringList shown;
    const QAbstractItemModel* rows = panel.table->model();
    for (int row = 0; row < rows->rowCount(); ++row)
        shown << rows->index(row, column).data().toString();
    return shown;
}

} // namespace

class CollectionListTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString four_;

private slots:
    void initTestCase() {
        four_ = writeFile(dir_, "four.pdn", fourGames);
        QVERIFY(!four_.isEmpty());
    }

    // Every game is a row with its fields; the one that cannot be read stays, marked, and
    // says why; the list stands in the move list's place.
    void listsTheGames() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        QVERIFY(w.loadFromFile(four_));
        QVERIFY(waitListed(w));
        app::CollectionPanel& panel = *w.collectionPanel();
        QVERIFY(panel.isVisible());
        QVERIFY(!w.widgets().moveList->isVisible());
        QCOMPARE(panel.gameCount(), 4);
        const QAbstractItemModel* rows = panel.table->model();
        QStringList first;
        for (int c = 0; c < rows->columnCount(); ++c)
            first << rows->index(0, c).data().toString();
        QCOMPARE(first, (QStringList{"1", "Иванов", "Петров", "Кубок", "2020.01.01", "1", "1-0",
                                     "2", "1.c3-d4 f6-g5 2.b2-c3"}));
        QCOMPARE(column(panel, 1), (QStringList{"Иванов", "Сидоров", "Smith", "Brown"}));
        const QModelIndex bad = rows->index(1, 0);
        QCOMPARE(bad.data().toString(), QStringLiteral("2 !"));
        QVERIFY(bad.data(Qt::FontRole).value<QFont>().italic());
        QCOMPARE(bad.data(Qt::ToolTipRole).toString(), QStringLiteral("не закрыт комментарий"));
        QVERIFY(rows->index(0, 0).data(Qt::ToolTipRole).isNull());
        QCOMPARE(panel.progressLine->text(), QStringLiteral("Партий: 4"));
        QVERIFY(w.errors.isEmpty());
    }

    // On each screen the list takes the move list's place in the column beside the board,
    // clear of the board and the pictures, at least its smallest size.
    void listStandsBesideTheBoard_data() {
        QTest::addColumn<QSize>("client");
        QTest::newRow("1920x1080") << QSize(1914, 1055);
        QTest::newRow("1024x768") << QSize(1018, 743);
        QTest::newRow("960x540") << QSize(954, 515);
    }
    void listStandsBesideTheBoard() {
        QFETCH(QSize, client);
        TestWindow w;
        QVERIFY(w.showAndWait());
        w.setFixedSize(client);
        QCoreApplication::processEvents();
        QVERIFY(w.loadFromFile(four_));
        QVERIFY(waitListed(w));
        const QRect list = w.collectionPanel()->geometry();
        QVERIFY(w.collectionPanel()->isVisible());
        QVERIFY(list.width() >= app::minimumCollectionList.width());
        QVERIFY(list.height() >= app::minimumCollectionList.height());
        QVERIFY(QRect(QPoint(0, 0), client).contains(list));
        for (const QWidget* other : {static_cast<const QWidget*>(w.widgets().boardGrid),
                                     static_cast<const QWidget*>(w.widgets().player1Picture),
                                     static_cast<const QWidget*>(w.widgets().player2Picture),
                                     static_cast<const QWidget*>(w.widgets().turnPanel),
                                     static_cast<const QWidget*>(w.widgets().buttonBar)})
            QVERIFY(!list.intersects(other->geometry()));
        QVERIFY(w.collectionPanel()->table->viewport()->height() > 0);
        QVERIFY(w.errors.isEmpty());
    }

    // On each screen the number, both players, the result and the moves stand side by
    // side without a sideways scroll, every name whole; the other columns wait in the
    // header's menu, and one shown from there takes its place.
    void mainColumnsFitTheList_data() { listStandsBesideTheBoard_data(); }
    void mainColumnsFitTheList() {
        QFETCH(QSize, client);
        const QString names =
            writeFile(dir_, "names.pdn",
                      "[White \"Кузнецова\"]\n[Black \"Kuznetsov\"]\n[Result \"1/2-1/2\"]\n"
                      "1. c3-d4 f6-g5 1/2-1/2\n\n" +
                          fourGames);
        TestWindow w;
        QVERIFY(w.showAndWait());
        w.setFixedSize(client);
        QCoreApplication::processEvents();
        QVERIFY(w.loadFromFile(names));
        QVERIFY(waitListed(w));
        QTableView& table = *w.collectionPanel()->table;
        QList<int> shown;
        for (int c = 0; c < table.model()->columnCount(); ++c)
            if (!table.isColumnHidden(c))
                shown << c;
        QCOMPARE(shown, (QList<int>{0, 1, 2, 6, 7}));
        QCOMPARE(table.horizontalScrollBar()->maximum(), 0);
        int widths = 0;
        for (const int c : shown)
            widths += table.columnWidth(c);
        QVERIFY2(widths <= table.viewport()->width(),
                 qPrintable(QStringLiteral("%1 in %2").arg(widths).arg(table.viewport()->width())));
        for (int row = 0; row < table.model()->rowCount(); ++row)
            for (const int c : shown) {
                const QString text = table.model()->index(row, c).data().toString();
                QVERIFY2(table.fontMetrics().horizontalAdvance(text) + 6 <= table.columnWidth(c),
                         qPrintable(text));
            }
        QCOMPARE(table.model()->index(0, 1).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Кузнецова – Kuznetsov"));
        // The column sorted by makes room for the arrow beside its heading.
        QHeaderView* header = table.horizontalHeader();
        table.sortByColumn(app::CollectionListModel::movesColumn, Qt::DescendingOrder);
        QVERIFY(table.columnWidth(app::CollectionListModel::movesColumn) >=
                header->sectionSizeHint(app::CollectionListModel::movesColumn));
        QCOMPARE(table.horizontalScrollBar()->maximum(), 0);

        QTimer::singleShot(0, &w, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction* action : menu->actions())
                if (action->text() == QStringLiteral("Турнир"))
                    action->trigger();
            menu->close();
        });
        emit header->customContextMenuRequested(QPoint(5, 5));
        QVERIFY(!table.isColumnHidden(3));
        QVERIFY(table.columnWidth(3) >=
                table.fontMetrics().horizontalAdvance(QStringLiteral("Кубок")));
        QVERIFY(w.errors.isEmpty());
    }

    // The filter keeps the rows with the words in any field, in any case; its letters are
    // text, not the window's keys (F would turn the board).
    void filterNarrowsTheList_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("white");
        QTest::newRow("a player in either colour") << "иванов" << QStringList{"Иванов", "Сидоров"};
        QTest::newRow("an event in capitals") << "OPEN" << QStringList{"Smith", "Brown"};
        QTest::newRow("first moves") << "f6-e5" << QStringList{"Smith"};
        QTest::newRow("a result") << "1/2" << QStringList{"Brown"};
        QTest::newRow("nothing matches") << "Фишер" << QStringList{};
    }
    void filterNarrowsTheList() {
        QFETCH(QString, typed);
        QFETCH(QStringList, white);
        TestWindow w;
        QVERIFY(w.showAndWait());
        QVERIFY(w.loadFromFile(four_));
        QVERIFY(waitListed(w));
        app::CollectionPanel& panel = *w.collectionPanel();
        const bool turned = w.widgets().boardGrid->turned();
        panel.filterBox->setFocus();
        // QTest types Latin letters only; the rest go in as a paste would.
        if (typed.toLatin1() == typed.toUtf8())
            QTest::keyClicks(panel.filterBox, typed);
        else
            panel.filterBox->insert(typed);
        QCOMPARE(panel.filterBox->text(), typed);
        QTRY_COMPARE(column(panel, 1), white);
        QCOMPARE(w.widgets().boardGrid->turned(), turned);
        QCOMPARE(panel.progressLine->text(),
                 QStringLiteral("Партий: 4, показано: %1").arg(white.size()));
        panel.filterBox->clear();
        QTRY_COMPARE(panel.table->model()->rowCount(), 4);
    }

    // Text sorts as written, numbers by value, ties in the file's order.
    void columnsSort_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("White") << 1 << int(Qt::AscendingOrder) << QStringList{"4", "3", "1", "2 !"};
        QTest::newRow("Event, ties by number")
            << 3 << int(Qt::AscendingOrder) << QStringList{"3", "4", "1", "2 !"};
        QTest::newRow("moves, most first")
            << 7 << int(Qt::DescendingOrder) << QStringList{"3", "1", "4", "2 !"};
        QTest::newRow("number, back to the file")
            << 0 << int(Qt::DescendingOrder) << QStringList{"4", "3", "2 !", "1"};
    }
    void columnsSort() {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QStringList, numbers);
        TestWindow w;
        QVERIFY(w.showAndWait());
        QVERIFY(w.loadFromFile(four_));
        QVERIFY(waitListed(w));
        app::CollectionPanel& panel = *w.collectionPanel();
        panel.table->sortByColumn(column, Qt::SortOrder(order));
        QCOMPARE(::column(panel, 0), numbers);
    }

    // Enter opens the current game in the move list, in place of the list; the window's
    // menu brings the list back.
    void enterOpensTheGame() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        QVERIFY(w.loadFromFile(four_));
        QVERIFY(waitListed(w));
        app::CollectionPanel& panel = *w.collectionPanel();
        panel.table->setFocus();
        QTest::keyClick(panel.table, Qt::Key_Down);
        QTest::keyClick(panel.table, Qt::Key_Down);
        QCOMPARE(panel.currentGame(), std::optional<int>(2));
        QTest::keyClick(panel.table, Qt::Key_Return);
        QVERIFY(w.errors.isEmpty());
        QVERIFY(!panel.isVisible());
        QVERIFY(w.widgets().moveList->isVisible());
        QCOMPARE(int(w.record().record().size()), 5);
        QCOMPARE(w.widgets().moveList->model()->moves(), 5);
        QVERIFY(w.windowTitle().contains(QStringLiteral("Smith")));

        w.showCollection();
        QVERIFY(panel.isVisible());
        QVERIFY(!w.widgets().moveList->isVisible());
        panel.closeButton->click();
        QVERIFY(!panel.isVisible());
        QVERIFY(w.widgets().moveList->isVisible());
        QVERIFY(w.collectionOpen());
    }

    // A file of one game opens at once, as it always did: no list.
    void oneGameOpensAsBefore() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        const QString one = writeFile(dir_, "one.pdn", fourGames.left(fourGames.indexOf("\n\n")));
        QVERIFY(w.loadFromFile(one));
        QCOMPARE(int(w.record().record().size()), 3);
        QVERIFY(!w.collectionOpen());
        QVERIFY(w.widgets().moveList->isVisible());
    }

    // Over the limit a file is refused by its size, before a byte is read.
    void tooLargeIsRefused() {
        const QString name = dir_.filePath(QStringLiteral("huge.pdn"));
        QFile huge(name);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(qint64(collectionListMaxSize) + 1));
        huge.close();
        TestWindow w;
        QVERIFY(w.showAndWait());
        QVERIFY(!w.loadFromFile(name));
        QCOMPARE(w.errors,
                 QStringList{"Файл «huge.pdn» больше 1 ГБ и не читается как сборник партий PDN."});
        QVERIFY(!w.collectionOpen());
    }

    // Cancel stops a long reading: what was found stays listed and opens, and the window
    // keeps handling its events meanwhile.
    void cancelKeepsWhatWasFound() {
        QByteArray big;
        constexpr int games = 200000;
        for (int i = 1; i <= games; ++i)
            big += "[Event \"G" + QByteArray::number(i) + "\"]\n1. c3-d4 f6-g5 *\n\n";
        const QString name = writeFile(dir_, "big.pdn", big);
        QVERIFY(!name.isEmpty());
        TestWindow w;
        QVERIFY(w.showAndWait());
        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        QTimer tick;
        tick.setInterval(5);
        connect(&tick, &QTimer::timeout,
                [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
        QVERIFY(w.loadFromFile(name));
        sinceTick.start();
        tick.start();
        app::CollectionPanel& panel = *w.collectionPanel();
        QVERIFY(QTest::qWaitFor([&] { return panel.gameCount() > 0; }, 20000));
        panel.cancelButton->click();
        QVERIFY(waitListed(w));
        tick.stop();
        const int found = panel.gameCount();
        QVERIFY2(found > 1 && found < games, qPrintable(QString::number(found)));
        QCOMPARE(panel.progressLine->text(),
                 QStringLiteral("Чтение остановлено; найдено партий: %1").arg(found));
        QVERIFY2(longestGap < 500, qPrintable(QString::number(longestGap)));
        QVERIFY(w.openCollectionGame(found - 1));
        QVERIFY(w.windowTitle().contains(QStringLiteral("big")));
        QVERIFY(w.errors.isEmpty());
    }
};

TOLMIRA_GUI_TEST(CollectionListTest);
#include "collection_list_test.moc"
