#include "view/piece_pictures.h"

namespace tolmira::view {

PiecePictures::PiecePictures(std::array<QImage, 4> pictures) : pictures_(std::move(pictures)) {
    for (QImage& p : pictures_)
        p = p.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

const QImage& PiecePictures::stretched(int index, QSize size) const {
    for (const Stretched& s : cache_)
        if (s.size == size)
            return s.pictures[index];
    // A window keeps one cell size for its life; a bounded cache is only a guard for tests
    // that resize the board many times.
    if (cache_.size() > 8)
        cache_.erase(cache_.begin());
    Stretched s{size, {}};
    for (int i = 0; i < 4; ++i)
        s.pictures[i] = pictures_[i].isNull() ? QImage()
                                              : pictures_[i].scaled(size, Qt::IgnoreAspectRatio,
                                                                    Qt::SmoothTransformation);
    cache_.push_back(std::move(s));
    return cache_.back().pictures[index];
}

} // namespace tolmira::view
