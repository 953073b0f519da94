// SPDX-License-Identifier: GPL-3.0-or-later
// The keys players know from other programs, beside the window's own Alt+digits.
#include "app/help_window.h"
#include "app/main_window.h"

#include <QKeyEvent>
#include <QPushButton>

namespace tolmira::app {

// Each key clicks its button, so that it is refused wherever the button is: disabled
// while the position editor is open, busy while a box is up.
bool MainWindow::standardKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held =
        event.modifiers() &
        (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    if (event.key() == Qt::Key_F1 && held == Qt::NoModifier) {
        showHelp();
        return true;
    }
    if (held != Qt::ControlModifier)
        return false;
    QPushButton* button = nullptr;
    switch (event.key()) {
    case Qt::Key_N:
        button = newGameButton;
        break;
    case Qt::Key_O:
        button = loadButton;
        break;
    case Qt::Key_S:
        button = saveButton;
        break;
    case Qt::Key_Q:
        button = exitButton;
        break;
    default:
        return false;
    }
    button->click();
    return true;
}

void MainWindow::showHelp() {
    if (boxOpen())
        return;
    const OpenBox open(*this);
    HelpWindow help(this);
    help.exec();
}

} // namespace tolmira::app
