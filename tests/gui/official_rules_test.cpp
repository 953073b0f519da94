// SPDX-License-Identifier: GPL-3.0-or-later
// The window under the official rules: the rules selector and its setting, the board
// turned with White at the bottom, the mouse and the keyboard on it, a taken piece shown
// until the move ends, and the draw window.
#include "app/settings.h"
#include "app/victory_window.h"
#include "gui_support.h"
#include "gui_test_registry.h"
#include "rules/texts.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(tolmira::board::RuleSet)

using namespace tolmira;
using namespace tolmira::guitest;

namespace {

constexpr auto russian = board::RuleSet::Russian;

// Chooses the rules in the selector as a person does, with the keyboard.
void chooseRules(TestWindow& w, board::RuleSet rules) {
    QComboBox& box = *w.widgets().rulesBox;
    box.setFocus();
    QTest::keyClick(&box, rules == russian ? Qt::Key_End : Qt::Key_Home);
}

void pointAndClick(TestWindow& w, const char* square) {
    const QPoint c = squareCell(square);
    guitest::pointAndClick(*w.widgets().boardGrid, c.x(), c.y());
}

bool loadText(TestWindow& w, const QByteArray& pdn) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("game.pdn"));
    writeFile(name, pdn);
    return w.loadFromFile(name);
}

} // namespace

class OfficialRulesTest : public QObject {
    Q_OBJECT

private slots:
    // The choice waits for the next game; the game in play keeps its rules and its board.
    void selectorAppliesFromTheNextGame() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        const view::BoardGrid& grid = *w.widgets().boardGrid;
        QCOMPARE(w.widgets().rulesBox->currentIndex(), 0);
        QVERIFY(!w.widgets().rulesBox->toolTip().isEmpty());
        QCOMPARE(w.session().rules(), board::RuleSet::Tolmira);

        chooseRules(w, russian);
        QCOMPARE(w.session().chosenRules(), russian);
        QCOMPARE(w.session().rules(), board::RuleSet::Tolmira);
        QVERIFY(!grid.whiteAtBottom());
        QCOMPARE(w.widgets().statusBar->panelText(statusRules), QString());

        QTest::mouseClick(w.widgets().newGameButton, Qt::LeftButton);
        QCOMPARE(w.session().rules(), russian);
        QVERIFY(grid.whiteAtBottom());
        QVERIFY(!w.widgets().statusBar->panelText(statusRules).isEmpty());
        // a1 in the bottom-left corner, h8 in the top-right.
        QVERIFY(grid.cellRect(1, 0).top() > grid.cellRect(8, 7).top());
        QVERIFY(grid.cellRect(1, 0).left() < grid.cellRect(8, 7).left());

