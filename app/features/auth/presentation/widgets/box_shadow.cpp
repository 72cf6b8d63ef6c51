/*
 * Draws soft shadows by painting the box's shape into an alpha mask, blurring the mask, tinting it
 * and laying the result over the shadows before it. The mask and the tinted image are shared by
 * all shadows of a call.
 */
#include "features/auth/presentation/widgets/box_shadow.h"

#include "shared/components/image_blur.h"

#include <QPainter>
#include <QPainterPath>

QImage BoxShadowRenderer::render(QSize canvas, qreal devicePixelRatio, const QRectF& box,
                                 double radius, std::initializer_list<BoxShadow> shadows) {
    const QSize pixels = canvas * devicePixelRatio;
    QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(devicePixelRatio);
    out.fill(Qt::transparent);
    // An empty canvas has no pixels to paint or blur, so the null image goes back as it is.
    if (pixels.isEmpty()) {
        return out;
    }
    QImage mask(pixels, QImage::Format_Alpha8);
    QImage tinted(pixels, QImage::Format_ARGB32_Premultiplied);
    tinted.setDevicePixelRatio(devicePixelRatio);
    for (const BoxShadow& shadow : shadows) {
        mask.fill(0);
        {
            // The mask has no device pixel ratio of its own, so the painter is scaled by hand. The
            // inner block ends the painter before the blur touches the same pixels.
            QPainter p(&mask);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(devicePixelRatio, devicePixelRatio);
            const QRectF shape =
                box.adjusted(-shadow.spread, -shadow.spread, shadow.spread, shadow.spread)
                    .translated(shadow.offset);
            QPainterPath path;
            // The corners grow or shrink with the spread: radius 24 and spread -2 give 22. A large
            // negative spread stops at square corners.
            const double r = qMax(0.0, radius + shadow.spread);
            path.addRoundedRect(shape, r, r);
            p.fillPath(path, Qt::black);
        }
        blurImage(mask, BoxShadow::sigmaOf(shadow.blur) * devicePixelRatio);
        const QRgb colour = shadow.colour.rgba();
        const uint a = qAlpha(colour);
        for (int y = 0; y < pixels.height(); ++y) {
            const uchar* m = mask.constScanLine(y);
            auto* line = reinterpret_cast<QRgb*>(tinted.scanLine(y));
            for (int x = 0; x < pixels.width(); ++x) {
                // Mask coverage times the shadow's own alpha, rounded to the nearest step: 100 and
                // 50 give 5127 / 255 = 20. Every pixel is written, so tinted needs no clearing
                // between shadows.
                const uint alpha = (m[x] * a + 127) / 255;
                line[x] = qPremultiply(
                    qRgba(qRed(colour), qGreen(colour), qBlue(colour), static_cast<int>(alpha)));
            }
        }
        QPainter p(&out);
        p.drawImage(QPoint(0, 0), tinted);
    }
    return out;
}
