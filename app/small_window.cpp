// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/small_window.h"

#include "app/picture_box.h"
#include "app/pictures.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

namespace tolmira::app {

PictureBox* setUpSmallWindow(QDialog& window, const QString& caption, QSize size,
                             const QString& scene, QSize sceneSize) {
    window.setWindowTitle(caption);
    window.setFixedSize(size);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    window.setFont(font);

    auto* picture = new PictureBox(&window);
    picture->setGeometry(window.rect());
    picture->setCentred(true);
    picture->setImage(renderSvg(scene, sceneSize));
    return picture;
}

void centreOnScreen(QWidget& window) {
    if (const QScreen* s = window.screen() ? window.screen() : QGuiApplication::primaryScreen())
        window.move(s->availableGeometry().center() - window.rect().center());
}

} // namespace tolmira::app
