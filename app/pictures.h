#pragma once

#include "view/piece_pictures.h"

#include <QIcon>
#include <QImage>
#include <QString>

#include <array>

namespace tolmira::app {

// The program's pictures, drawn from the vector artwork in the resources at the sizes
// the windows use them.
QImage renderSvg(const QString& path, QSize size);
// The four piece pictures, 75 by 75 (index = piece code - 1).
view::PiecePictures loadPiecePictures();
// The pictures of the two player kinds, 171 by 142 (index = kind - 1).
std::array<QImage, 2> loadKindPictures();
// A button glyph from ":/glyphs/<name>.svg".
QIcon glyph(const QString& name, QSize size);
QIcon appIcon();

} // namespace tolmira::app
