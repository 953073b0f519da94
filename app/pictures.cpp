#include "app/pictures.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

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

QImage renderSvg(const QString& path, QSize size) {
    initResources();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    if (renderer.isValid()) {
        QPainter p(&image);
        renderer.render(&p);
    }
    return image;
}

view::PiecePictures loadPiecePictures() {
    const QSize size(view::PiecePictures::pictureSize, view::PiecePictures::pictureSize);
    return view::PiecePictures({renderSvg(QStringLiteral(":/pieces/man1.svg"), size),
                                renderSvg(QStringLiteral(":/pieces/man2.svg"), size),
                                renderSvg(QStringLiteral(":/pieces/king1.svg"), size),
                                renderSvg(QStringLiteral(":/pieces/king2.svg"), size)});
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
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addPixmap(
            QPixmap::fromImage(renderSvg(QStringLiteral(":/icon.svg"), QSize(size, size))));
    return icon;
}

} // namespace tolmira::app
