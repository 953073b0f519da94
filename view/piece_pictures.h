// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>

#include <array>
#include <functional>
#include <vector>

namespace tolmira::view {

// The four piece pictures (index = piece code - 1), drawn from their vector artwork at the
// size they are shown, in device pixels, so that their edges stay sharp on any screen.
class PiecePictures {
public:
    // Draws picture `index` over the whole of an image of `pixels` device pixels, on a
    // transparent background.
    using Render = std::function<QImage(int index, QSize pixels)>;

    // The size of the pictures in the turn panel and the victory window.
    static constexpr int pictureSize = 75;

    PiecePictures() = default;
    explicit PiecePictures(Render render);

    // Picture `index` at 75 by 75 for a device of pixel ratio `ratio`.
    const QImage& picture(int index, qreal ratio = 1.0) const;
    // Picture `index` covering `size` in a device of pixel ratio `ratio`. Drawing is
    // costly, so each size is made once: a board uses one size for standing pieces and at
    // most three while sliding.
    const QImage& sized(int index, QSize size, qreal ratio) const;

private:
    Render render_;
    struct Sized {
        QSize pixels;
        qreal ratio;
        std::array<QImage, 4> pictures;
    };
    mutable std::vector<Sized> cache_;
};

} // namespace tolmira::view
