// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;

namespace tolmira::app {

class PictureBox;

// The picture shown at start-up before the main window: title, emblem, version and a
// credit line. It closes five seconds after it was made or on a click on its picture.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

    const QTimer& timer() const { return Timer1; }

    PictureBox* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    PictureBox* Image2 = nullptr;
    QLabel* Label2 = nullptr;
    PictureBox* Image3 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();
    void Timer1Timer();

    QTimer Timer1;
    bool expired_ = false; // the time ran out before the window was shown
};

} // namespace tolmira::app
