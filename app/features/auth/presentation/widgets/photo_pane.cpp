/*
 * Builds a picture from gradients, rings, a dot grid and a linked network, lays a veil over it and
 * keeps the result as one image in device pixels. Painting only copies the exposed rectangles out
 * of that image. It is rendered again when it is null, or when the theme or the pixel ratio
 * differs from the one it was made with. A resize or a palette change just empties it and leaves
 * the work to the next paint event.
 */
#include "features/auth/presentation/widgets/photo_pane.h"

#include "shared/components/banded_paint.h"
#include "shared/components/theme_colors.h"

#include "core/theme/brand_art.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

QColor veilAt(int alpha) {
    QColor c = BrandArt::light().veil;
    c.setAlpha(alpha);
    return c;
}

QColor tone(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// The network's nodes, as shares of the width and height; most sit right of the middle, where the
// veil has thinned.
constexpr std::array<QPointF, 16> kNodes{{
    {0.56, 0.20},
    {0.71, 0.12},
    {0.86, 0.24},
    {0.64, 0.36},
    {0.79, 0.42},
    {0.94, 0.50},
    {0.58, 0.56},
    {0.73, 0.64},
    {0.88, 0.72},
    {0.66, 0.83},
    {0.50, 0.70},
    {0.96, 0.88},
    {0.82, 0.92},
    {0.47, 0.42},
    {0.40, 0.18},
    {0.36, 0.90},
}};
// Nodes drawn in orange.
constexpr std::array<int, 3> kWarmNodes{2, 7, 13};

}  // namespace

PhotoPane::PhotoPane(Veil veil, QWidget* parent) : QWidget(parent), veil_(veil) {
    setObjectName(veil == Veil::sideways ? QStringLiteral("photoPane")
                                         : QStringLiteral("photoBand"));
    // This attribute promises Qt that the paint event covers the whole widget, so nothing is
    // cleared beforehand. The band fades to transparent at the bottom and cannot make that
    // promise.
    if (veil == Veil::sideways) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
}

QRect PhotoPane::opaqueRect() const {
    if (veil_ == Veil::sideways) {
        return rect();
    }
    // The cast rounds down, so the rectangle stays clear of the fading rows: a height of 125 gives
    // 87, not 87.5.
    return QRect(0, 0, width(), static_cast<int>(height() * kBandOpaqueShare));
}

QImage PhotoPane::illustration(QSize size, qreal devicePixelRatio) {
    // Allocated in device pixels, then tagged with the ratio so that everything below is drawn in
    // logical coordinates: 400 by 300 at ratio 2 gives 800 by 600 pixels.
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    const double w = size.width();
    const double h = size.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient base(QPointF(0, 0), QPointF(w, h));
    base.setColorAt(0.0, BrandArt::light().illustrationFrom);
    base.setColorAt(0.45, ThemeColors::island().primary);
    base.setColorAt(1.0, BrandArt::light().illustrationTo);
    p.fillRect(QRectF(0, 0, w, h), base);

    const double span = std::max(w, h);
    QRadialGradient warm(QPointF(0.9 * w, 0.82 * h), 0.62 * span);
    warm.setColorAt(0.0, tone(ThemeColors::island().secondary, 130));
    warm.setColorAt(0.4, tone(ThemeColors::island().secondary, 40));
    warm.setColorAt(1.0, tone(ThemeColors::island().secondary, 0));
    p.fillRect(QRectF(0, 0, w, h), warm);

    QRadialGradient cool(QPointF(0.74 * w, 0.1 * h), 0.5 * span);
    cool.setColorAt(0.0, tone(BrandArt::light().glow, 110));
    cool.setColorAt(1.0, tone(BrandArt::light().glow, 0));
    p.fillRect(QRectF(0, 0, w, h), cool);

    // Signal rings rising from the lower right corner.
    p.setBrush(Qt::NoBrush);
    // Ring radii follow the shorter side, from 0.34 to 0.98 of it, while the alpha falls from 16
    // to 8 as they grow.
    const double unit = std::min(w, h);
    for (int i = 1; i <= 5; ++i) {
        p.setPen(QPen(tone(ThemeColors::island().onBand, 18 - 2 * i), 1.5));
        const double r = unit * (0.18 + 0.16 * i);
        p.drawEllipse(QPointF(w, h), r, r);
    }

    // A fine grid of points, like a board seen from above.
    p.setPen(Qt::NoPen);
    p.setBrush(tone(ThemeColors::island().onBand, 20));
    constexpr double kPitch = 26.0;
    for (double y = kPitch / 2; y < h; y += kPitch) {
        for (double x = kPitch / 2; x < w; x += kPitch) {
            p.drawEllipse(QPointF(x, y), 1.0, 1.0);
        }
    }

    // The network: each node linked to its two nearest neighbours.
    std::array<QPointF, kNodes.size()> at{};
    for (std::size_t i = 0; i < kNodes.size(); ++i) {
        at[i] = QPointF(kNodes[i].x() * w, kNodes[i].y() * h);
    }
    p.setPen(QPen(tone(ThemeColors::island().onBand, 36), 1.2));
    for (std::size_t i = 0; i < at.size(); ++i) {
        // Both indices start at the node itself, which stands for "no neighbour yet"; a second
        // index still equal to i after the scan draws no line.
        std::size_t first = i;
        std::size_t second = i;
        double best = 1e18;
        double next = 1e18;
        for (std::size_t j = 0; j < at.size(); ++j) {
            if (j == i) {
                continue;
            }
            const QPointF d = at[j] - at[i];
            // The squared distance ranks neighbours just as the true one would, without a root. It
            // is measured after scaling to the pane, so the links can change with the pane's
            // proportions.
            const double dist = d.x() * d.x() + d.y() * d.y();
            // A new nearest node pushes the former one down to second place. Distances met in the
            // order 9, 4, 6 end with 4 first and 6 second, because 6 fails this test but still
            // beats 9.
            if (dist < best) {
                next = best;
                second = first;
                best = dist;
                first = j;
            } else if (dist < next) {
                next = dist;
                second = j;
            }
        }
        p.drawLine(at[i], at[first]);
        if (second != i) {
            p.drawLine(at[i], at[second]);
        }
    }
    p.setPen(Qt::NoPen);
    for (std::size_t i = 0; i < at.size(); ++i) {
        const bool warmNode = std::find(kWarmNodes.begin(), kWarmNodes.end(),
                                        static_cast<int>(i)) != kWarmNodes.end();
        const QColor colour = warmNode ? BrandArt::light().spark : ThemeColors::island().onBand;
        const double r = warmNode ? 4.0 : 3.0;
        // The halo reaches 4.5 times the dot's radius, 18 for a warm node and 13.5 for the others,
        // and ends at alpha 0 so that no edge shows.
        QRadialGradient halo(at[i], r * 4.5);
        halo.setColorAt(0.0, tone(colour, 90));
        halo.setColorAt(1.0, tone(colour, 0));
        p.setBrush(halo);
        p.drawEllipse(at[i], r * 4.5, r * 4.5);
        p.setBrush(tone(colour, warmNode ? 235 : 190));
        p.drawEllipse(at[i], r, r);
    }

    QLinearGradient floor(QPointF(0, 0.6 * h), QPointF(0, h));
    floor.setColorAt(0.0, ThemeColors::withAlpha(ThemeColors::island().shadow, 0));
    floor.setColorAt(1.0, ThemeColors::withAlpha(ThemeColors::island().shadow, 60));
    p.fillRect(QRectF(0, 0.6 * h, w, 0.4 * h), floor);
    return image;
}

