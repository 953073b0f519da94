// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/status_bar.h"

#include <QPainter>
#include <QStringList>

namespace tolmira::app {

namespace {
constexpr std::array<int, StatusBar::panelCount> panelWidths{100, 100, 50, 50};
constexpr int gap = 2; // between panels, as the bar's borders leave it
} // namespace

StatusBar::StatusBar(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
}

void StatusBar::setPanelText(int index, const QString& text) {
    if (index < 0 || index >= panelCount || texts_[index] == text)
        return;
    texts_[index] = text;
    update(panelRect(index));
    nameForReaders();
}

void StatusBar::setResultText(const QString& text) {
    if (result_ == text)
        return;
    result_ = text;
    update(panelRect(panelCount - 1));
    nameForReaders();
}

// Readers see the bar as one line of its panels' texts.
void StatusBar::nameForReaders() {
    QStringList shown;
    for (const QString& t : texts_)
        if (!t.isEmpty())
            shown << t;
    if (!result_.isEmpty())
        shown << result_;
    setAccessibleName(shown.join(QStringLiteral(", ")));
}

QString StatusBar::panelText(int index) const {
    return index >= 0 && index < panelCount ? texts_[index] : QString();
}

QRect StatusBar::panelRect(int index) const {
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += panelWidths[i];
    const int w = index == panelCount - 1 ? width() - left : panelWidths[index];
    return QRect(left, gap, std::max(w - gap, 0), height() - gap);
}

void StatusBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor shadow(128, 128, 128);
    const QColor light(255, 255, 255);
    for (int i = 0; i < panelCount; ++i) {
        const QRect r = panelRect(i);
        p.fillRect(r.left(), r.top(), r.width(), 1, shadow);
        p.fillRect(r.left(), r.top(), 1, r.height(), shadow);
        p.fillRect(r.left(), r.bottom(), r.width(), 1, light);
        p.fillRect(r.right(), r.top(), 1, r.height(), light);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r.adjusted(3, 1, -2, -1), Qt::AlignVCenter | Qt::AlignLeft, texts_[i]);
    }
    if (!result_.isEmpty())
        p.drawText(panelRect(panelCount - 1).adjusted(3, 1, -4, -1),
                   Qt::AlignVCenter | Qt::AlignRight, result_);
}

} // namespace tolmira::app
