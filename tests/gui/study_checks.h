// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests of the study tools beside the board check of their places.
#pragma once

#include "app/analysis_panel.h"
#include "app/explorer_panel.h"
#include "app/position_editor.h"
#include "app/review_graph.h"
#include "app/study_layout.h"
#include "gui_support.h"

#include <QRect>
#include <QString>

#include <utility>
#include <vector>

namespace tolmira::guitest {

struct Place {
    QString name;
    QRect rect;
    QSize minimum; // empty for a place that is not a tool
};

// What keeps `tools` from standing whole, empty when nothing does: a tool smaller than its
// minimum, outside `inside`, or over another tool or one of `others`.
inline QString placesFault(const std::vector<Place>& tools, const std::vector<Place>& others,
                           const QRect& inside) {
    for (std::size_t i = 0; i < tools.size(); ++i) {
        const Place& tool = tools[i];
        if (tool.rect.width() < tool.minimum.width() || tool.rect.height() < tool.minimum.height())
            return QStringLiteral("%1 is %2x%3, smaller than %4x%5")
                .arg(tool.name)
                .arg(tool.rect.width())
                .arg(tool.rect.height())
                .arg(tool.minimum.width())
                .arg(tool.minimum.height());
        if (!inside.contains(tool.rect))
            return tool.name + QStringLiteral(" stands outside the window");
        for (std::size_t j = i + 1; j < tools.size(); ++j)
            if (tool.rect.intersects(tools[j].rect))
                return tool.name + QStringLiteral(" overlaps ") + tools[j].name;
        for (const Place& other : others)
            if (tool.rect.intersects(other.rect))
                return tool.name + QStringLiteral(" overlaps ") + other.name;
    }
    return {};
}

// The same of the window's study tools that are shown: each at least its minimum, inside
// the client area above the button bar, clear of the board, the pictures, the turn panel
// and each other.
inline QString shownToolsFault(TestWindow& w) {
    std::vector<Place> tools;
    const auto add = [&](QWidget* tool, const char* name, QSize minimum) {
        if (tool && tool->isVisible())
            tools.push_back({QString::fromLatin1(name), tool->geometry(), minimum});
    };
    add(w.analysisPanel(), "analysis", app::minimumAnalysis);
    add(w.explorerPanel(), "explorer", app::minimumExplorer);
    add(w.reviewGraph(), "graph", app::minimumReviewGraph);
    add(w.widgets().moveList, "move list",
        QSize(w.widgets().moveList->usefulWidth(), app::minimumMoveList.height()));
    if (w.positionEditor())
        add(w.positionEditor(), "editor", w.positionEditor()->minimumSizeHint());
    const auto& c = w.widgets();
    const std::vector<Place> others{{QStringLiteral("board"), c.boardGrid->geometry(), {}},
                                    {QStringLiteral("picture 1"), c.player1Picture->geometry(), {}},
                                    {QStringLiteral("picture 2"), c.player2Picture->geometry(), {}},
                                    {QStringLiteral("turn panel"), c.turnPanel->geometry(), {}}};
    return placesFault(tools, others, QRect(0, 0, w.width(), c.buttonBar->y()));
}

} // namespace tolmira::guitest
