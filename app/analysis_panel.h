// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/rule_set.h"
#include "engine/analysis.h"

#include <QWidget>

class QLabel;

namespace tolmira::app {

// The engine's view of the position on the board, beside it: the evaluation in men for
// White with a bar that leans towards the side ahead, the best line in the board's own
// notation, and how deep and fast the search goes.
class AnalysisPanel : public QWidget {
    Q_OBJECT
public:
    explicit AnalysisPanel(QWidget* parent = nullptr);

    void showAnalysis(const engine::Analysis& analysis, board::RuleSet rules);
    // A new position: nothing known of it yet.
    void clearAnalysis();

    QString scoreText() const;
    QString lineText() const;
    // White's share of the bar, 0..1.
    double whiteShare() const { return whiteShare_; }

    // The best line as the board names squares under `rules`: "F1-E2 C2-D3" for the
    // game's own rules, "c3-d4 f6-e5" for the official ones.
    static QString boardLine(const std::vector<board::Move>& line, board::RuleSet rules);
    // A score as the panel shows it, a forced end in the window's language: "+1.3",
    // "+выигрыш".
    static QString scoreWords(int score);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* score_ = nullptr;
    QLabel* line_ = nullptr;
    QLabel* depth_ = nullptr;
    double whiteShare_ = 0.5;
};

} // namespace tolmira::app
