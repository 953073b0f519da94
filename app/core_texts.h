// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>

namespace tolmira::app {

// A text of the core (status bar, messages) in the window's language. The core writes
// Russian; a text is translated by its Russian source, and a filled template through
// its template, with each filled-in part translated in turn.
QString coreText(const std::string& text);

} // namespace tolmira::app
