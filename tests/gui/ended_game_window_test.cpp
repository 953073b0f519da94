// SPDX-License-Identifier: GPL-3.0-or-later
// A PDN game that ended, loaded in the window: its last move on the board, its result on
// the status bar, no result window and no new game; saved and loaded again, the same. A
// game saved from the English window names its sides in English.
#include "app/language.h"
#include "app/status_bar.h"
#include "gui_support.h"
#include "gui_test_registry.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tolmira;
using namespace tolmira::guitest;

namespace {

// Counts the result windows instead of showing them.
class CountingWindow : public TestWindow {
public:
    void showVictory(int) override { ++victories; }
    int victories = 0;
};

// White has no move left after Black's capture.
const QByteArray wonOnTheBoard = "[White \"Иванов\"]\n[Black \"Петров\"]\n[Result \"0-2\"]\n"
                                 "[SetUp \"1\"]\n[FEN \"W:Wg3:Bb6,e5\"]\n\n1. g3-f4 e5:g3 0-2\n";
// White resigned with the capture d4:f6 left.
const QByteArray resigned = "[White \"Иванов\"]\n[Black \"Петров\"]\n[Result \"0-2\"]\n\n"
                            "1. c3-d4 f6-e5 0-2\n";

} // namespace

class EndedGameWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }
    void cleanupTestCase() { app::installLanguage(*qApp, app::Language::Russian); }

    void studiedAndSaved_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("no move, ru")
            << int(app::Language::Russian) << wonOnTheBoard << "Результат: 0-2 — победа чёрных";
        QTest::newRow("resigned, ru")
            << int(app::Language::Russian) << resigned << "Результат: 0-2 — победа чёрных";
        QTest::newRow("no move, en")
            << int(app::Language::English) << wonOnTheBoard << "Result: 0-2 — Black won";
    }
    void studiedAndSaved() {
        QFETCH(int, language);
        QFETCH(QByteArray, text);
        QFETCH(QString, result);
        QVERIFY(app::installLanguage(*qApp, app::Language(language)));
        CountingWindow w;
        QVERIFY(w.showAndWait());
        const app::StatusBar& bar = *w.widgets().statusBar;
        QVERIFY(bar.resultText().isEmpty());
        const QString file = dir.filePath("ended.pdn");
        writeFile(file, text);
        const QString saved = dir.filePath("saved.pdn");
        for (const QString& name : {file, saved}) {
            QVERIFY(w.loadFromFile(name));
            QTest::qWait(20);
            QCOMPARE(w.victories, 0);
            QVERIFY(!w.session().record().record().empty());
            QCOMPARE(w.session().record().current(), w.session().record().record().size());
            QCOMPARE(bar.resultText(), result);
            QVERIFY(bar.accessibleName().endsWith(result));
            QVERIFY(w.saveToFile(saved));
            QVERIFY(fileBytes(saved).contains("[White \"Иванов\"]\n[Black \"Петров\"]\n"
                                              "[Result \"0-2\"]"));
        }
        QTest::mouseClick(w.widgets().newGameButton, Qt::LeftButton);
        QVERIFY(bar.resultText().isEmpty());
    }

    // Loaded while two computer sides play, a game that ended stands as it ended once the
    // move it replaced has given up: no move, no result window, a computer side with a move
    // left waiting for Continue.
    void loadedDuringAComputersMove_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("continues");
        QTest::newRow("no move") << wonOnTheBoard << false;
        QTest::newRow("the computer resigned")
            << QByteArray("[White \"Компьютер\"]\n[Black \"Компьютер\"]\n1. c3-d4 f6-e5 0-2\n")
            << true;
    }
    void loadedDuringAComputersMove() {
        QFETCH(QByteArray, text);
        QFETCH(bool, continues);
        QVERIFY(app::installLanguage(*qApp, app::Language::Russian));
        CountingWindow w;
        QVERIFY(w.showAndWait());
        const QString file = dir.filePath("during.pdn");
        writeFile(file, text);
        bool ran = false;
        w.duringComputerPause = [&] {
            ran = true;
            QVERIFY(w.loadFromFile(file));
        };
        w.game().loadSavedGame(computerAgainstComputer());
        QVERIFY(ran);
        QTRY_VERIFY(!w.game().moveInProgress());
        QTest::qWait(30);
        QVERIFY(!w.game().moveInProgress());
        QCOMPARE(w.victories, 0);
        QCOMPARE(w.session().record().record().size(), std::size_t(2));
        QVERIFY(!w.widgets().statusBar->resultText().isEmpty());
        QCOMPARE(w.game().playStopped(), continues);
        QCOMPARE(w.widgets().continueButton->isVisible(), continues);
    }

    void sidesNamedInTheWindowsLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QByteArray>("tags");
        QTest::newRow("ru") << int(app::Language::Russian)
                            << QByteArray("[White \"Игрок 1\"]\n[Black \"Компьютер\"]");
        QTest::newRow("en") << int(app::Language::English)
                            << QByteArray("[White \"Player 1\"]\n[Black \"Computer\"]");
    }
    void sidesNamedInTheWindowsLanguage() {
        QFETCH(int, language);
        QFETCH(QByteArray, tags);
        QVERIFY(app::installLanguage(*qApp, app::Language(language)));
        TestWindow w;
        QVERIFY(w.showAndWait());
        const QString file = dir.filePath("sides.pdn");
        QVERIFY(w.saveToFile(file));
        QVERIFY2(fileBytes(file).contains(tags), fileBytes(file).constData());
        // Read back, the computer's side is the computer's again.
        QVERIFY(w.loadFromFile(file));
        QCOMPARE(w.session().game().state().chosenKind[2], pkComputer);
    }
};

TOLMIRA_GUI_TEST(EndedGameWindowTest);
#include "ended_game_window_test.moc"
