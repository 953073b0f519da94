// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/analysis_panel.h"

#include "board/notation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace tolmira::app {

namespace {

constexpr int barWidth = 14;
constexpr int margin = 6;

// White's share of the bar: even at 0, three quarters at about two men ahead.
double shareOf(int score) {
    if (engine::isForcedEnd(score))
        return score > 0 ? 1.0 : 0.0;
    return 1.0 / (1.0 + std::exp(-score / 200.0));
}

} // namespace

AnalysisPanel::AnalysisPanel(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    auto* text = new QVBoxLayout(this);
    text->setContentsMargins(margin + barWidth + margin, margin, margin, margin);
    text->setSpacing(2);
    score_ = new QLabel(this);
    QFont big = score_->font();
    if (big.pixelSize() > 0)
        big.setPixelSize(big.pixelSize() * 8 / 5);
    else
        big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    score_->setFont(big);
    line_ = new QLabel(this);
    line_->setWordWrap(true);
    line_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    depth_ = new QLabel(this);
    text->addWidget(score_);
    text->addWidget(line_, 1);
    text->addWidget(depth_);
    setAccessibleName(tr("Анализ"));
    clearAnalysis();
}

QString AnalysisPanel::boardLine(const std::vector<board::Move>& line, board::RuleSet rules) {
    return QString::fromStdString(engine::lineText(line, board::moveNaming(rules)));
}

QString AnalysisPanel::scoreWords(int score) {
    // The core's own text for a forced end is the command line's English.
    if (engine::isForcedEnd(score))
        return score > 0 ? tr("+выигрыш") : tr("-выигрыш");
    return QString::fromStdString(engine::scoreText(score));
}

void AnalysisPanel::showAnalysis(const engine::Analysis& analysis, board::RuleSet rules) {
    score_->setText(scoreWords(analysis.score));
    if (!analysis.hasMove) {
        line_->setText(tr("Ходить некуда"));
        depth_->clear();
    } else {
        line_->setText(boardLine(analysis.line, rules));
        depth_->setText(tr("Глубина %1, %2 млн/с")
                            .arg(analysis.depth)
                            .arg(double(analysis.nodesPerSecond) / 1e6, 0, 'f', 1));
    }
    whiteShare_ = shareOf(analysis.score);
    setAccessibleDescription(score_->text() + QStringLiteral(", ") + line_->text());
    update();
}

void AnalysisPanel::clearAnalysis() {
    score_->setText(QStringLiteral("…"));
    line_->clear();
    depth_->clear();
    whiteShare_ = 0.5;
    update();
}

QString AnalysisPanel::scoreText() const {
    return score_->text();
}

QString AnalysisPanel::lineText() const {
    return line_->text();
}

void AnalysisPanel::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter p(this);
    const QRect bar(margin, margin, barWidth, height() - 2 * margin);
    const int white = int(std::lround(bar.height() * whiteShare_));
    p.fillRect(bar, QColor(40, 30, 25));
    p.fillRect(QRect(bar.left(), bar.bottom() + 1 - white, bar.width(), white),
               QColor(245, 235, 210));
    p.setPen(QColor(128, 128, 128));
    p.drawRect(bar.adjusted(0, 0, -1, -1));
    p.drawLine(bar.left(), bar.center().y(), bar.right(), bar.center().y());
}

} // namespace tolmira::app
