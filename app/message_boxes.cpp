// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/message_boxes.h"

#include "app/app_info.h"

namespace tolmira::app {

QString wrappable(const QString& text) {
    // Long enough to keep ordinary words whole.
    constexpr int longestRun = 24;
    const QChar breakHere(0x200B); // zero width space
    QString out;
    out.reserve(text.size() + text.size() / 8);
    int run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        out += c;
        run = c.isSpace() ? 0 : run + 1;
        // Never between the halves of a surrogate pair.
        if (c.isHighSurrogate())
            continue;
        if (c == QLatin1Char('/') || run >= longestRun) {
            out += breakHere;
            run = 0;
        }
    }
    return out;
}

QMessageBox* errorBox(QWidget* parent, const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Critical, QString::fromUtf8(appTitle), wrappable(text),
                                QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

} // namespace tolmira::app
