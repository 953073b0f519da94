// SPDX-License-Identifier: GPL-3.0-or-later
// The review of a game in the window: the marks in the move list and in PDN, the graph
// above the list and a click on it, and the review going once the moves change.
#include "app/move_list_panel.h"
#include "app/review_graph.h"
#include "forced_line_game.h"
#include "gui_support.h"
#include "gui_test_registry.h"
#include "session/game_review.h"

#include <QMenu>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

using namespace tolmira;
using namespace tolmira::guitest;

namespace {

// Opens the move list's menu and chooses the item named `text` as a person would.
void chooseInListMenu(app::MoveListPanel& list, const QString& text) {
    bool found = false;
    QTimer::singleShot(0, &list, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction* action : menu->actions())
            if (action->text() == text) {
                found = true;
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
            }
        if (menu->isVisible())
            menu->close();
    });
    emit list.table()->customContextMenuRequested(QPoint(5, 5));
    QVERIFY(found);
}

} // namespace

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

    // The evaluations come in columns of their own when asked for, and a marked move's
    // tooltip names the better move with its score.
    void evaluationsAndBetterMovesInTheList() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        w.setFixedSize(1600, 1000);
        QCoreApplication::processEvents();
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("game.pdn"));
        // Without Black's last move, so that the game is still on.
        std::string game = test::forcedLineGame;
        game.replace(game.find(" g7-f6 0-2"), 10, " *");
        writeFile(name, QByteArray::fromStdString(game));
        QVERIFY(w.loadFromFile(name));
        QVERIFY(w.reviewCurrentGame(20000));

        app::MoveListPanel& list = *w.widgets().moveList;
        app::MoveListModel& model = *list.model();
        const int moves = model.moves();
        QCOMPARE(model.rowCount(), (moves + 1) / 2);
        chooseInListMenu(list, QStringLiteral("Оценки ходов"));
        QVERIFY(model.showsEvaluations());
        // A move a row: its number, the move and its evaluation.
        QCOMPARE(model.rowCount(), moves);
        QCOMPARE(model.index(2, 0).data().toString(), QStringLiteral("2."));
        QCOMPARE(model.index(3, 0).data().toString(), QStringLiteral("2…"));

        const auto evaluationOf = [&](int move) {
            const QModelIndex cell = model.cellOf(move);
            return model.index(cell.row(), 2).data().toString();
        };
        const QRegularExpression score(QStringLiteral("^([+-]\\d+\\.\\d|0\\.0|[+-]выигрыш)$"));
        for (int move = 0; move < moves; ++move)
            QVERIFY2(score.match(evaluationOf(move)).hasMatch(), qPrintable(evaluationOf(move)));
        // Black's win is found by the end.
        QCOMPARE(evaluationOf(moves - 1), QStringLiteral("-выигрыш"));

        // 2. c3-d4 gives a man away; 20. h2:f4 is White's only move.
        const QModelIndex bad = model.cellOf(2);
        QCOMPARE(bad.data().toString(), QStringLiteral("c3-d4?"));
        const QRegularExpression better(
            QStringLiteral("^Лучше: [a-h][1-8][-:][a-h][1-8] \\(.+\\)$"));
        QVERIFY2(better.match(bad.data(Qt::ToolTipRole).toString()).hasMatch(),
                 qPrintable(bad.data(Qt::ToolTipRole).toString()));
        const QModelIndex forced = model.cellOf(38);
        QCOMPARE(forced.data().toString(), QStringLiteral("h2:f4"));
        QVERIFY(!forced.data(Qt::ToolTipRole).isValid());

        // The three columns fit the panel, and a click on an evaluation views the position
        // after its move.
        QTableView& table = *list.table();
        QVERIFY(table.columnWidth(0) + table.columnWidth(1) + table.columnWidth(2) <=
                table.viewport()->width());
        QVERIFY(table.columnWidth(2) >=
                table.fontMetrics().horizontalAdvance(QStringLiteral("-выигрыш")));
        const QModelIndex beside = model.index(bad.row(), 2);
        table.scrollTo(beside);
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(beside).center());
        QVERIFY(w.viewing());
        QCOMPARE(model.shownMove(), 2);
        w.backToGame();

        chooseInListMenu(list, QStringLiteral("Оценки ходов"));
        QCOMPARE(model.rowCount(), (moves + 1) / 2);
        chooseInListMenu(list, QStringLiteral("Оценки ходов"));
        QCOMPARE(model.rowCount(), moves);
        // A new game drops the review and its evaluations.
        QTest::mouseClick(w.widgets().newGameButton, Qt::LeftButton);
        QVERIFY(!model.evaluationColumns());
    }
};

TOLMIRA_GUI_TEST(GameReviewWindowTest);
#include "game_review_window_test.moc"
