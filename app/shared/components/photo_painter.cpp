/*
 * Fits a photo to a shape by the larger of the two side ratios, then clips the overhang.
 */
#include "shared/components/photo_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

void PhotoPainter::cover(QPainter& painter, const QPainterPath& shape, const QPixmap& photo) {
    const QRectF box = shape.boundingRect();
    if (photo.isNull() || box.isEmpty()) {
        return;
    }
    const QSizeF source = photo.deviceIndependentSize();
    // A 200 × 100 photo in a 50 × 50 box takes 0.5, not 0.25, and is drawn 100 × 50.
    const qreal scale = std::max(box.width() / source.width(), box.height() / source.height());
    const QSizeF drawn = source * scale;
    const QRectF target(box.center().x() - drawn.width() / 2, box.center().y() - drawn.height() / 2,
                        drawn.width(), drawn.height());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipPath(shape, Qt::IntersectClip);
    // The source rectangle counts the pixmap's real pixels, unlike the target.
    painter.drawPixmap(target, photo, QRectF(QPointF(0, 0), QSizeF(photo.size())));
    painter.restore();
}
