// SPDX-License-Identifier: GPL-3.0-or-later
// The window's title names the game loaded, by its players or its file, and the side
// pictures' tooltips name a PDN game's players; a new game gives the bare title back.
#include "app/game_title.h"
#include "app/main_layout.h"
#include "board/square.h"
#include "gui_support.h"
#include "gui_test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tolmira;
using namespace tolmira::guitest;

// Each test opens a fresh window, loads a game and compares the window title and, in two of the
// three, the tooltips of the side pictures. The data-driven test runs once per row of its table:
// the row's bytes go to a file in the shared temporary directory, the window loads it, and a new
// game must then clear what the load set. The other tests cover a saved game file, a load that
// fails, and a game played to its end and reopened. The directory lasts as long as the test
// object, so each test uses file names of its own.
class GameTitleTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Returns the full path, or an empty string when the file can't be opened or is written short,
    // which callers can test with isEmpty(). The local QFile closes on return, so the bytes are on
    // disk before the window reads them.
    QString write(const QString& name, const QByteArray& text) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            return {};
        return f.fileName();
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    void titleAndTooltips_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("white");
        QTest::addColumn<QString>("black");
        QTest::newRow("players") << "named.pdn"
                                 << QByteArray("[White \"Иванов\"]\n[Black \"Петров\"]\n1. c3-d4 *")
                                 << "Tolmira — Иванов – Петров"
                                 << "Иванов"
                                 << "Петров";
        // The same two names as in the first row, one byte per letter. These bytes are not valid
        // UTF-8, so the loader has to recognise the encoding to reach the same title.
        QTest::newRow("Windows Cyrillic code page")
            << "cp1251.pdn"
            << QByteArray(
                   "[White \"\xC8\xE2\xE0\xED\xEE\xE2\"]\n[Black \"\xCF\xE5\xF2\xF0\xEE\xE2\"]\n"
                   "1. c3-d4 *")
            << "Tolmira — Иванов – Петров"
            << "Иванов"
            << "Петров";
        // With one name present, the other side shows as "?" in both the title and its tooltip.
        QTest::newRow("one missing")
            << "one.pdn" << QByteArray("[Black \"Петров\"]\n1. c3-d4 *") << "Tolmira — ? – Петров"
            << "?"
            << "Петров";
        // An empty value and a lone space both count as no name. With neither player named, the
        // title falls back to the file name and the tooltips stay empty instead of showing "?".
        QTest::newRow("blank values")
            << "blank.pdn" << QByteArray("[White \"\"][Black \" \"]\n1. c3-d4 *")
            << "Tolmira — blank.pdn"
            << ""
            << "";
        QTest::newRow("escaped quote")
            << "quote.pdn" << QByteArray("[White \"A \\\"B\\\"\"] [Black \"C\"]\n1. c3-d4 *")
            << "Tolmira — A \"B\" – C"
            << "A \"B\""
            << "C";
        QTest::newRow("no players")
            << "Без имён.PDN" << QByteArray("1. c3-d4 *") << "Tolmira — Без имён.PDN"
            << ""
            << "";
    }
    void titleAndTooltips() {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        QFETCH(QString, title);
        QFETCH(QString, white);
        QFETCH(QString, black);
        TestWindow w;
        QVERIFY(w.showAndWait());
        QCOMPARE(w.windowTitle(), "Tolmira");
        const QString file = write(name, text);
        QVERIFY(!file.isEmpty());
        QVERIFY(w.loadFromFile(file));
        QCOMPARE(w.windowTitle(), title);
        QCOMPARE(w.widgets().player1Picture->toolTip(), white);
        QCOMPARE(w.widgets().player2Picture->toolTip(), black);

        QTest::mouseClick(w.widgets().newGameButton, Qt::LeftButton);
        QCOMPARE(w.windowTitle(), "Tolmira");
        QVERIFY(w.widgets().player1Picture->toolTip().isEmpty());
        QVERIFY(w.widgets().player2Picture->toolTip().isEmpty());
    }

    // A game file has no players: its name is the title. A file that fails to load
    // leaves the title as it was.
    void gameFileAndFailedLoad() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        const QString gam = dir.filePath("partia.gam");
        // Saving alone must not name the window; only the load below does.
        QVERIFY(w.saveToFile(gam));
        QCOMPARE(w.windowTitle(), "Tolmira");
        QVERIFY(w.loadFromFile(gam));
        QCOMPARE(w.windowTitle(), "Tolmira — partia.gam");
        // c3-c4 is not a diagonal step, so the load fails even though the White tag before it is
        // well formed.
        const QString bad = write("bad.pdn", "[White \"A\"]\n1. c3-c4 *");
        QVERIFY(!w.loadFromFile(bad));
        QCOMPARE(w.windowTitle(), "Tolmira — partia.gam");
    }

    // The game that ends gives its name up to the new game that follows and takes it back
    // when it is reopened.
    void lastGameKeepsItsName() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        const QString file = write("end.pdn", "[White \"Иванов\"]\n[Black \"Петров\"]\n"
                                              "[SetUp \"1\"]\n[FEN \"W:Wc3,e3:Bd4\"]\n*");
        QVERIFY(!file.isEmpty());
        QVERIFY(w.loadFromFile(file));
        QCOMPARE(w.windowTitle(), "Tolmira — Иванов – Петров");
        // White's man on c3 jumps d4 and lands on e5, taking Black's only piece and ending the
        // game. Each press follows a pointer move to the same cell, as with a real mouse.
        for (const char* name : {"c3", "e5"}) {
            const board::Square sq = *board::Square::fromName(name);
            w.game().pointerMoved(sq.col(), sq.row());
            w.game().pointerPressed(sq.col(), sq.row());
        }
        QVERIFY(w.session().hasLastGame());
        QCOMPARE(w.windowTitle(), "Tolmira");
        QVERIFY(w.widgets().player1Picture->toolTip().isEmpty());
        QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(w.windowTitle(), "Tolmira — Иванов – Петров");
        QCOMPARE(w.widgets().player2Picture->toolTip(), "Петров");
    }
};

TOLMIRA_GUI_TEST(GameTitleTest);
#include "game_title_test.moc"
