/*
 * Blurs an image in place by sliding box averages over it, three rounds of rows then columns, with
 * box widths chosen to come near a Gaussian. The running sum makes the cost per pixel independent
 * of sigma. Masks run through the same templates as colour images, with one 8-bit channel in place
 * of four.
 */
#include "shared/components/image_blur.h"

#include <QImage>

#include <array>
#include <cmath>
#include <vector>

namespace {

// Box widths whose three passes approximate a Gaussian of `sigma` (Kovesi's construction).
std::array<int, 3> boxesFor(double sigma) {
    // For a sigma of 8, ideal is about 16.03 and lower goes from 16 to the odd 15; m is 1.5,
    // rounded to 2, so the widths are 15, 15 and 17.
    const double ideal = std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0) {
        --lower;
    }
    const int upper = lower + 2;
    const double m = std::round((12.0 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9.0) /
                                (-4.0 * lower - 4.0));
    std::array<int, 3> sizes{};
    for (int i = 0; i < 3; ++i) {
        sizes[static_cast<std::size_t>(i)] = i < m ? lower : upper;
    }
    return sizes;
}

// One running-sum box pass over `count` pixels spaced `stride` apart. Pixels past the ends count
// as transparent.
template <typename Pixel, int Channels>
void boxLine(Pixel* line, int count, std::ptrdiff_t stride, int radius,
             std::vector<Pixel>& scratch) {
    // The pass writes over the line while older pixels are still to be subtracted from the sums,
    // so the sums read from this copy.
    scratch.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        scratch[static_cast<std::size_t>(i)] = line[i * stride];
    }
    const auto channel = [](Pixel px, int c) {
        return static_cast<int>((px >> (8 * c)) & 0xFF);
    };
    const auto at = [&](int i) -> Pixel {
        return (i < 0 || i >= count) ? Pixel(0) : scratch[static_cast<std::size_t>(i)];
    };
    const int window = 2 * radius + 1;
    std::array<int, Channels> sum{};
    for (int i = -radius; i <= radius; ++i) {
        for (int c = 0; c < Channels; ++c) {
            sum[static_cast<std::size_t>(c)] += channel(at(i), c);
        }
    }
    for (int i = 0; i < count; ++i) {
        Pixel out = 0;
        for (int c = 0; c < Channels; ++c) {
            // Adding half the window rounds to the nearest; a window full of 255 gives 255 again,
            // so no channel spills into its neighbour.
            const int v = (sum[static_cast<std::size_t>(c)] + window / 2) / window;
            out = static_cast<Pixel>(out | (static_cast<Pixel>(v) << (8 * c)));
        }
        line[i * stride] = out;
        const Pixel leaving = at(i - radius);
        const Pixel entering = at(i + radius + 1);
        for (int c = 0; c < Channels; ++c) {
            sum[static_cast<std::size_t>(c)] += channel(entering, c) - channel(leaving, c);
        }
    }
}

template <typename Pixel, int Channels>
void blurPlanes(QImage& image, double sigma) {
    const int w = image.width();
    const int h = image.height();
    // Counted in pixels and taken from the line's bytes, since lines are padded to 4 bytes: an
    // Alpha8 image 30 wide has a stride of 32.
    const auto stride = static_cast<std::ptrdiff_t>(image.bytesPerLine() / sizeof(Pixel));
    auto* bits = reinterpret_cast<Pixel*>(image.bits());
    std::vector<Pixel> scratch;
    for (const int box : boxesFor(sigma)) {
        const int radius = (box - 1) / 2;
        for (int y = 0; y < h; ++y) {
            boxLine<Pixel, Channels>(bits + y * stride, w, 1, radius, scratch);
        }
        for (int x = 0; x < w; ++x) {
            boxLine<Pixel, Channels>(bits + x, h, stride, radius, scratch);
        }
    }
}

}  // namespace

void blurImage(QImage& image, double sigma) {
    if (image.isNull() || sigma <= 0.0) {
        return;
    }
    if (image.format() == QImage::Format_Alpha8) {
        blurPlanes<quint8, 1>(image, sigma);
        return;
    }
    // Premultiplied colour keeps transparent pixels from tinting their neighbours. The caller's
    // image is left in this format.
    if (image.format() != QImage::Format_ARGB32_Premultiplied) {
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    blurPlanes<quint32, 4>(image, sigma);
}
