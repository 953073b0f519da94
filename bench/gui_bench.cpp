// SPDX-License-Identifier: GPL-3.0-or-later
// Repainting the board at the size it has on a 1920×1080 screen.
#include "app/about_window.h"
#include "app/analysis_panel.h"
#include "app/main_layout.h"
#include "app/main_window.h"
#include "app/move_list_panel.h"
#include "app/panel.h"
#include "app/picture_box.h"
#include "app/settings.h"
#include "view/board_grid.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace tolmira::app {
namespace {

// The window laid out for a 1920×1080 screen whatever screen the platform reports.
struct FullHdWindow {
    MainWindow window;

    FullHdWindow() {
        const QSize client = clientSizeFor(QRect(0, 0, 1920, 1080), designFrame);
        window.show();
        QApplication::processEvents();
        window.setFixedSize(client);
        QApplication::processEvents();
        const MainLayout l =
            layoutFor(client, 1080, window.widgets().player1Picture->size(),
                      window.widgets().player2Picture->size(), window.widgets().turnPanel->size(),
                      window.widgets().moveList->usefulWidth());
        window.widgets().boardGrid->setCellSize(l.cell);
        window.widgets().boardGrid->setGeometry(l.grid);
        QApplication::processEvents();
    }
};

// Runs the event loop until `window` has painted itself once.
void waitUntilPainted(QWidget& window) {
    struct PaintSeen : QObject {
        bool seen = false;
        bool eventFilter(QObject*, QEvent* event) override {
            seen = seen || event->type() == QEvent::Paint;
            return false;
        }
    } filter;
    window.installEventFilter(&filter);
    while (!filter.seen)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    window.removeEventFilter(&filter);
}

// Start-up from the application object to the main window painted, as the game's main()
// runs it, less the five seconds the About window stays: the main window and its game
// set up, the About window shown and painted, then the main window shown and painted.
void BM_StartUpToPaintedWindow(benchmark::State& state) {
    for (auto _ : state) {
        Settings settings;
        MainWindow mainWindow;
        mainWindow.useSettings(&settings);
        mainWindow.buildVictoryWindowWhenNeeded();
        AboutWindow aboutWindow;
        aboutWindow.show();
        waitUntilPainted(aboutWindow);
        aboutWindow.close();
        mainWindow.show();
        waitUntilPainted(mainWindow);
    }
}
BENCHMARK(BM_StartUpToPaintedWindow)->Unit(benchmark::kMillisecond)->MinTime(3);

// Every cell painted into Buffer and the board put on screen, as after New game.
void BM_RepaintBoard(benchmark::State& state) {
    FullHdWindow w;
    view::BoardGrid* grid = w.window.widgets().boardGrid;
    for (auto _ : state) {
        grid->invalidateBoard();
        grid->repaint();
    }
    state.counters["cell_px"] = grid->cellSize();
}
BENCHMARK(BM_RepaintBoard)->Unit(benchmark::kMillisecond);

// The board and the panels beside it repainted while the analysis searches on its own
// thread: the window must stay as quick as without it.
void BM_RepaintWhileAnalysing(benchmark::State& state) {
    FullHdWindow w;
    w.window.toggleAnalysis();
    QApplication::processEvents();
    view::BoardGrid* grid = w.window.widgets().boardGrid;
    QWidget* list = w.window.widgets().moveList;
    AnalysisPanel* panel = w.window.analysisPanel();
    for (auto _ : state) {
        grid->invalidateBoard();
        grid->repaint();
        panel->repaint();
        list->repaint();
        // Lets the analysis hand its results to the panel, as the event loop would.
        QApplication::processEvents();
    }
    state.counters["analysing"] = w.window.analysisOn() && panel->isVisible() ? 1 : 0;
}
BENCHMARK(BM_RepaintWhileAnalysing)->Unit(benchmark::kMillisecond);

// The 81 cells one by one, as the rules repaint them after a change.
void BM_RepaintCellByCell(benchmark::State& state) {
    FullHdWindow w;
    view::BoardGrid* grid = w.window.widgets().boardGrid;
    for (auto _ : state)
        for (int row = 0; row < view::BoardGrid::cells; ++row)
            for (int col = 0; col < view::BoardGrid::cells; ++col)
                grid->drawCell(col, row);
}
BENCHMARK(BM_RepaintCellByCell)->Unit(benchmark::kMillisecond);

// The computer's 500 ms pause: the CPU column shows what the wait costs while it blocks.
void BM_ComputerPause(benchmark::State& state) {
    FullHdWindow w;
    for (auto _ : state)
        w.window.waitMs(500);
}
BENCHMARK(BM_ComputerPause)->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace
} // namespace tolmira::app

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // The offscreen platform warns about window hints it ignores; nothing to act on here.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
