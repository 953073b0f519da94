#pragma once

class QApplication;

namespace tolmira::app {

// What the program sets on its application object before the first window: the fonts
// that the windows ask for by their old names, Qt's own Russian texts for the standard
// buttons and dialogs, and the window icon.
void prepareApplication(QApplication& app);

} // namespace tolmira::app
