// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/study_layout.h"

#include "app/status_bar.h"

#include <algorithm>
#include <vector>

namespace tolmira::app {

namespace {

// One open tool in the column: its place, the least height it takes and the height it
// grows to before the bottom one takes the rest.
struct StackedTool {
    QRect* place;
    int minimum;
    int wanted;
};

} // namespace

MainLayout studyLayoutFor(QSize client, int outerHeight, QSize image1, QSize image2, QSize panel1,
                          const StudyNeeds& needs) {
    const int cw = client.width();
    const int ch = client.height();
    MainLayout l;
    l.study = true;
    l.statusBar = QRect(0, ch - StatusBar::barHeight, cw, StatusBar::barHeight);
    l.buttonBar = QRect(0, l.statusBar.top() - buttonBarHeight, cw, buttonBarHeight);

    constexpr int gap = 8;
    int columnMin = 0;
    for (const QSize& need : {needs.analysis, needs.explorer, needs.reviewGraph, needs.moveList,
                              needs.editor, needs.collection})
        if (!need.isEmpty())
            columnMin = std::max({columnMin, need.width(), needs.steadyWidth});
    // Each side of the board holds its picture and the turn panel whole.
    const int side = std::max({image1.width(), image2.width(), panel1.width()}) + gap;
    const int boardRoom = cw - 2 * side - columnMin - 2 * gap;
    // The height leaves the bars the room it leaves them in play; the frame takes 4.
    l.cell = std::max(std::min((ch - 100) / 9, (boardRoom - 4) / 9), minimumCell);
    const int gridSize = 9 * l.cell + 4;
    const int spare = boardRoom - gridSize;
    const int columnWidth =
        columnMin + std::clamp(spare, 0, std::max(widestStudyColumn - columnMin, 0));
    const QRect column(cw - gap - columnWidth, 20, columnWidth, l.buttonBar.top() - gap - 20);

    // The board and its sides stand as in play, in what the column leaves of the width.
    const int sides = column.left() - gap;
    l.grid = QRect(sides / 2 - gridSize / 2, 20, gridSize, gridSize);
    const int strip2 = rightStripCentre(sides, l.grid.left(), gridSize);
    l.image1 = QPoint(leftStripCentre(l.grid.left()) - image1.width() / 2, 20);
    l.image2 = QPoint(strip2 - image2.width() / 2, 20);
    l.panel1 = QPoint(leftStripCentre(l.grid.left()) - panel1.width() / 2, outerHeight - 250);
    l.panel2 = QPoint(strip2 - panel1.width() / 2, l.panel1.y());
    if (spare < 0 || columnMin == 0)
        return l;
    l.studyColumn = column;

    constexpr int stackGap = 6;
    std::vector<StackedTool> stack;
    if (!needs.analysis.isEmpty())
        stack.push_back({&l.analysis, needs.analysis.height(), preferredAnalysisHeight});
    if (!needs.explorer.isEmpty())
        stack.push_back({&l.explorer, needs.explorer.height(),
                         std::max(needs.explorer.height(), preferredExplorerHeight)});
    if (!needs.reviewGraph.isEmpty())
        stack.push_back({&l.reviewGraph, needs.reviewGraph.height(),
                         std::max({needs.reviewGraph.height(), readableReviewGraphHeight,
                                   column.height() / 4})});
    if (!needs.editor.isEmpty()) {
        const int editor = needs.editor.height();
        stack.push_back({&l.editor, editor,
                         needs.editorHeightFor
                             ? std::max(editor, needs.editorHeightFor(columnWidth))
                             : editor});
    } else if (!needs.collection.isEmpty()) {
        stack.push_back({&l.collection, needs.collection.height(), comfortableMoveListHeight});
    } else if (!needs.moveList.isEmpty()) {
        stack.push_back({&l.moveList, needs.moveList.height(), comfortableMoveListHeight});
    }
    const auto least = [&] {
        int sum = -stackGap;
        for (const StackedTool& tool : stack)
            sum += tool.minimum + stackGap;
        return sum;
    };
    for (QRect* givingWay : {&l.explorer, &l.reviewGraph, &l.analysis, &l.moveList})
        if (least() > column.height())
            std::erase_if(stack, [&](const StackedTool& tool) { return tool.place == givingWay; });
    if (stack.empty())
        return l;

    // The bottom tool first gets a useful height, then the others theirs, and the bottom
    // one the rest; an editor taller than the column alone gets the column.
    std::vector<int> heights;
    for (const StackedTool& tool : stack)
        heights.push_back(tool.minimum);
    int extra = column.height() - least();
    const auto grow = [&](std::size_t i) {
        const int more = std::clamp(stack[i].wanted - heights[i], 0, std::max(extra, 0));
        heights[i] += more;
        extra -= more;
    };
    const std::size_t bottom = stack.size() - 1;
    grow(bottom);
    // The explorer's list scrolls: it grows once the others have their height.
    for (const bool explorerNow : {false, true})
        for (std::size_t i = 0; i < bottom; ++i)
            if ((stack[i].place == &l.explorer) == explorerNow)
                grow(i);
    heights[bottom] += extra;

    int top = column.top();
    for (std::size_t i = 0; i < stack.size(); ++i) {
        *stack[i].place = QRect(column.left(), top, column.width(), heights[i]);
        top += heights[i] + stackGap;
    }
    l.moveListAbovePanel = l.moveList;
    return l;
}

} // namespace tolmira::app
