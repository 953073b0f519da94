// SPDX-License-Identifier: GPL-3.0-or-later
// «Из этой позиции» in the window: the moves the loaded collection's games played from the
// position the board shows, following the game, a move viewed and a move played; a game
// opened from the panel; the panel beside the other study tools at each screen.
#include "app/explorer_panel.h"
#include "gui_support.h"
#include "gui_test_registry.h"
#include "study_checks.h"

#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

using namespace tolmira;
using namespace tolmira::guitest;

namespace {

// Four games: three open with c3-d4 and end each way, one with e3-f4 and no result.
const QByteArray club = "[Event \"Club\"]\n[White \"Ivanova\"]\n[Black \"Petrov\"]\n"
                        "[Result \"2-0\"]\n1. c3-d4 f6-g5 2. a3-b4 2-0\n\n"
                        "[Event \"Club\"]\n[White \"Sidorov\"]\n[Black \"Ivanova\"]\n"
                        "[Result \"1-1\"]\n1. c3-d4 b6-a5 2. b2-c3 1-1\n\n"
                        "[Event \"Club\"]\n[White \"Petrov\"]\n[Black \"Sidorov\"]\n"
                        "[Result \"0-2\"]\n1. c3-d4 f6-g5 2. b2-c3 g7-f6 0-2\n\n"
                        "[Event \"Club\"]\n[White \"Orlova\"]\n[Black \"Petrov\"]\n"
                        "1. e3-f4 f6-g5 *\n";

QString written(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// The index's cache goes into the test's own folder.
class CacheHere {
public:
    CacheHere() { qputenv("XDG_CACHE_HOME", dir_.path().toLocal8Bit()); }
    ~CacheHere() { qunsetenv("XDG_CACHE_HOME"); }

private:
    QTemporaryDir dir_;
};

int rowOf(const app::ExplorerPanel& panel, const QString& move) {
    const QTreeWidget& table = *panel.moveTable();
    for (int i = 0; i < table.topLevelItemCount(); ++i)
        if (table.topLevelItem(i)->text(0) == move)
            return i;
    return -1;
}

QStringList sortedRows(const app::ExplorerPanel& panel) {
    QStringList rows = panel.moveRows();
    rows.sort();
    return rows;
}

void clickRow(QTreeWidget& table, int row) {
    QTreeWidgetItem* item = table.topLevelItem(row);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualItemRect(item).center());
}

} // namespace

