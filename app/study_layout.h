// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/main_layout.h"

#include <functional>

namespace tolmira::app {

// The smallest size of each study tool that is open; an empty size for one that is closed.
struct StudyNeeds {
    QSize analysis;
    QSize explorer;
    QSize reviewGraph;
    QSize moveList;
    QSize editor;
    // A collection's list, which takes the move list's place while it is shown.
    QSize collection;
    // The height the editor asks for at a width, where a sentence in it wraps: it grows
    // to that before the analysis grows, but never closes the analysis for it.
    std::function<int(int width)> editorHeightFor;
    // The column is at least this wide whichever tools are open, so that the board keeps
    // its size as they come and go.
    int steadyWidth = 0;
};

// Smallest analysis worth showing: the score, two lines of the best line and the depth.
constexpr QSize minimumAnalysis{180, 100};
// The analysis has no use for more height than this.
constexpr int preferredAnalysisHeight = 140;
// Smallest list of the moves played from the position: a few moves and a few games.
constexpr QSize minimumExplorer{200, 120};
// The explorer has no use for more height than this before the tools below it.
constexpr int preferredExplorerHeight = 300;
// Smallest review graph whose axes still leave room for the curve.
constexpr QSize minimumReviewGraph{200, 100};
// The review graph takes a quarter of the column, and no less than this where the room is
// there.
constexpr int readableReviewGraphHeight = 130;
// A move list this tall shows a few moves before the graph and the analysis grow.
constexpr int comfortableMoveListHeight = 150;
// The column grows no wider than this from the room the board leaves.
constexpr int widestStudyColumn = 360;

// The window while any study tool is open: the board with its two sides keeps its look but
// shrinks to leave the column beside them room for every open tool, stacked. Where even
// the smallest board leaves too little room, the explorer gives way first, then the review
// graph, then the analysis, then the move list; the editor keeps the column whatever its height, as
// it holds the way back to play.
MainLayout studyLayoutFor(QSize client, int outerHeight, QSize image1, QSize image2, QSize panel1,
                          const StudyNeeds& needs);

} // namespace tolmira::app
