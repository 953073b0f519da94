// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace tolmira::app {

// Where the main window's resize puts the board and what stands beside it. Every division
// drops the fraction, so each size and place is a whole pixel.
struct MainLayout {
    int cell = 0;
    QRect grid;    // the board grid with its frame
    QPoint image1; // player 1's kind picture
    QPoint image2; // player 2's kind picture
    QPoint panel1; // the turn panel, on player 1's side
    QPoint panel2; // the turn panel, on player 2's side
    // The move list on player 2's strip below the picture, while the turn panel stands
    // on player 1's side and while it stands on player 2's; empty where there is no room
    // for it.
    QRect moveList;
    QRect moveListAbovePanel;
    QRect buttonBar;
    QRect statusBar;
    // While a study tool is open: the column at the window's right edge, and in it, from
    // the top, the analysis, the explorer, the review's graph and the move list or the
    // editor; empty for a tool that is closed or has no room. The move list's two places
    // are one there.
    bool study = false;
    QRect studyColumn;
    QRect analysis;
    QRect explorer;
    QRect reviewGraph;
    QRect editor;
    // The list of a collection's games, in the move list's place.
    QRect collection;
};

// Smallest move list worth showing: a few rows of two moves.
constexpr QSize minimumMoveList{100, 60};
// A list this tall above the turn panel's place shows some nine rows and keeps its place
// while the panel comes and goes.
constexpr int steadyMoveListHeight = 200;

// The bar of buttons along the status bar.
constexpr int buttonBarHeight = 30;

// Smallest cell the board keeps on a small screen, so that pieces stay recognisable.
constexpr int minimumCell = 8;

// Middle of the strip between the window's left edge and the board.
constexpr int leftStripCentre(int gridLeft) {
    return gridLeft / 2;
}
// Middle of the strip between the board and the window's right edge.
constexpr int rightStripCentre(int clientWidth, int gridLeft, int gridWidth) {
    return (clientWidth + gridLeft + gridWidth) / 2;
}

// `client` is the client area, `outerHeight` the window's height with its frame;
// `moveListWidth` is the widest the move list has a use for; `clocksHeight` what the
// clocks under the pictures take, 0 without them.
MainLayout layoutFor(QSize client, int outerHeight, QSize image1, QSize image2, QSize panel1,
                     int moveListWidth, int clocksHeight = 0);

// The window's frame where the window system has not told it yet: a fixed dialog frame
// and title bar (outer height = client + 25).
constexpr QMargins designFrame{3, 22, 3, 3};

// Client size of a window that fills `available` with a frame of `frame`.
QSize clientSizeFor(QRect available, QMargins frame);

} // namespace tolmira::app