class ExplorerPanelTest : public QObject {
    Q_OBJECT

private slots:
    void listsFollowsAndOpens() {
        const CacheHere cache;
        QTemporaryDir dir;
        const QString collection = written(dir, "club.pdn", club);
        QVERIFY(!collection.isEmpty());
        TestWindow w;
        QVERIFY(w.showAndWait());
        w.setFixedSize(1914, 1055);
        QCoreApplication::processEvents();
        QTest::keyClick(w.widgets().boardGrid, Qt::Key_F3);
        QVERIFY(w.explorerOn());
        app::ExplorerPanel& panel = *w.explorerPanel();
        QVERIFY(panel.isVisible());
        QCOMPARE(panel.messageText(), QStringLiteral("Нет открытого сборника"));

        // The first game stands at its end, where no game went on.
        QVERIFY(w.loadFromFile(collection));
        // The collection opens as a list; its first game is chosen from it.
        QTRY_VERIFY(w.openCollectionGame(0));
        QTRY_COMPARE(w.collectionExplorer().state(), CollectionExplorer::State::ready);
        QTRY_COMPARE(panel.messageText(), QStringLiteral("Из этой позиции в сборнике не играли."));

        w.viewMove(0);
        const QStringList start{QStringLiteral("c3-d4 3 33% 33% 33%"),
                                QStringLiteral("e3-f4 1 0% 0% 0%")};
        QTRY_COMPARE(panel.moveRows(), start);
        QCOMPARE(panel.listedGames(), (std::vector<std::uint32_t>{1, 2, 3, 4}));
        panel.moveTable()->setCurrentItem(panel.moveTable()->topLevelItem(1));
        QCOMPARE(panel.listedGames(), std::vector<std::uint32_t>{4});
        QCOMPARE(panel.gameList()->item(0)->text(), QStringLiteral("Партия 4: Orlova – Petrov"));

        // A move viewed in the list, then one chosen in the panel that the game has next.
        w.viewMove(1);
        const QStringList afterC3D4{QStringLiteral("f6-g5 2 50% 0% 50%"),
                                    QStringLiteral("b6-a5 1 0% 100% 0%")};
        QTRY_COMPARE(panel.moveRows(), afterC3D4);
        clickRow(*panel.moveTable(), rowOf(panel, QStringLiteral("f6-g5")));
        QVERIFY(w.viewing());
        QTRY_COMPARE(sortedRows(panel), (QStringList{QStringLiteral("a3-b4 1 100% 0% 0%"),
                                                     QStringLiteral("b2-c3 1 0% 0% 100%")}));

        // In a game of two people a move chosen off the game's line is played.
        w.backToGame();
        w.session().newGame(pkHuman, pkHuman);
        QTRY_COMPARE(panel.moveRows(), start);
        clickRow(*panel.moveTable(), rowOf(panel, QStringLiteral("c3-d4")));
        QTRY_COMPARE(w.record().record().completeMoves(), std::size_t(1));
        QTRY_COMPARE(panel.moveRows(), afterC3D4);

        // Enter on a game opens it, at its end.
        QListWidget& games = *panel.gameList();
        games.setFocus();
        const std::vector<std::uint32_t> listed = panel.listedGames();
        games.setCurrentRow(int(std::find(listed.begin(), listed.end(), 3u) - listed.begin()));
        QCOMPARE(games.currentItem()->text(), QStringLiteral("Партия 3: Petrov – Sidorov"));
        QTest::keyClick(&games, Qt::Key_Return);
        QTRY_COMPARE(w.record().record().completeMoves(), std::size_t(4));
        QVERIFY(w.windowTitle().contains(QStringLiteral("Petrov")));
        QCOMPARE(w.collectionExplorer().fileName(),
                 QFile::encodeName(QFileInfo(collection).absoluteFilePath()).toStdString());
        QVERIFY(w.errors.isEmpty());
    }

    // A file loaded while another is indexed replaces it; a file of one game is no
    // collection.
    void newFileReplacesTheIndex() {
        const CacheHere cache;
        QTemporaryDir dir;
        const QString collection = written(dir, "club.pdn", club);
        const QString single = written(dir, "one.pdn", "[Event \"One\"]\n1. g3-h4 f6-g5 *\n");
        QVERIFY(!collection.isEmpty() && !single.isEmpty());
        TestWindow w;
        QVERIFY(w.showAndWait());
        w.setFixedSize(1914, 1055);
        QTest::keyClick(w.widgets().boardGrid, Qt::Key_F3);
        QVERIFY(w.loadFromFile(collection));
        QCOMPARE(w.explorerPanel()->messageText(), QStringLiteral("Индексирование…"));
        QVERIFY(w.loadFromFile(single));
        QTRY_COMPARE(w.collectionExplorer().state(), CollectionExplorer::State::none);
        // The first file's index, come late, is dropped.
        QTest::qWait(50);
        QCOMPARE(w.collectionExplorer().state(), CollectionExplorer::State::none);
        QCOMPARE(w.explorerPanel()->messageText(), QStringLiteral("Нет открытого сборника"));
        QVERIFY(w.loadFromFile(collection));
        // The collection opens as a list; its first game is chosen from it.
        QTRY_VERIFY(w.openCollectionGame(0));
        w.viewMove(0);
        QTRY_COMPARE(w.explorerPanel()->moveRows().size(), 2);
    }

