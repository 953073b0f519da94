// SPDX-License-Identifier: GPL-3.0-or-later
// The window's title names the game loaded, by its players or its file, and the side
// pictures' tooltips name a PDN game's players; a new game gives the bare title back.
#include "app/game_title.h"
#include "app/main_layout.h"
#include "gui_support.h"
#include "gui_test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tolmira;
using namespace tolmira::guitest;

class GameTitleTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString write(const QString& name, const QByteArray& text) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            return {};
        return f.fileName();
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    void players_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("white");
        QTest::addColumn<QString>("black");
        QTest::newRow("both") << QByteArray("[White \"Иванов\"]\n[Black \"Петров\"]\n1. c3-d4 *")
                              << "Иванов"
                              << "Петров";
        QTest::newRow("one missing") << QByteArray("[Black \"Петров\"]\n1. c3-d4 *") << "?"
                                     << "Петров";
        QTest::newRow("none") << QByteArray("[Event \"x\"]\n1. c3-d4 *") << ""
                              << "";
        QTest::newRow("empty values") << QByteArray("[White \"\"][Black \" \"]\n1. c3-d4 *") << ""
                                      << "";
        QTest::newRow("escaped quote, BOM, escaped line, two on a line")
            << QByteArray("\xEF\xBB\xBF% [White \"no\"]\n[Event \"x\"] [White \"A \\\"B\\\"\"] "
                          "[Black \"C\"]\n1. c3-d4 *")
            << "A \"B\""
            << "C";
        QTest::newRow("tags after the moves are the next game's")
            << QByteArray("1. c3-d4 *\n[White \"X\"]\n[Black \"Y\"]\n") << ""
            << "";
    }
    void players() {
        QFETCH(QByteArray, text);
        QFETCH(QString, white);
        QFETCH(QString, black);
        const app::PdnPlayers p = app::pdnPlayers(text);
        QCOMPARE(p.white, white);
        QCOMPARE(p.black, black);
    }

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
        QVERIFY(w.saveToFile(gam));
        QCOMPARE(w.windowTitle(), "Tolmira");
        QVERIFY(w.loadFromFile(gam));
        QCOMPARE(w.windowTitle(), "Tolmira — partia.gam");
        const QString bad = write("bad.pdn", "[White \"A\"]\n1. c3-c4 *");
        QVERIFY(!w.loadFromFile(bad));
        QCOMPARE(w.windowTitle(), "Tolmira — partia.gam");
    }
};

TOLMIRA_GUI_TEST(GameTitleTest);
#include "game_title_test.moc"
