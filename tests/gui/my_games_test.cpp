// SPDX-License-Identifier: GPL-3.0-or-later
// The window's games outside the board: a game added to a PDN collection chosen, and the
// player's archive («Мои партии») that every game played goes into and opens from.
#include "app/collection_panel.h"
#include "gui_support.h"
#include "gui_test_registry.h"
#include "record/pdn_reader.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tolmira;
using namespace tolmira::guitest;

namespace {

// A person's move of a piece from one square to another.
bool playMove(TestWindow& w, const char* from, const char* to) {
    const QPoint a = squareCell(from), b = squareCell(to);
    return w.session().playPersonMove({{a.x(), a.y(), b.x(), b.y()}});
}

// Three games of people, each with a move of White and one of Black.
const QByteArray firstOfThree =
    "[White \"Иванов\"]\n[Black \"Петров\"]\n[Result \"*\"]\n1. c3-d4 f6-g5 *\n\n";
const QByteArray secondOfThree =
    "[White \"Сидоров\"]\n[Black \"Смирнов\"]\n[Result \"*\"]\n1. e3-f4 b6-a5 *\n\n";
const QByteArray thirdOfThree =
    "[White \"Smith\"]\n[Black \"Jones\"]\n[Result \"*\"]\n1. g3-h4 f6-e5 *\n";

} // namespace

class MyGamesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    // Each game played goes in once it is left; the archive's last game opens and plays on.
    void gamesPlayedGoIntoTheArchiveAndTheLastOneOpens() {
        const QString archive = dir.filePath("data/tolmira/my-games.pdn");
        const auto archived = [&] {
            std::string text = fileBytes(archive).toStdString();
            return text;
        };
        auto w = std::make_unique<TestWindow>();
        QVERIFY(w->showAndWait());
        w->useArchive(archive);
        QVERIFY(!w->openArchive());
        QVERIFY(w->errors.takeFirst().contains("пока нет партий"));

        QTest::mouseClick(w->widgets().newGameButton, Qt::LeftButton);
        QVERIFY(loadKingsToAndFro(*w, 2));
        w->archive()->flush();
        QVERIFY2(!QFile::exists(archive), "no move was played in either game");

        QVERIFY(playMove(*w, "a1", "b2"));
        QTest::mouseClick(w->widgets().newGameButton, Qt::LeftButton);
        w->archive()->flush();
        const std::string first = archived();
        QVERIFY(first.find("[White \"Игрок 1\"]\n[Black \"Игрок 2\"]\n[Result \"*\"]") !=
                std::string::npos);
        const PdnReadResult read = readPdn(first, "my-games.pdn");
        QVERIFY(read.game);
        QCOMPARE(read.game->record.size(), std::size_t(5));

        // From the window's menu, as a person opens it.
        withMenuItem(*w, QStringLiteral("Мои партии"), [](QAction* action) {
            QVERIFY(action && action->isEnabled());
            action->trigger();
        });
        QTRY_COMPARE(w->session().record().record().size(), std::size_t(5));
        QVERIFY(playMove(*w, "a7", "b8"));
        // The exit waits for the game it leaves.
        w->close();
        w.reset();
        const std::string both = archived();
        QCOMPARE(both.substr(0, first.size()), first);
        const PdnReadResult last = readPdn(std::string_view(both).substr(first.size()), "x.pdn");
        QVERIFY(last.game);
        QCOMPARE(last.game->record.size(), std::size_t(6));
    }

    void aGameIsAddedToACollection() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        withMenuItem(w, QStringLiteral("Сохранить в сборник…"), [](QAction* action) {
            QVERIFY(action && action->isEnabled());
            QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
        });
        // Without an archive there is nothing to open.
        withMenuItem(w, QStringLiteral("Мои партии"),
                     [](QAction* action) { QVERIFY(action && !action->isEnabled()); });
        QVERIFY(loadKingsToAndFro(w, 1));
        const QString club = dir.filePath("club.pdn");
        const QByteArray old = "[Event \"A\"]\n\n1. c3-d4 *\n";
        writeFile(club, old);
        QVERIFY(w.saveToCollection(club));
        QCOMPARE(fileBytes(club), old + "\n" + QByteArray::fromStdString(w.gamePdn()));

        const QString picture = dir.filePath("picture.pdn");
        const QByteArray png("\x89PNG\r\n\x1a\n\0\0", 10);
        writeFile(picture, png);
        QVERIFY(!w.saveToCollection(picture));
        QCOMPARE(
            w.errors,
            QStringList{"Файл «picture.pdn» — не сборник партий PDN; партия в него не записана."});
        QCOMPARE(fileBytes(picture), png);
    }

    // A game opened from a collection's list and played on goes back in its place; the
    // list shows it there. Once the file has changed since it was listed, the game is not
    // written and the box says so; it can still be added.
    void aGameOpenedFromACollectionReplacesItThere() {
        const QString club = dir.filePath("three.pdn");
        writeFile(club, firstOfThree + secondOfThree + thirdOfThree);
        TestWindow w;
        QVERIFY(w.showAndWait());
        QVERIFY(w.loadFromFile(club));
        QVERIFY(waitListed(w));
        app::CollectionPanel& panel = *w.collectionPanel();
        panel.table->setFocus();
        QTest::keyClick(panel.table, Qt::Key_Down);
        QTest::keyClick(panel.table, Qt::Key_Return);
        QTRY_COMPARE(w.session().record().record().size(), std::size_t(2));
        QVERIFY(w.collectionPlace());
        QVERIFY(playMove(w, "g3", "h4"));

        w.collectionSaveAnswer = TestWindow::CollectionSave::replace;
        withMenuItem(w, QStringLiteral("Сохранить в сборник…"),
                     [](QAction* action) { action->trigger(); });
        QTRY_COMPARE(w.collectionSaveQuestions, QStringList{"three.pdn 2"});
        QVERIFY(w.errors.isEmpty());
        QByteArray written = QByteArray::fromStdString(w.gamePdn());
        written.chop(1);
        QCOMPARE(fileBytes(club), firstOfThree + written + "\n\n" + thirdOfThree);
        QVERIFY(waitListed(w));
        QCOMPARE(panel.gameCount(), 3);
        QCOMPARE(panel.table->model()->index(1, app::CollectionListModel::movesColumn).data(),
                 QVariant(QStringLiteral("2")));
        QCOMPARE(panel.currentGame(), std::optional<int>(1));

        // Played on and replaced again, from the place the first write left.
        QVERIFY(playMove(w, "a5", "b4"));
        QVERIFY(w.replaceInCollection());
        written = QByteArray::fromStdString(w.gamePdn());
        written.chop(1);
        QCOMPARE(fileBytes(club), firstOfThree + written + "\n\n" + thirdOfThree);

        const QByteArray meanwhile = fileBytes(club) + "\n";
        writeFile(club, meanwhile);
        QVERIFY(!w.replaceInCollection());
        QCOMPARE(w.errors, QStringList{"Файл «three.pdn» изменился после того, как был прочитан; "
                                       "партия в него не записана. Партию можно добавить в "
                                       "сборник как новую."});
        QCOMPARE(fileBytes(club), meanwhile);
        w.errors.clear();
        // Added as a new game instead; the list follows the file, and the new game opens
        // from it.
        QVERIFY(w.saveToCollection(club));
        QTRY_COMPARE(panel.gameCount(), 4);
        QVERIFY(waitListed(w));
        QVERIFY(w.openCollectionGame(3));
        QCOMPARE(w.session().record().record().size(), std::size_t(4));
        // Added once more, to the file as it was listed: the game opened keeps its place.
        // The capture brings two forced ones after it.
        QVERIFY(w.saveToCollection(club));
        QVERIFY(playMove(w, "a3", "c5"));
        QTRY_COMPARE(w.session().record().record().size(), std::size_t(7));
        QVERIFY(w.replaceInCollection());
        QVERIFY(waitListed(w));
        QCOMPARE(panel.gameCount(), 5);
        QCOMPARE(panel.table->model()->index(3, app::CollectionListModel::movesColumn).data(),
                 QVariant(QStringLiteral("4")));
        QCOMPARE(panel.table->model()->index(4, app::CollectionListModel::movesColumn).data(),
                 QVariant(QStringLiteral("2")));
        QVERIFY(w.errors.isEmpty());

        // A game of its own is no game of a collection.
        QTest::mouseClick(w.widgets().newGameButton, Qt::LeftButton);
        QVERIFY(!w.collectionPlace());
    }

    void aGameWithoutMovesIsNotAdded() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        const QString club = dir.filePath("empty-game.pdn");
        writeFile(club, firstOfThree);
        QVERIFY(!w.saveToCollection(club));
        QCOMPARE(w.errors, QStringList{"В партии нет ни одного хода; в сборник она не записана."});
        QCOMPARE(fileBytes(club), firstOfThree);
    }

    // «Мои партии» opens as a list with the newest game current; Enter opens it and it
    // plays on. No archive, an empty one and a damaged one each get a box, and the
    // damaged one stays as it is.
    void theArchiveOpensAsAList() {
        const QString archive = dir.filePath("list/my-games.pdn");
        QVERIFY(QDir().mkpath(dir.filePath("list")));
        const QByteArray unfinished =
            "[White \"Игрок 1\"]\n[Black \"Игрок 2\"]\n[Result \"*\"]\n1. c3-d4 f6-g5 *\n";
        writeFile(archive, firstOfThree + secondOfThree + unfinished);
        TestWindow w;
        QVERIFY(w.showAndWait());
        w.useArchive(archive);
        QVERIFY(w.openArchive());
        QVERIFY(waitListed(w));
        app::CollectionPanel& panel = *w.collectionPanel();
        QTRY_VERIFY(panel.isVisible());
        QCOMPARE(panel.gameCount(), 3);
        QCOMPARE(panel.currentGame(), std::optional<int>(2));
        panel.table->setFocus();
        QTest::keyClick(panel.table, Qt::Key_Return);
        QTRY_COMPARE(w.session().record().record().size(), std::size_t(2));
        QVERIFY(playMove(w, "b2", "c3"));
        // Another game opened from the list leaves that one, which goes into the archive;
        // the list follows, and the game left opens from it.
        w.showCollection();
        panel.setCurrentGame(0);
        QTest::keyClick(panel.table, Qt::Key_Return);
        QTRY_COMPARE(panel.gameCount(), 4);
        QVERIFY(waitListed(w));
        w.showCollection();
        panel.setCurrentGame(3);
        QTest::keyClick(panel.table, Qt::Key_Return);
        QTRY_COMPARE(w.session().record().record().size(), std::size_t(3));
        QVERIFY(w.errors.isEmpty());

        const struct {
            const char* name;
            QByteArray bytes;
            QString error;
        } refused[] = {
            {"blank", "\n  \n", "В «Моих партиях» пока нет партий."},
            {"damaged", QByteArray("\x89PNG\r\n\x1a\n\0\0", 10),
             "В файле «my-games.pdn» нет партии PDN."},
        };
        for (const auto& r : refused) {
            writeFile(archive, r.bytes);
            w.errors.clear();
            QVERIFY2(!w.openArchive(), r.name);
            QCOMPARE(w.errors, QStringList{r.error});
            QCOMPARE(fileBytes(archive), r.bytes);
        }
    }
};

TOLMIRA_GUI_TEST(MyGamesTest);
#include "my_games_test.moc"
