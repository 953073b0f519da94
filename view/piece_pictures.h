#pragma once

#include <QImage>
#include <QSize>

#include <array>
#include <vector>

namespace tolmira::view {

// The four piece pictures (index = piece code - 1) at their drawn size of 75 by 75, with
// a transparent background, and their copies stretched to the sizes the board asks for.
class PiecePictures {
public:
    static constexpr int pictureSize = 75;

    PiecePictures() = default;
    explicit PiecePictures(std::array<QImage, 4> pictures);

    const QImage& picture(int index) const { return pictures_[index]; }
    // Picture `index` stretched to `size`. Stretching is costly, so each size is made
    // once: a board uses one size for standing pieces and at most three while sliding.
    const QImage& stretched(int index, QSize size) const;

private:
    std::array<QImage, 4> pictures_;
    struct Stretched {
        QSize size;
        std::array<QImage, 4> pictures;
    };
    mutable std::vector<Stretched> cache_;
};

} // namespace tolmira::view
