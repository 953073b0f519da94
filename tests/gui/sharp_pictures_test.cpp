// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures on a screen with twice as many pixels per point: the board and the windows
// draw them from their vector artwork at the screen's resolution, never stretched.
#include "app/picture_box.h"
#include "app/pictures.h"
#include "gui_test_registry.h"
#include "view/board_grid.h"

#include <QApplication>
#include <QDirIterator>
#include <QPainter>
#include <QTest>

using namespace tolmira;

namespace {

constexpr int cellPoints = 60;

// Pixels of `image` that are not fully transparent.
int coveredPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

} // namespace

class SharpPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void screenHasTwicePixels() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

    // Every picture the program carries draws something; a broken file would leave a
    // transparent hole in a window.
    void everyPictureInTheResourcesDraws() {
        int pictures = 0;
        for (QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.svg")}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString path = it.next();
            if (path.startsWith(QStringLiteral(":/qt-project.org")))
                continue;
            ++pictures;
            const QImage image = app::renderSvg(path, QSize(48, 48));
            QCOMPARE(image.size(), QSize(96, 96));
            QVERIFY2(coveredPixels(image) > 96 * 96 / 20, qPrintable(path));
        }
        QVERIFY(pictures > 0);
    }

    // Buffer has the screen's pixel ratio, and a piece in it is exactly its vector picture
    // drawn at the cell's size in device pixels over the square's grey.
    void boardPiecesAreDrawnAtTheScreensResolution() {
        GameState s;
        s.at(3, 2) = pcKing1;
        const view::PiecePictures pictures = app::loadPiecePictures();
        view::BoardGrid grid(s, pictures);
        grid.setCellSize(cellPoints);
        grid.resize(9 * cellPoints + 4, 9 * cellPoints + 4);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));

        const QImage& buffer = grid.buffer();
        QCOMPARE(buffer.devicePixelRatio(), 2.0);
        QCOMPARE(buffer.size(), QSize(2 * 9 * cellPoints, 2 * 9 * cellPoints));

        grid.paintCell(3, 2);
        const QRect piece = grid.cellRect(3, 2).adjusted(2, 2, -2, -2);
        const QRect device(piece.topLeft() * 2, piece.size() * 2);
        QImage expected(device.size(), QImage::Format_RGB32);
        expected.fill(view::CellPainter::squareGrey);
        {
            QPainter p(&expected);
            p.drawImage(0, 0,
                        app::renderSvgPixels(QStringLiteral(":/pieces/king1.svg"), device.size()));
        }
        QImage shown = buffer.copy(device);
        shown.setDevicePixelRatio(1);
        QCOMPARE(shown, expected);
    }

    // A picture made for this screen fills the box by its size in points, not in pixels.
    void pictureBoxCentresByPoints() {
        app::PictureBox box;
        box.resize(100, 100);
        box.setCentred(true);
        box.setImage(app::renderSvg(QStringLiteral(":/pieces/man1.svg"), QSize(40, 40)));
        QCOMPARE(box.image().size(), QSize(80, 80));
        QCOMPARE(box.imageOrigin(), QPoint(30, 30));
    }
};

namespace {

// The pictures are checked on a screen of pixel ratio 2, set before the application starts.
int runAtScaleTwo(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    SharpPicturesTest test;
    return QTest::qExec(&test, argc, argv);
}

const bool sharpPicturesRegistered =
    tolmira::guitest::registerTest("SharpPicturesTest", &runAtScaleTwo);

} // namespace

#include "sharp_pictures_test.moc"
