// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about_window.h"

#include "app/app_info.h"
#include "app/picture_box.h"
#include "app/pictures.h"
#include "app/small_window.h"

#include <QLabel>

namespace tolmira::app {

namespace {

QLabel* silverLabel(QWidget* parent, QRect place, int pixels, Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    label->setGeometry(place);
    QFont f(QStringLiteral("Arial Cyr"));
    f.setPixelSize(pixels);
    f.setItalic(true);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(192, 192, 192));
    label->setPalette(pal);
    label->setAlignment(alignment | Qt::AlignTop);
    return label;
}

} // namespace

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Closing it before the main window is shown must not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    scenePicture = setUpSmallWindow(*this, tr("О Программе"), QSize(458, 326),
                                    QStringLiteral(":/about/scene.svg"), QSize(458, 339));

    creditLabel = silverLabel(this, QRect(246, 309, 206, 16), 13, Qt::AlignRight);
    creditLabel->setText(tr("Толмира: русские шашки, 2024"));

    titlePicture = new PictureBox(this);
    titlePicture->setGeometry(0, 201, 458, 109);
    titlePicture->setCentred(true);
    titlePicture->setImage(renderSvg(QStringLiteral(":/about/title.svg"), QSize(376, 109)));

    versionLabel = silverLabel(this, QRect(10, 309, 163, 13), 12, Qt::AlignLeft);

    emblemPicture = new PictureBox(this);
    emblemPicture->setGeometry(302, 0, 157, 140);
    emblemPicture->setCentred(true);
    emblemPicture->setImage(renderSvg(QStringLiteral(":/about/emblem.svg"), QSize(157, 140)));

    connect(&closeTimer, &QTimer::timeout, this, &AboutWindow::timeUp);
    connect(scenePicture, &PictureBox::clicked, this, &AboutWindow::timeUp);
    // The five seconds count from the window's creation.
    closeTimer.setSingleShot(true);
    closeTimer.start(5000);
}

void AboutWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnScreen(*this);
    onShown();
}

void AboutWindow::onShown() {
    versionLabel->setText(tr("Version ") + QString::fromLatin1(programVersion));
    // A countdown that ran out while the window was still hidden closes it at once.
    if (expired_)
        QTimer::singleShot(0, this, &AboutWindow::timeUp);
}

void AboutWindow::timeUp() {
    closeTimer.stop();
    if (!isVisible()) {
        expired_ = true;
        return;
    }
    close();
}

} // namespace tolmira::app
