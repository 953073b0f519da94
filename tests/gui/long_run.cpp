// SPDX-License-Identifier: GPL-3.0-or-later
// Two computer sides play in the real window (offscreen) for a given number of moves,
// with the pause and the slides cut to a millisecond. After every move the position
// must be sound; the stack must stay within a fixed depth however long play goes on.
// Prints the resident memory early in the run and at its end, for a flat-memory check.
// With --level the computer plays at that strength level (searching levels think on their
// own thread as in the window; only the pause and the slides are cut).
//
//   gui_tests LongRun [MOVES] [--level L]   (default 20000 moves at level 0; exit status 0 when
//                                           all held)
#include "app/main_window.h"
#include "engine/background_search.h"
#include "engine/levels.h"
#include "game_probe.h"
#include "gui_test_registry.h"
#include "rules/position_check.h"
#include "tools/board_picture.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace tolmira::app {
namespace {

// A line of /proc/self/status, in kB.
long statusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::strtol(line.c_str() + std::string(key).size(), nullptr, 10);
    return -1;
}

class LongRunWindow : public MainWindow {
public:
    explicit LongRunWindow(long moveTarget)
        : target_(moveTarget), early_(std::min(moveTarget / 10, 1000L)) {}

    long moves = 0;
    long games = 0;
    long steps = 0;
    long rssEarlyKb = -1;
    long early() const { return early_; }
    std::string fault;
    std::ptrdiff_t stackSpread() const { return stackHigh_ - stackLow_; }
    bool stopping() const { return stopping_; }

    void animateMove(int piece, int fromCol, int fromRow, int toCol, int toRow) override {
        char probe = 0;
        const auto at = reinterpret_cast<std::uintptr_t>(&probe);
        if (!stackLow_ || at < stackLow_)
            stackLow_ = at;
        if (at > stackHigh_)
            stackHigh_ = at;
        ++steps;
        MainWindow::animateMove(piece, fromCol, fromRow, toCol, toRow);
    }

    // The victory window would wait 15 s for a click; count the game instead.
    void showVictory(int) override {
        ++games;
        newGameComing_ = true;
    }

    bool askInterruptQuestion() override { return stopping_; }

    // nextTurn writes the side to move here once a move is complete.
    void setStatus(int index, const std::string& text) override {
        MainWindow::setStatus(index, text);
        if (index != 3)
            return;
        if (newGameComing_) {
            newGameComing_ = false;
            return;
        }
        if (game().state().currentPlayer == lastPlayer_ || lastPlayer_ == 0) {
            lastPlayer_ = game().state().currentPlayer;
            return;
        }
        lastPlayer_ = game().state().currentPlayer;
        ++moves;
        if (moves == early_)
            rssEarlyKb = statusKb("VmRSS:");
        if (fault.empty()) {
            const std::string f = faultText(positionFault(game().state()));
            if (!f.empty())
                fault = "after move " + std::to_string(moves) + ": " + f + "\n" +
                        boardPicture(game().state());
        }
        if ((moves >= target_ || !fault.empty()) && !stopping_) {
            stopping_ = true;
            game().escapePressed(); // the chain stops at the next turn change
        }
    }

private:
    long target_;
    long early_;
    int lastPlayer_ = 0;
    bool newGameComing_ = false;
    bool stopping_ = false;
    std::uintptr_t stackLow_ = 0, stackHigh_ = 0;
};

} // namespace
} // namespace tolmira::app

namespace {

// `gui_tests LongRun [MOVES] [--level L]`: not a QTest class, a program of its own.
int runLongRun(int argc, char** argv) {
    using namespace tolmira;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication app(argc, argv);
    long target = 20000;
    int level = engine::defaultLevel;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        char* end = nullptr;
        if (arg == "--level" && i + 1 < argc) {
            level = int(std::strtol(argv[++i], &end, 10));
            if (*end != '\0' || level < 0 || level >= engine::levelCount) {
                std::fprintf(stderr, "long run: --level takes 0 to %d\n", engine::levelCount - 1);
                return 2;
            }
        } else {
            target = std::strtol(argv[i], &end, 10);
            if (*end != '\0' || target <= 0) {
                std::fprintf(stderr, "usage: gui_tests LongRun [MOVES] [--level L]\n");
                return 2;
            }
        }
    }

    app::LongRunWindow window(target);
    window.computer().setLevel(level);
    window.waitLoop().setLongestWait(1);
    window.setFramePause(1);
    window.show();

    // Whenever play rests with a person to move (a new game after a victory, or the
    // start), both sides become the computer again and play goes on as after Continue.
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        Game& game = window.game();
        if (game.moveInProgress())
            return;
        if (window.stopping()) {
            QApplication::quit();
            return;
        }
        GameState& s = test::stateOf(game);
        if (game.kindOf(s.currentPlayer) == pkComputer && !s.paused)
            return;
        for (int player = 1; player <= 2; ++player)
            if (s.chosenKind[player] != pkComputer)
                game.toggleChosenKind(player);
        game.continuePlay();
    });
    driver.start(5);
    app.exec();

    const long rssEnd = app::statusKb("VmRSS:");
    std::printf("moves: %ld\ngames won: %ld\nslides: %ld\n", window.moves, window.games,
                window.steps);
    std::printf("level: %d\n", level);
    std::printf("resident memory after %ld moves: %ld kB\n", window.early(), window.rssEarlyKb);
    std::printf("resident memory at the end: %ld kB (peak %ld kB)\n", rssEnd,
                app::statusKb("VmHWM:"));
    std::printf("stack spread over all slides: %td bytes\n", window.stackSpread());
    std::printf("search threads left: %d\n", engine::BackgroundSearch::running());
    if (engine::BackgroundSearch::running() != 0) {
        std::fprintf(stderr, "long run: a search thread outlived play\n");
        return 1;
    }
    if (!window.fault.empty()) {
        std::fprintf(stderr, "long run: %s", window.fault.c_str());
        return 1;
    }
    if (window.moves < target) {
        std::fprintf(stderr, "long run: play stopped after %ld moves\n", window.moves);
        return 1;
    }
    // A chain of nested turns would grow by kilobytes per move.
    if (window.stackSpread() > 64 * 1024) {
        std::fprintf(stderr, "long run: the stack grew by %td bytes\n", window.stackSpread());
        return 1;
    }
    return 0;
}

const bool longRunRegistered = tolmira::guitest::registerTest("LongRun", &runLongRun);

} // namespace
