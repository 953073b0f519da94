// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

class QDialog;
class QWidget;

namespace tolmira::app {

class PictureBox;

// Gives one of the two small windows its caption, fixed size and small font, and the
// scene picture that fills it, centred; returns the picture, whose clicks close them.
PictureBox* setUpSmallWindow(QDialog& window, const QString& caption, QSize size,
                             const QString& scene, QSize sceneSize);

// Puts a window in the middle of its screen's available area.
void centreOnScreen(QWidget& window);

} // namespace tolmira::app
