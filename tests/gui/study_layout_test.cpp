// SPDX-License-Identifier: GPL-3.0-or-later
// The study tools beside the board: the layout that makes room for them, the window that
// shows them together, closes a tool only with a word, and the review graph's axes.
#include "app/collection_panel.h"
#include "app/main_layout.h"
#include "app/study_layout.h"
#include "gui_support.h"
#include "gui_test_registry.h"
#include "study_checks.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace tolmira;
using namespace tolmira::guitest;

namespace {

// Sizes of player 1's and player 2's pictures and of the turn panel.
const QSize image1(171, 142);
const QSize image2(170, 150);
const QSize panel1(113, 133);
const QSize listNeed(205, app::minimumMoveList.height());
const QSize editorNeed(200, 290);

// `collection` is a collection's list shown; `collectionOpen` one open, shown or not.
enum Tool {
    analysis = 1,
    graph = 2,
    list = 4,
    editor = 8,
    explorer = 16,
    collection = 32,
    collectionOpen = 64
};

// As the window asks: the list is always there, the editor takes its place; the column
// keeps the room of a collection's list while a collection is open.
app::StudyNeeds needsOf(int tools) {
    app::StudyNeeds needs;
    if (tools & analysis)
        needs.analysis = app::minimumAnalysis;
    if (tools & explorer)
        needs.explorer = app::minimumExplorer;
    if (tools & graph)
        needs.reviewGraph = app::minimumReviewGraph;
    needs.moveList = listNeed;
    if (tools & editor)
        needs.editor = editorNeed;
    if (tools & collection)
        needs.collection = app::minimumCollectionList;
    needs.steadyWidth = listNeed.width();
    if (tools & (collection | collectionOpen))
        needs.steadyWidth = std::max(needs.steadyWidth, app::minimumCollectionList.width());
    return needs;
}

// The places a client area of `client` has on 1920x1080, 1024x768 and 960x540 screens.
struct Screen {
    const char* name;
    QSize client;
};
const Screen screens[] = {
    {"1920x1080", QSize(1914, 1055)}, {"1024x768", QSize(1018, 743)}, {"960x540", QSize(954, 515)}};

// A game of three moves, Black to move: the turn panel stands on player 2's side.
bool loadBlackToMove(TestWindow& w, const QTemporaryDir& dir) {
    const QString name = dir.filePath(QStringLiteral("game.pdn"));
    QFile file(name);
    const QByteArray pdn = "[White \"Игрок 1\"]\n[Black \"Игрок 2\"]\n[Rules \"Tolmira\"]\n"
                           "[FEN \"W:Wa1,c1,e1,c3:Bf6,h6\"]\n1. c3-d4 f6-e5 2. d4-c5 *\n";
    return file.open(QIODevice::WriteOnly) && file.write(pdn) == pdn.size() &&
           (file.close(), w.loadFromFile(name));
}

} // namespace

class StudyLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // Every open tool gets at least its minimum in the column, clear of the board, its
    // sides and the turn panel on either side, and the board shrinks no more than it must.
    void toolsStandTogether_data() {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<int>("tools");
        const std::pair<const char*, int> sets[] = {
            {"analysis", analysis | list},
            {"analysis, graph", analysis | graph | list},
            {"graph", graph | list},
            {"analysis, editor", analysis | editor},
            {"editor", editor},
            {"explorer", explorer | list},
            {"analysis, explorer", analysis | explorer | list},
            {"explorer, editor", explorer | editor},
            {"collection", collection | list},
            {"analysis, graph, collection", analysis | graph | collection | list}};
        for (const Screen& screen : screens)
            for (const auto& [name, tools] : sets)
                QTest::addRow("%s %s", screen.name, name) << screen.client << tools;
    }
    void toolsStandTogether() {
        QFETCH(QSize, client);
        QFETCH(int, tools);
        const int outerHeight = client.height() + 25;
        const app::MainLayout l =
            app::studyLayoutFor(client, outerHeight, image1, image2, panel1, needsOf(tools));
        QVERIFY(l.study);
        std::vector<Place> placed;
        if (tools & analysis)
            placed.push_back({QStringLiteral("analysis"), l.analysis, app::minimumAnalysis});
        if (tools & explorer)
            placed.push_back({QStringLiteral("explorer"), l.explorer, app::minimumExplorer});
        if (tools & graph)
            placed.push_back({QStringLiteral("graph"), l.reviewGraph, QSize(200, 120)});
        if (tools & editor)
            placed.push_back({QStringLiteral("editor"), l.editor, editorNeed});
        else if (tools & collection)
            placed.push_back(
                {QStringLiteral("collection"), l.collection, app::minimumCollectionList});
        else
            placed.push_back({QStringLiteral("list"), l.moveList, listNeed});
        const std::vector<Place> others{{QStringLiteral("board"), l.grid, {}},
                                        {QStringLiteral("picture 1"), QRect(l.image1, image1), {}},
                                        {QStringLiteral("picture 2"), QRect(l.image2, image2), {}},
                                        {QStringLiteral("panel 1"), QRect(l.panel1, panel1), {}},
                                        {QStringLiteral("panel 2"), QRect(l.panel2, panel1), {}}};
        const QString fault =
            placesFault(placed, others, QRect(0, 0, client.width(), l.buttonBar.top()));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // The column is used to its end, and the pictures stand clear of the board.
        QCOMPARE(placed.back().rect.bottom(), l.studyColumn.bottom());
        QVERIFY(!QRect(l.image1, image1).intersects(l.grid));
        QVERIFY(!QRect(l.image2, image2).intersects(l.grid));
        if (tools & (editor | collection))
            QVERIFY(l.moveList.isEmpty());

        const app::MainLayout play =
            app::layoutFor(client, outerHeight, image1, image2, panel1, 200);
        QVERIFY(l.cell <= play.cell);
        QVERIFY(l.cell >= app::minimumCell);
        // The board keeps its size as the tools come and go.
        QCOMPARE(l.cell, app::studyLayoutFor(
                             client, outerHeight, image1, image2, panel1,
                             needsOf(analysis | list | (tools & collection ? collectionOpen : 0)))
                             .cell);
    }

    // Below the smallest screen the tools give way one by one: the explorer, the graph,
    // then the analysis; the editor keeps the column, and beside a board that cannot shrink further
    // nothing stands.
    void smallWindowGivesWayInOrder_data() {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<int>("tools");
        QTest::addColumn<int>("kept");
        QTest::newRow("the explorer first")
            << QSize(954, 400) << (analysis | explorer | graph | list) << (analysis | graph | list);
        QTest::newRow("the explorer before the editor")
            << QSize(954, 400) << (explorer | editor) << int(editor);
        QTest::newRow("graph next")
            << QSize(954, 330) << (analysis | graph | list) << (analysis | list);
        QTest::newRow("then the analysis")
            << QSize(954, 220) << (analysis | graph | list) << int(list);
        QTest::newRow("the editor before the analysis")
            << QSize(954, 400) << (analysis | editor) << int(editor);
        QTest::newRow("a short editor") << QSize(954, 300) << int(editor) << int(editor);
        QTest::newRow("no room for the column") << QSize(600, 540) << (analysis | list) << 0;
    }
    void smallWindowGivesWayInOrder() {
        QFETCH(QSize, client);
        QFETCH(int, tools);
        QFETCH(int, kept);
        const app::MainLayout l = app::studyLayoutFor(client, client.height() + 25, image1, image2,
                                                      panel1, needsOf(tools));
        QCOMPARE(!l.analysis.isEmpty(), bool(kept & analysis));
        QCOMPARE(!l.explorer.isEmpty(), bool(kept & explorer));
        QCOMPARE(!l.reviewGraph.isEmpty(), bool(kept & graph));
        QCOMPARE(!l.moveList.isEmpty(), bool(kept & list));
        QCOMPARE(!l.editor.isEmpty(), bool(kept & editor));
        if (kept & editor)
            QCOMPARE(l.editor, l.studyColumn);
    }

    // A sentence in the editor takes height from the analysis down to the analysis's
    // minimum, and no further: the analysis stays open.
    void editorsSentenceGrowsBeforeTheAnalysis_data() {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("analysisHeight");
        // The column is 437 high; the editor's least is 290, the gap between them 6.
        QTest::newRow("no sentence") << -1 << app::preferredAnalysisHeight;
        QTest::newRow("a sentence the room holds") << 291 << app::preferredAnalysisHeight;
        QTest::newRow("one that takes some") << 320 << 111;
        QTest::newRow("a long one") << 1000 << app::minimumAnalysis.height();
    }
    void editorsSentenceGrowsBeforeTheAnalysis() {
        QFETCH(int, asked);
        QFETCH(int, analysisHeight);
        app::StudyNeeds needs = needsOf(analysis | editor);
        needs.editorHeightFor = [asked](int) { return asked; };
        const app::MainLayout l =
            app::studyLayoutFor(QSize(954, 515), 540, image1, image2, panel1, needs);
        QCOMPARE(l.analysis.height(), analysisHeight);
        QCOMPARE(l.editor.bottom(), l.studyColumn.bottom());
        QVERIFY(l.editor.height() >= std::min(asked, l.studyColumn.height() - analysisHeight - 6));
    }

    // The analysis, the review's graph and the list together, then the analysis and the
    // editor, at each screen; the turn panel keeps its side, and the board its place once
    // they have gone.
    void windowShowsTheToolsTogether_data() {
        QTest::addColumn<QSize>("client");
        for (const Screen& screen : screens)
            QTest::newRow(screen.name) << screen.client;
    }
    void windowShowsTheToolsTogether() {
        QFETCH(QSize, client);
        TestWindow w;
        QVERIFY(w.showAndWait());
        w.setFixedSize(client);
        QCoreApplication::processEvents();
        const QRect playBoard = w.widgets().boardGrid->geometry();
        QTemporaryDir dir;
        QVERIFY(loadBlackToMove(w, dir));
        const auto panelOnSide2 = [&] {
            return w.widgets().turnPanel->x() > w.widgets().boardGrid->geometry().right();
        };
        QVERIFY(panelOnSide2());

        QTest::keyClick(w.widgets().boardGrid, Qt::Key_F2);
        QVERIFY(w.reviewCurrentGame(20000));
        QCoreApplication::processEvents();
        QVERIFY(w.analysisOn());
        QVERIFY(w.analysisPanel()->isVisible());
        QVERIFY(w.reviewGraph()->isVisible());
        QVERIFY(w.widgets().moveList->isVisible());
        QVERIFY(w.reviewGraph()->height() >= 120);
        QVERIFY2(shownToolsFault(w).isEmpty(), qPrintable(shownToolsFault(w)));
        QVERIFY(panelOnSide2());

        QTest::keyClick(w.widgets().boardGrid, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(w.editing());
        QVERIFY(w.analysisPanel()->isVisible());
        QVERIFY(w.positionEditor()->isVisible());
        QVERIFY(!w.widgets().moveList->isVisible());
        QVERIFY(!w.reviewGraph()->isVisible());
        QVERIFY2(shownToolsFault(w).isEmpty(), qPrintable(shownToolsFault(w)));
        QTest::mouseClick(w.positionEditor()->cancelButton, Qt::LeftButton);
        QVERIFY(w.reviewGraph()->isVisible());
        QVERIFY(w.widgets().moveList->isVisible());
        QVERIFY2(shownToolsFault(w).isEmpty(), qPrintable(shownToolsFault(w)));
        QVERIFY(w.errors.isEmpty());

        QTest::keyClick(w.widgets().boardGrid, Qt::Key_F2);
        QVERIFY(w.reviewGraph()->isVisible());
        QTest::mouseClick(w.widgets().newGameButton, Qt::LeftButton);
        QVERIFY(!w.reviewGraph()->isVisible());
        QCOMPARE(w.widgets().boardGrid->geometry(), playBoard);
        QVERIFY(w.widgets().moveList->isVisible());
        QCoreApplication::processEvents();
        QVERIFY(w.errors.isEmpty());
    }

    // A tool that the window has no room for goes with a message, never silently: the
    // graph (its marks stay in the list), the analysis, whose tick goes off, and the
    // editor, which does not open.
    void toolWithoutRoomGoesWithAWord() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        w.setFixedSize(954, 330);
        QCoreApplication::processEvents();
        QTemporaryDir dir;
        QVERIFY(loadBlackToMove(w, dir));
        QTest::keyClick(w.widgets().boardGrid, Qt::Key_F2);
        QVERIFY(w.analysisPanel()->isVisible());
        QVERIFY(w.reviewCurrentGame(20000));
        QTRY_COMPARE(w.errors.size(), 1);
        QVERIFY(!w.reviewGraph()->isVisible());
        const app::MoveListModel& moves = *w.widgets().moveList->model();
        QVERIFY(moves.data(moves.cellOf(2), Qt::DisplayRole).toString().endsWith(QLatin1Char('?')));
        QVERIFY(w.analysisPanel()->isVisible());

        w.setFixedSize(954, 220);
        QCoreApplication::processEvents();
        QVERIFY(!w.analysisOn());
        QVERIFY(!w.analysisPanel()->isVisible());
        QTRY_COMPARE(w.errors.size(), 2);

        QTest::keyClick(w.widgets().boardGrid, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(!w.editing());
        QCOMPARE(w.errors.size(), 3);

        // With room again, each opens without a word.
        w.setFixedSize(954, 515);
        QCoreApplication::processEvents();
        QTest::keyClick(w.widgets().boardGrid, Qt::Key_F2);
        QVERIFY(w.analysisPanel()->isVisible());
        QTest::keyClick(w.widgets().boardGrid, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(w.editing());
        QCoreApplication::processEvents();
        QCOMPARE(w.errors.size(), 3);
    }

    // At the smallest screen a refusal in the editor leaves the analysis open and the
    // editor's buttons whole; a sentence of a usual length shows whole.
    void editorsRefusalKeepsTheAnalysis() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        w.setFixedSize(954, 515);
        QCoreApplication::processEvents();
        QTest::keyClick(w.widgets().boardGrid, Qt::Key_F2);
        QTest::keyClick(w.widgets().boardGrid, Qt::Key_E, Qt::ControlModifier);
        app::PositionEditor& editor = *w.positionEditor();
        for (const QString& text : {QStringLiteral("W:Wz9"), QString(80, QLatin1Char('x'))}) {
            QVERIFY(!editor.pasteText(text));
            QCoreApplication::processEvents();
            QVERIFY(w.analysisOn());
            QVERIFY(w.analysisPanel()->isVisible());
            QVERIFY2(shownToolsFault(w).isEmpty(), qPrintable(shownToolsFault(w)));
            QVERIFY(editor.rect().contains(editor.cancelButton->geometry()));
            QVERIFY(editor.cancelButton->height() >=
                    editor.cancelButton->minimumSizeHint().height());
        }
        QVERIFY(!editor.pasteText(QStringLiteral("W:Wz9")));
        QCoreApplication::processEvents();
        QLabel* shown = nullptr;
        for (QLabel* label : editor.findChildren<QLabel*>())
            if (label->text().remove(QChar(0x200B)) == editor.problem())
                shown = label;
        QVERIFY(shown && shown->isVisible());
        QVERIFY(shown->height() >= shown->heightForWidth(shown->width()));
        QVERIFY(w.errors.isEmpty());
    }

    // The mark of the position on the board stands where a click asks for that position,
    // between the scale on the left and the widget's right edge.
    void graphMarksTheShownPosition_data() {
        QTest::addColumn<int>("shown");
        QTest::newRow("start") << 0;
        QTest::newRow("middle") << 25;
        QTest::newRow("end") << 40;
    }
    void graphMarksTheShownPosition() {
        QFETCH(int, shown);
        app::ReviewGraph graph;
        graph.resize(300, 130);
        std::vector<app::ReviewGraph::Point> points;
        for (int i = 0; i <= 40; ++i)
            points.push_back({(i * 137) % 900 - 450, i});
        graph.setPoints(points);
        graph.setShownMoves(shown);
        const QImage look = graph.grab().toImage();
        int markX = -1;
        int most = 0;
        for (int x = 0; x < look.width(); ++x) {
            int orange = 0;
            for (int y = 0; y < look.height(); ++y) {
                const QColor c = look.pixelColor(x, y);
                orange += c.red() > 200 && c.green() > 90 && c.green() < 150 && c.blue() < 60;
            }
            if (orange > most) {
                most = orange;
                markX = x;
            }
        }
        QVERIFY(most > graph.height() / 2);
        // Clear of the scale's "+5" and of the right edge.
        QVERIFY(markX > QFontMetrics(graph.font()).horizontalAdvance(QStringLiteral("+5")));
        QVERIFY(markX < graph.width() - 4);
        QSignalSpy asked(&graph, &app::ReviewGraph::positionRequested);
        QTest::mouseClick(&graph, Qt::LeftButton, {}, QPoint(markX, graph.height() / 2));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.front().front().toInt(), shown);
    }
};

TOLMIRA_GUI_TEST(StudyLayoutTest);
#include "study_layout_test.moc"
