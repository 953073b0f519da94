// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/victory_window.h"

#include "app/picture_box.h"
#include "app/small_window.h"

#include <QLabel>

namespace tolmira::app {

VictoryWindow::VictoryWindow(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    Image1 = setUpSmallWindow(*this, tr("Сообщение"), QSize(395, 272),
                              QStringLiteral(":/victory/scene.svg"), QSize(400, 300));

    Label1 = new QLabel(tr("Победили"), this);
    Label1->setGeometry(12, 214, 136, 32);
    QFont labelFont(QStringLiteral("Arial Cyr"));
    labelFont.setPixelSize(27);
    labelFont.setBold(true);
    Label1->setFont(labelFont);

    Image2 = new PictureBox(this);
    Image2->setGeometry(160, 196, 75, 75);

    Timer1.setSingleShot(true);
    Timer1.setInterval(15000);
    connect(&Timer1, &QTimer::timeout, this, &VictoryWindow::Timer1Timer);
    connect(Image1, &PictureBox::clicked, this, &VictoryWindow::Timer1Timer);
}

void VictoryWindow::setWinner(const QImage& man) {
    Image2->hide();
    Image2->setImage(man);
    Image2->show();
}

void VictoryWindow::ShowWinner(const QImage& man) {
    setWinner(man);
    exec();
}

void VictoryWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnScreen(*this);
    FormActivate();
}

void VictoryWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    Timer1.stop();
}

// Each showing gets its full time, also after a window closed early by its close box.
void VictoryWindow::FormActivate() {
    Timer1.start();
}

void VictoryWindow::Timer1Timer() {
    Timer1.stop();
    close();
}

} // namespace tolmira::app
