// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

#include <array>

namespace tolmira::app {

// The status bar along the window's bottom edge: four sunken panels of widths 100, 100,
// 50 and 50, the last reaching to the right end of the bar.
class StatusBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int panelCount = 4;
    static constexpr int barHeight = 20;

    explicit StatusBar(QWidget* parent = nullptr);

    void setPanelText(int index, const QString& text);
    QString panelText(int index) const;
    // A game's result, shown at the right end of the last panel; empty for none.
    void setResultText(const QString& text);
    QString resultText() const { return result_; }
    QRect panelRect(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void nameForReaders();

    std::array<QString, panelCount> texts_;
    QString result_;
};

} // namespace tolmira::app
