// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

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

// Makes `font` a step smaller; false, leaving it, where it is the smallest worth reading.
bool shrinkFont(QFont& font);

// Fits a one-line label to its text within `inside`, the place its panel has for it: a
// label whose text fits keeps its place; a wider text widens it about its centre, moved
// only as far as `inside` needs, and where `inside` is too narrow as well the font shrinks
// until the text fits.
void fitLabelInside(QLabel& label, const QRect& inside);

} // namespace tolmira::app
