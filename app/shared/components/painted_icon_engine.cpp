/*
 * Turns a painter callback into icon pixels: a pixmap request ends in paint, which resolves the
 * colour and hands it to the callback.
 */
#include "shared/components/painted_icon_engine.h"

#include "shared/components/theme_colors.h"

#include <QPainter>
#include <QPixmap>

QColor PaintedIconEngine::colour() const {
    return role_ ? ThemeColors::of(nullptr).*role_ : colour_;
}

void PaintedIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                              QIcon::State) {
    QColor c = colour();
    if (mode == QIcon::Disabled) {
        // Scales the existing alpha, so a colour at 0.5 drops to 0.19.
        c.setAlphaF(c.alphaF() * 0.38f);
    }
    painter_(*painter, rect, c);
}

QPixmap PaintedIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return scaledPixmap(size, mode, state, 1.0);
}

QPixmap PaintedIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                        qreal scale) {
    // Size 24 at scale 2 allocates 48 pixels a side, still painted in 24-unit coordinates.
    QPixmap pm(size * scale);
    pm.setDevicePixelRatio(scale);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paint(&p, QRect(QPoint(0, 0), size), mode, state);
    return pm;
}
