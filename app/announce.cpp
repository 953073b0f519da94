// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/announce.h"

#include <QAccessible>
#include <QWidget>

namespace tolmira::app {

void announce(QWidget* source, const QString& text) {
    if (!source)
        return;
    // The name change alone reaches readers that watch the object; an alert reaches
    // those that only speak alerts.
    source->setAccessibleName(text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(source, text);
    QAccessible::updateAccessibility(&announcement);
#endif
    QAccessibleEvent alert(source, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

} // namespace tolmira::app