QImage PhotoPane::render(bool dark) const {
    const qreal ratio = devicePixelRatioF();
    QImage image = illustration(size(), ratio);
    const double w = width();
    const double h = height();
    QPainter p(&image);
    if (veil_ == Veil::sideways) {
        QLinearGradient veil(QPointF(0, 0), QPointF(w, 0));
        // The theme changes only the alpha at the left edge; from 85 % of the width onwards the
        // illustration is unveiled.
        veil.setColorAt(0.0, veilAt(dark ? 190 : 165));
        veil.setColorAt(0.5, veilAt(80));
        veil.setColorAt(0.85, veilAt(0));
        veil.setColorAt(1.0, veilAt(0));
        p.fillRect(QRectF(0, 0, w, h), veil);
        return image;
    }
    // The band fades out over its lower part; its veil, from the top, lies over all of it.
    QLinearGradient fade(QPointF(0, 0), QPointF(0, h));
    fade.setColorAt(0.0, QColor(Qt::black));
    fade.setColorAt(kBandOpaqueShare, QColor(Qt::black));
    fade.setColorAt(1.0, QColor(Qt::transparent));
    // DestinationIn multiplies the picture by the fade's alpha and ignores its colour: black keeps
    // a row, transparent removes it. The normal mode must be back before the veil is filled, or
    // the veil would cut the picture instead of covering it.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.fillRect(QRectF(0, 0, w, h), fade);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QLinearGradient veil(QPointF(0, 0), QPointF(0, h));
    veil.setColorAt(0.0, veilAt(200));
    veil.setColorAt(0.55, veilAt(90));
    veil.setColorAt(1.0, veilAt(0));
    p.fillRect(QRectF(0, 0, w, h), veil);
    return image;
}

void PhotoPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    image_ = QImage();
}

void PhotoPane::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        image_ = QImage();
        update();
    }
}

void PhotoPane::paintEvent(QPaintEvent* event) {
    // A pane without area would give a null image, on which a painter cannot begin.
    if (width() <= 0 || height() <= 0) {
        return;
    }
    const bool dark = ThemeColors::isDark(this);
    if (image_.isNull() || renderedDark_ != dark ||
        image_.devicePixelRatio() != devicePixelRatioF()) {
        image_ = render(dark);
        renderedDark_ = dark;
    }
    QPainter p(this);
    // The source rectangle counts the image's own pixels, so the logical one is multiplied by the
    // ratio: at 1.5, a 40 by 30 rectangle at (10, 20) is read as 60 by 45 at (15, 30).
    for (const QRect& r : event->region()) {
        p.drawImage(
            r, image_,
            QRectF(r.topLeft() * image_.devicePixelRatio(), r.size() * image_.devicePixelRatio()));
    }
}
