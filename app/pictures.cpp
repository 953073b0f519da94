// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pictures.h"

#include "view/log_category.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <cmath>

// The compiled-in resources live in this static library; make sure they are linked and
// registered before the first picture is drawn.
static void initResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(tolmira);
        return true;
    }();
    (void)done;
}

namespace tolmira::app {

QImage renderSvgPixels(const QString& path, QSize pixels) {
    initResources();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) {
        qCWarning(lcTolmira, "The picture %s could not be drawn", qUtf8Printable(path));
        return image;
    }
    QPainter p(&image);
    renderer.render(&p);
    return image;
}

qreal screenPixelRatio() {
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

QImage renderSvg(const QString& path, QSize size) {
    const qreal ratio = screenPixelRatio();
    QImage image = renderSvgPixels(path, QSize(int(std::lround(size.width() * ratio)),
                                               int(std::lround(size.height() * ratio))));
    image.setDevicePixelRatio(ratio);
    return image;
}

view::PiecePictures loadPiecePictures() {
    return view::PiecePictures([](int index, QSize pixels) {
        static const std::array<QString, 4> paths = {
            QStringLiteral(":/pieces/man1.svg"), QStringLiteral(":/pieces/man2.svg"),
            QStringLiteral(":/pieces/king1.svg"), QStringLiteral(":/pieces/king2.svg")};
        return index >= 0 && index < 4 ? renderSvgPixels(paths[index], pixels) : QImage();
    });
}

std::array<QImage, 2> loadKindPictures() {
    const QSize size(171, 142);
    return {renderSvg(QStringLiteral(":/kinds/computer.svg"), size),
            renderSvg(QStringLiteral(":/kinds/human.svg"), size)};
}

QIcon glyph(const QString& name, QSize size) {
    return QIcon(QPixmap::fromImage(renderSvg(":/glyphs/" + name + ".svg", size)));
}

QIcon appIcon() {
    initResources();
    // Qt's vector icon engine draws the icon when the window system asks for it, once per
    // size it asks for.
    return QIcon(QStringLiteral(":/icon.svg"));
}

} // namespace tolmira::app
