// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "view/piece_pictures.h"

#include <QIcon>
#include <QImage>
#include <QString>

#include <array>

namespace tolmira::app {

// The program's pictures, drawn from the vector artwork in the resources at the sizes the
// windows show them, in device pixels: a picture of `size` on a screen of pixel ratio 2
// has twice as many pixels each way and that ratio set, so it stays sharp.
// A picture that cannot be drawn stays transparent and is reported in the program's log.
QImage renderSvg(const QString& path, QSize size);
// The same over an image of exactly `pixels` device pixels, with no ratio set.
QImage renderSvgPixels(const QString& path, QSize pixels);
// The pixel ratio of the screens the windows show pictures on.
qreal screenPixelRatio();
// The four piece pictures (index = piece code - 1).
view::PiecePictures loadPiecePictures();
// The pictures of the two player kinds, 171 by 142 (index = kind - 1).
std::array<QImage, 2> loadKindPictures();
// A button glyph from ":/glyphs/<name>.svg".
QIcon glyph(const QString& name, QSize size);
QIcon appIcon();

} // namespace tolmira::app
