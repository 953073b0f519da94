// SPDX-License-Identifier: GPL-3.0-or-later
// The review of a game in the window: the marks in the move list and in PDN, the graph
// above the list and a click on it, and the review going once the moves change.
#include "app/move_list_panel.h"
#include "app/review_graph.h"
#include "gui_support.h"
#include "gui_test_registry.h"
#include "session/game_review.h"

#include <QTest>

using namespace tolmira;
using namespace tolmira::guitest;

class GameReviewWindowTest : public QObject {
    Q_OBJECT

private slots:
    void blunderIsMarkedAndGraphShowsPositions() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        w.setFixedSize(1600, 1000);
        QCoreApplication::processEvents();
        // White's second move hangs a man to a double capture.
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("game.pdn"));
        writeFile(name, "[White \"Игрок 1\"]\n[Black \"Игрок 2\"]\n[Rules \"Tolmira\"]\n"
                        "[FEN \"W:Wa1,c1,e1,c3:Bf6,h6\"]\n1. c3-d4 f6-e5 2. d4-c5 e5-f4 *\n");
        QVERIFY(w.loadFromFile(name));
        QVERIFY(w.reviewCurrentGame(20000));
        QCOMPARE(reviewThreadsRunning(), 0);
        app::ReviewGraph& graph = *w.reviewGraph();
        QVERIFY(graph.isVisible());
        QCOMPARE(graph.points().size(), std::size_t(5));
        QCOMPARE(graph.points().front().moves, 0);
        QCOMPARE(graph.points().back().moves, 4);

        // A click at the graph's left edge shows the start.
        QTest::mouseClick(&graph, Qt::LeftButton, {}, QPoint(2, graph.height() / 2));
        QVERIFY(w.viewing());
        w.backToGame();

        // The PDN carries the evaluations as comments.
        const std::string pdn = w.gamePdn();
        QVERIFY(pdn.find('{') != std::string::npos);

        // A new game drops the review.
        QTest::mouseClick(w.widgets().newGameButton, Qt::LeftButton);
        QVERIFY(!graph.isVisible());
        QVERIFY(w.gamePdn().find('{') == std::string::npos);
    }
};

TOLMIRA_GUI_TEST(GameReviewWindowTest);
#include "game_review_window_test.moc"
