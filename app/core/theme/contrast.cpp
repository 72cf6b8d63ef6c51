/*
 * Measures contrast between colours and moves an ink towards black or white until it reads.
 * Channels are made linear and weighted into a luminance, from which ratio() follows; readable()
 * repeats that measurement on trial blends.
 */
#include "core/theme/contrast.h"

#include <algorithm>
#include <cmath>

namespace {

// Undoes the sRGB curve for a channel from 0 to 1; 0.5 becomes about 0.214.
double channel(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

QColor blend(const QColor& a, const QColor& b, double t) {
    QColor c;
    c.setRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
              static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
              static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t), a.alphaF());
    return c;
}

}  // namespace

// The order of the colours does not matter and alpha is ignored, which is why readable() flattens
// a translucent ink first.
double Contrast::ratio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Contrast::over(const QColor& top, const QColor& bottom) {
    // Starts from `bottom`, so that the alpha of `top` is the share of `top` in the mix.
    QColor c = blend(bottom, top, top.alphaF());
    c.setAlpha(255);
    return c;
}

QColor Contrast::readable(const QColor& ink, const QColor& background, double wanted) {
    const QColor opaque = over(ink, background);
    if (ratio(opaque, background) >= wanted) {
        // Returned with its own alpha, whereas an adjusted ink comes back opaque.
        return ink;
    }
    // Towards black on a light background, towards white on a dark one; the least step that
    // reads, found by halving (the far end always reads at the ratios text asks for).
    const QColor end = luminance(background) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    double low = 0.0;
    double high = 1.0;
    // `high` is either 1 or a blend that passed, so it is the end to return. Sixteen halvings
    // narrow the gap to 1/65536, finer than one 8-bit colour step.
    for (int i = 0; i < 16; ++i) {
        const double mid = (low + high) / 2;
        if (ratio(blend(opaque, end, mid), background) >= wanted) {
            high = mid;
        } else {
            low = mid;
        }
    }
    QColor result = blend(opaque, end, high);
    result.setAlpha(255);
    return result;
}
