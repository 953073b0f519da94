// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

namespace tolmira::app {

// A flat panel with the classic 3-D edges: an outer bevel, a border of the panel's own
// colour and an inner bevel, each optional.
class Panel : public QWidget {
    Q_OBJECT
public:
    enum class Bevel { None, Raised, Lowered };

    explicit Panel(QWidget* parent = nullptr);

    void setBevels(Bevel outer, Bevel inner, int borderWidth);
    void setColor(QColor color);
    // Where aligned children go: inside both bevels and the border.
    QRect alignRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Bevel outer_ = Bevel::Raised;
    Bevel inner_ = Bevel::None;
    int borderWidth_ = 0;
    QColor color_;
};

} // namespace tolmira::app
