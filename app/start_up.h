// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/language.h"

class QApplication;
class QCoreApplication;

namespace tolmira::app {

// What every run sets, the window or only a text on the command line: the program's name
// and version, and the texts in `language` (Qt's own included).
void prepareCoreApplication(QCoreApplication& app, Language language = Language::Russian);

// What the program sets on its application object before the first window: the above,
// the fonts that the windows ask for by their old names and the window icon.
void prepareApplication(QApplication& app, Language language = Language::Russian);

} // namespace tolmira::app
