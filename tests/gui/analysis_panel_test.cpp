// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis beside the board: F2 shows and hides it, it follows the position the board
// shows (the game, a move viewed, the editor) and it never touches the game.
#include "app/analysis_panel.h"
#include "app/language.h"
#include "app/position_editor.h"
#include "gui_support.h"
#include "gui_test_registry.h"
#include "session/live_analysis.h"

#include <QTest>

using namespace tolmira;
using namespace tolmira::guitest;

class AnalysisPanelTest : public QObject {
    Q_OBJECT

private slots:
    void followsTheBoardAndStopsWhenHidden() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        // Room beside the board for the panel above the move list.
        w.setFixedSize(1600, 1000);
        QCoreApplication::processEvents();
        const SavedGame before = w.game().savedGame();
        QTest::keyClick(w.widgets().boardGrid, Qt::Key_F2);
        QVERIFY(w.analysisOn());
        app::AnalysisPanel& panel = *w.analysisPanel();
        QVERIFY(panel.isVisible());
        QTRY_VERIFY(!panel.lineText().isEmpty());
        QCOMPARE(panel.scoreText().isEmpty(), false);
        QCOMPARE(w.game().savedGame().board, before.board);

        // The editor's position replaces the game's: a lone white king against a lone man.
        QTest::keyClick(w.widgets().boardGrid, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(w.positionEditor()->pasteText(QStringLiteral("W:WKa1:Bh8")));
        QTRY_VERIFY(panel.lineText().startsWith(QStringLiteral("H1")));
        w.leaveEditor();
        QTRY_VERIFY(panel.lineText().startsWith(QStringLiteral("F")));

        QTest::keyClick(w.widgets().boardGrid, Qt::Key_F2);
        QVERIFY(!w.analysisOn());
        QVERIFY(!panel.isVisible());
        QCOMPARE(LiveAnalysis::running(), 1);
        // A smaller window holds it beside a smaller board; one with no room for it turns
        // it off and says so.
        QTest::keyClick(w.widgets().boardGrid, Qt::Key_F2);
        w.setFixedSize(800, 500);
        QCoreApplication::processEvents();
        QVERIFY(panel.isVisible());
        w.setFixedSize(600, 300);
        QCoreApplication::processEvents();
        QVERIFY(!w.analysisOn());
        QVERIFY(!panel.isVisible());
        QTRY_COMPARE(w.errors.size(), 1);
        QCOMPARE(w.game().savedGame().board, before.board);
    }

    // A capture that takes the last piece: the panel says who wins in the window's words.
    void forcedWinInTheWindowsLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("score");
        const int ru = int(app::Language::Russian), en = int(app::Language::English);
        QTest::newRow("ru White") << ru << "W:Wc3:Bd4" << QStringLiteral("+выигрыш");
        QTest::newRow("ru Black") << ru << "B:Wc3:Bd4" << QStringLiteral("-выигрыш");
        QTest::newRow("en White") << en << "W:Wc3:Bd4" << QStringLiteral("+win");
        QTest::newRow("en Black") << en << "B:Wc3:Bd4" << QStringLiteral("-win");
    }
    void forcedWinInTheWindowsLanguage() {
        QFETCH(int, language);
        QFETCH(QString, position);
        QFETCH(QString, score);
        QVERIFY(app::installLanguage(*qApp, app::Language(language)));
        TestWindow w;
        QVERIFY(w.showAndWait());
        w.setFixedSize(1600, 1000);
        QCoreApplication::processEvents();
        QTest::keyClick(w.widgets().boardGrid, Qt::Key_F2);
        QTest::keyClick(w.widgets().boardGrid, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(w.positionEditor()->pasteText(position));
        app::AnalysisPanel& panel = *w.analysisPanel();
        QTRY_COMPARE(panel.scoreText(), score);
        QVERIFY(panel.accessibleDescription().startsWith(score));
        app::installLanguage(*qApp, app::Language::Russian);
    }

    void scoreBarLeansToTheSideAhead() {
        app::AnalysisPanel panel;
        engine::Analysis a;
        a.hasMove = true;
        a.score = 300;
        panel.showAnalysis(a, board::RuleSet::Tolmira);
        QCOMPARE(panel.scoreText(), QStringLiteral("+3.0"));
        QVERIFY(panel.whiteShare() > 0.75);
        a.score = -300;
        panel.showAnalysis(a, board::RuleSet::Tolmira);
        QVERIFY(panel.whiteShare() < 0.25);
        panel.clearAnalysis();
        QCOMPARE(panel.whiteShare(), 0.5);
    }
};

TOLMIRA_GUI_TEST(AnalysisPanelTest);
#include "analysis_panel_test.moc"
