// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QString>

namespace tolmira::app {

// `text` with a place to break after every folder separator and within every long run
// of characters without a space, so that a box showing a long file name wraps it
// instead of growing as wide as the screen.
QString wrappable(const QString& text);

// The box that reports a failed command: an error icon, the program's title, OK. It is a
// child of `parent` and deletes itself when closed.
QMessageBox* errorBox(QWidget* parent, const QString& text);

} // namespace tolmira::app
