#pragma once

#include "app/language.h"

class QApplication;

namespace tolmira::app {

// What the program sets on its application object before the first window: the fonts
// that the windows ask for by their old names, the texts in `language` (Qt's own for the
// standard buttons and dialogs included), and the window icon.
void prepareApplication(QApplication& app, Language language = Language::Russian);

} // namespace tolmira::app
