// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QImage>
#include <QTimer>

class QLabel;

namespace tolmira::app {

class PictureBox;

// The window that ends a game: "Победили" and the winning side's man over a picture of
// the board. It closes after 15 seconds, on a click on the picture or by its close box.
class VictoryWindow : public QDialog {
    Q_OBJECT
public:
    explicit VictoryWindow(QWidget* parent = nullptr);

    // Puts the winner's man in, with why they won beside it when `reason` is given, and
    // shows the window modally until it closes.
    void showWinner(const QImage& man, const QString& reason = {});
    // Puts the winner's man in without showing the window.
    void setWinner(const QImage& man, const QString& reason = {});
    // The same window for a drawn game: "Ничья" and why, until it closes.
    void showDrawn(const QString& reason);
    void setDrawn(const QString& reason);
    const QTimer& timer() const { return closeTimer; }

    PictureBox* scenePicture = nullptr;
    QLabel* winnerLabel = nullptr;
    PictureBox* winnerMan = nullptr;
    QLabel* reasonLabel = nullptr; // why a game was drawn, or won on time

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void onShown();
    void timeUp();

    QTimer closeTimer;
};

} // namespace tolmira::app
