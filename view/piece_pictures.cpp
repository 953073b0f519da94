// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/piece_pictures.h"

#include <algorithm>
#include <cmath>

namespace tolmira::view {

PiecePictures::PiecePictures(Render render) : render_(std::move(render)) {}

const QImage& PiecePictures::picture(int index, qreal ratio) const {
    return sized(index, QSize(pictureSize, pictureSize), ratio);
}

const QImage& PiecePictures::sized(int index, QSize size, qreal ratio) const {
    const QSize pixels(int(std::lround(size.width() * ratio)),
                       int(std::lround(size.height() * ratio)));
    auto entry = std::find_if(cache_.begin(), cache_.end(), [&](const Sized& s) {
        return s.pixels == pixels && s.ratio == ratio;
    });
    if (entry == cache_.end()) {
        // A window keeps one cell size for its life; a bounded cache is only a guard for
        // tests that resize the board many times.
        if (cache_.size() > 8)
            cache_.erase(cache_.begin());
        cache_.push_back({pixels, ratio, {}});
        entry = cache_.end() - 1;
    }
    QImage& image = entry->pictures[index];
    if (image.isNull() && render_ && !pixels.isEmpty()) {
        image = render_(index, pixels).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
    }
    return image;
}

} // namespace tolmira::view
