// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QPushButton;
class QTextBrowser;

namespace tolmira::app {

// F1's short help: the two rule sets, the keys, the notation and where the study tools
// are. Esc or its button closes it.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    QTextBrowser* text = nullptr;
    QPushButton* closeButton = nullptr;
};

} // namespace tolmira::app