        chooseRules(w, board::RuleSet::Tolmira);
        QTest::mouseClick(w.widgets().newGameButton, Qt::LeftButton);
        QVERIFY(!grid.whiteAtBottom());
        QCOMPARE(w.widgets().statusBar->panelText(statusRules), QString());
    }

    // A game loaded under rules other than those chosen names its own in the selector and
    // the status bar, and they become the rules of the next game and of the settings.
    void loadedGameNamesItsRules_data() {
        QTest::addColumn<board::RuleSet>("chosen");
        QTest::addColumn<QByteArray>("pdn");
        QTest::addColumn<board::RuleSet>("loaded");
        const QByteArray sides("[White \"Игрок 1\"]\n[Black \"Игрок 2\"]\n");
        QTest::newRow("own rules tagged") << russian << sides + "[Rules \"Tolmira\"]\n1. c3-d4 *\n"
                                          << board::RuleSet::Tolmira;
        QTest::newRow("official rules")
            << board::RuleSet::Tolmira << sides + "[GameType \"25\"]\n1. c3-d4 *\n"
            << russian;
        QTest::newRow("the rules chosen") << russian << sides + "[Rules \"Russian\"]\n*\n"
                                          << russian;
    }
    void loadedGameNamesItsRules() {
        QFETCH(board::RuleSet, chosen);
        QFETCH(QByteArray, pdn);
        QFETCH(board::RuleSet, loaded);
        QTemporaryDir dir;
        app::Settings settings(dir.filePath(QStringLiteral("tolmira.conf")));
        TestWindow w;
        w.useSettings(&settings);
        QVERIFY(w.showAndWait());
        chooseRules(w, chosen);
        QVERIFY(loadText(w, pdn));
        QCOMPARE(w.session().rules(), loaded);
        const QComboBox& box = *w.widgets().rulesBox;
        QCOMPARE(board::RuleSet(box.currentData().toInt()), loaded);
        QCOMPARE(w.widgets().statusBar->panelText(statusRules).isEmpty(), loaded != russian);
        QCOMPARE(w.session().chosenRules(), loaded);
        QCOMPARE(settings.rules(), loaded);
        QTest::mouseClick(w.widgets().newGameButton, Qt::LeftButton);
        QCOMPARE(w.session().rules(), loaded);
        QCOMPARE(board::RuleSet(box.currentData().toInt()), loaded);
    }

    void settingsRememberTheRules() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("tolmira.conf"));
        {
            app::Settings settings(file);
            TestWindow w;
            w.useSettings(&settings);
            QCOMPARE(w.session().chosenRules(), board::RuleSet::Tolmira);
            chooseRules(w, russian);
            QCOMPARE(settings.rules(), russian);
        }
        app::Settings settings(file);
        TestWindow w;
        w.useSettings(&settings);
        QCOMPARE(w.widgets().rulesBox->currentIndex(), 1);
        QCOMPARE(w.session().chosenRules(), russian);
    }

    // Clicks and the slides work on the squares shown, and the piece taken stays, crossed
    // out, until the capture ends.
    void mouseCapturesOnTheTurnedBoard() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        chooseRules(w, russian);
        QVERIFY(loadText(w, "[White \"Игрок 1\"]\n[Black \"Игрок 2\"]\n"
                            "[FEN \"W:Wa1,c3:Bd4,d6,f6,a7,b8\"]\n*\n"));
        QCOMPARE(w.session().rules(), russian);
        const view::BoardGrid& grid = *w.widgets().boardGrid;
        const QImage before = grid.buffer().copy(grid.cellRect(4, 3));
        pointAndClick(w, "c3");
        pointAndClick(w, "e5");
        QCOMPARE(w.lastSlide.toCol, 5);
        QCOMPARE(w.lastSlide.toRow, 4);
        const GameState& s = w.game().state();
        QCOMPARE(s.at(4, 3), pcMan2);
        QVERIFY(grid.buffer().copy(grid.cellRect(4, 3)) != before);
        pointAndClick(w, "g7");
        QCOMPARE(s.at(4, 3), pcEmpty);
        QCOMPARE(s.at(7, 6), pcMan1);
        QCOMPARE(w.widgets().moveList->model()->data(w.widgets().moveList->model()->index(0, 1),
                                                     Qt::DisplayRole),
                 QVariant(QStringLiteral("c3:e5:g7")));
    }

    // Up on the keyboard goes up the screen, towards Black's side.
    void keyboardCursorFollowsTheTurnedBoard() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        chooseRules(w, russian);
        QTest::mouseClick(w.widgets().newGameButton, Qt::LeftButton);
        view::BoardGrid& grid = *w.widgets().boardGrid;
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_Up); // shows the cursor
        const QPoint start = grid.cursorCell();
        QTest::keyClick(&grid, Qt::Key_Up);
        QCOMPARE(grid.cursorCell().y(), start.y() + 1);
        QVERIFY(grid.cellRect(grid.cursorCell().x(), grid.cursorCell().y()).top() <
                grid.cellRect(start.x(), start.y()).top());
    }

    // The third repetition ends the game: the draw window says so and why.
    void drawWindowNamesTheReason() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        w.buildVictoryWindowWhenNeeded();
        chooseRules(w, russian);
        QVERIFY(loadText(w, "[White \"Игрок 1\"]\n[Black \"Игрок 2\"]\n[FEN \"W:WKc1:BKf8\"]\n"
                            "1. c1-d2 f8-e7 2. d2-c1 e7-f8 3. c1-d2 f8-e7 4. d2-c1 *\n"));
        QString title, reason;
        bool manShown = true;
        QTimer watch;
        connect(&watch, &QTimer::timeout, &w, [&] {
            auto* window = w.findChild<app::VictoryWindow*>();
            if (!window || !window->isVisible())
                return;
            title = window->winnerLabel->text();
            reason = window->reasonLabel->text();
            manShown = window->winnerMan->isVisible();
            window->close();
        });
        watch.start(1);
        pointAndClick(w, "e7");
        pointAndClick(w, "f8");
        QCOMPARE(title, QStringLiteral("Ничья"));
        QCOMPARE(reason, QString::fromUtf8(texts::drawRepetition));
        QVERIFY(!manShown);
        // A new game follows.
        QCOMPARE(w.game().state().board, test::savedPosition(test::startPosition()).board);
    }

    // New game under the game's own rules while a capture of the official rules slides:
    // the capture gives up, and nothing of it (its piece shown taken, the position Save
    // would write for it) reaches the new game, which plays under its own rules.
    void newGameUnderOtherRulesDuringACapture() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        chooseRules(w, russian);
        QVERIFY(loadText(w, "[White \"Игрок 1\"]\n[Black \"Игрок 2\"]\n"
                            "[FEN \"W:Wa1,c3:Bd4,d6,f6,a7,b8\"]\n*\n"));
        pointAndClick(w, "c3");
        pointAndClick(w, "e5"); // the first landing; g7 is left to choose
        QCOMPARE(w.game().state().takenPieces, board::Square::fromName("d4")->bit());
        w.duringNextSlide = [&] {
            chooseRules(w, board::RuleSet::Tolmira);
            QTest::mouseClick(w.widgets().newGameButton, Qt::LeftButton);
        };
        pointAndClick(w, "g7");

        const GameState& s = w.game().state();
        QCOMPARE(w.session().rules(), board::RuleSet::Tolmira);
        const SavedGame start = test::savedPosition(test::startPosition());
        QCOMPARE(s.board, start.board);
        QCOMPARE(w.game().savedGame().board, start.board);
        QCOMPARE(s.takenPieces, board::Bits{0});
        QCOMPARE(s.inCapture, 0);
        QVERIFY(w.game().betweenMoves());
        QCOMPARE(countPieces(s, pcMan1), 12);
        // Player 1's men that can step are marked, as the own rules mark them.
        int movable = 0;
        for (int i = 1; i <= markSlots; ++i)
            movable += s.marks[i].used && s.marks[i].kind == mkCanStep;
        QCOMPARE(movable, 4);
    }
};

TOLMIRA_GUI_TEST(OfficialRulesTest);
#include "official_rules_test.moc"
