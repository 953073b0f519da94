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

    const QTimer& timer() const { return closeTimer; }

    PictureBox* scenePicture = nullptr;
    QLabel* creditLabel = nullptr;
    PictureBox* titlePicture = nullptr;
    QLabel* versionLabel = nullptr;
    PictureBox* emblemPicture = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onShown();
    void timeUp();

    QTimer closeTimer;
    bool expired_ = false; // the time ran out before the window was shown
};

} // namespace tolmira::app