    // «Мои партии» opens as a collection, and the explorer looks into it.
    void archiveIsACollection() {
        const CacheHere cache;
        QTemporaryDir dir;
        const QString archive = written(dir, "my-games.pdn", club);
        QVERIFY(!archive.isEmpty());
        TestWindow w;
        QVERIFY(w.showAndWait());
        w.setFixedSize(1914, 1055);
        w.useArchive(archive);
        QVERIFY(w.openArchive());
        QTest::keyClick(w.widgets().boardGrid, Qt::Key_F3);
        w.viewMove(0);
        QTRY_COMPARE(w.explorerPanel()->moveRows().size(), 2);
    }

    // Older Russian files are in the Windows Cyrillic code page: the names read rightly,
    // and the game opens with them.
    void windowsCyrillicNames() {
        const CacheHere cache;
        QTemporaryDir dir;
        const QString collection =
            written(dir, "old.pdn",
                    "[White \"\xC8\xE2\xE0\xED\xEE\xE2\xE0\"]\n[Black \"\xCF\xE5\xF2\xF0\xEE\xE2\"]\n"
                    "1. c3-d4 f6-g5 *\n\n[White \"B\"]\n1. c3-d4 b6-a5 *\n");
        QVERIFY(!collection.isEmpty());
        TestWindow w;
        QVERIFY(w.showAndWait());
        w.setFixedSize(1914, 1055);
        QTest::keyClick(w.widgets().boardGrid, Qt::Key_F3);
        QVERIFY(w.loadFromFile(collection));
        // The collection opens as a list; its first game is chosen from it.
        QTRY_VERIFY(w.openCollectionGame(0));
        w.viewMove(0);
        app::ExplorerPanel& panel = *w.explorerPanel();
        QTRY_COMPARE(panel.moveRows(), (QStringList{QStringLiteral("c3-d4 2 0% 0% 0%")}));
        QCOMPARE(panel.gameList()->item(0)->text(), QStringLiteral("Партия 1: Иванова – Петров"));
        const auto open = [&](int row) {
            QListWidget& games = *panel.gameList();
            QTest::mouseClick(games.viewport(), Qt::LeftButton, {},
                              games.visualItemRect(games.item(row)).center());
        };
        open(0);
        QTRY_VERIFY(w.windowTitle().contains(QStringLiteral("Иванова")));
        QVERIFY(w.errors.isEmpty());
    }

    // Beside the analysis and the move list at each screen; without room it goes with a word.
    void standsWithTheOtherTools_data() {
        QTest::addColumn<QSize>("client");
        QTest::newRow("1920x1080") << QSize(1914, 1055);
        QTest::newRow("1024x768") << QSize(1018, 743);
        QTest::newRow("960x540") << QSize(954, 515);
    }
    void standsWithTheOtherTools() {
        QFETCH(QSize, client);
        TestWindow w;
        QVERIFY(w.showAndWait());
        w.setFixedSize(client);
        QCoreApplication::processEvents();
        const QRect playBoard = w.widgets().boardGrid->geometry();
        QTest::keyClick(w.widgets().boardGrid, Qt::Key_F3);
        QTest::keyClick(w.widgets().boardGrid, Qt::Key_F2);
        QCoreApplication::processEvents();
        QVERIFY(w.explorerPanel()->isVisible());
        QVERIFY(w.analysisPanel()->isVisible());
        QVERIFY(w.widgets().moveList->isVisible());
        QVERIFY2(shownToolsFault(w).isEmpty(), qPrintable(shownToolsFault(w)));
        QTest::keyClick(w.widgets().boardGrid, Qt::Key_F3);
        QTest::keyClick(w.widgets().boardGrid, Qt::Key_F2);
        QCoreApplication::processEvents();
        QVERIFY(!w.explorerPanel()->isVisible());
        QCOMPARE(w.widgets().boardGrid->geometry(), playBoard);

        QTest::keyClick(w.widgets().boardGrid, Qt::Key_F3);
        w.setFixedSize(954, 250);
        QCoreApplication::processEvents();
        QVERIFY(!w.explorerOn());
        QVERIFY(!w.explorerPanel()->isVisible());
        QTRY_COMPARE(w.errors.size(), 1);
    }
};

TOLMIRA_GUI_TEST(ExplorerPanelTest);
#include "explorer_panel_test.moc"
