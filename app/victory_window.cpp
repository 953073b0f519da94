// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/victory_window.h"

#include "app/picture_box.h"
#include "app/small_window.h"

#include <QLabel>

namespace tolmira::app {

namespace {

// Where a draw's reason stands: in the man's place and beyond.
const QRect drawReasonPlace(150, 200, 235, 66);

} // namespace

VictoryWindow::VictoryWindow(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    scenePicture = setUpSmallWindow(*this, tr("Сообщение"), QSize(395, 272),
                                    QStringLiteral(":/victory/scene.svg"), QSize(400, 300));

    winnerLabel = new QLabel(tr("Победили"), this);
    winnerLabel->setGeometry(12, 214, 136, 32);
    QFont labelFont(QStringLiteral("Arial Cyr"));
    labelFont.setPixelSize(27);
    labelFont.setBold(true);
    winnerLabel->setFont(labelFont);

    winnerMan = new PictureBox(this);
    winnerMan->setGeometry(160, 196, 75, 75);

    reasonLabel = new QLabel(this);
    reasonLabel->setGeometry(drawReasonPlace);
    reasonLabel->setWordWrap(true);
    reasonLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont reasonFont(QStringLiteral("Arial Cyr"));
    reasonFont.setPixelSize(15);
    reasonFont.setBold(true);
    reasonLabel->setFont(reasonFont);
    reasonLabel->hide();

    closeTimer.setSingleShot(true);
    closeTimer.setInterval(15000);
    connect(&closeTimer, &QTimer::timeout, this, &VictoryWindow::timeUp);
    connect(scenePicture, &PictureBox::clicked, this, &VictoryWindow::timeUp);
}

void VictoryWindow::setWinner(const QImage& man, const QString& reason) {
    winnerLabel->setText(tr("Победили"));
    reasonLabel->hide();
    winnerMan->hide();
    winnerMan->setImage(man);
    winnerMan->show();
    if (!reason.isEmpty()) {
        // Beside the man, in what the picture leaves of the window's width.
        reasonLabel->setGeometry(243, 200, 145, 66);
        reasonLabel->setText(reason);
        reasonLabel->show();
    }
}

void VictoryWindow::showWinner(const QImage& man, const QString& reason) {
    setWinner(man, reason);
    exec();
}

void VictoryWindow::setDrawn(const QString& reason) {
    reasonLabel->setGeometry(drawReasonPlace);
    winnerMan->hide();
    winnerLabel->setText(tr("Ничья"));
    reasonLabel->setText(reason);
    reasonLabel->show();
}

void VictoryWindow::showDrawn(const QString& reason) {
    setDrawn(reason);
    exec();
}

void VictoryWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnScreen(*this);
    onShown();
}

void VictoryWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    closeTimer.stop();
}

// Each showing gets its full time, also after a window closed early by its close box.
void VictoryWindow::onShown() {
    closeTimer.start();
}

void VictoryWindow::timeUp() {
    closeTimer.stop();
    close();
}

} // namespace tolmira::app
