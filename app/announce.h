// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace tolmira::app {

// Tells screen readers about a change that has no focus of its own (the side to move,
// the end of a game): `source` takes `text` as its accessible name and the change is
// announced where the platform supports announcements.
void announce(QWidget* source, const QString& text);

} // namespace tolmira::app
