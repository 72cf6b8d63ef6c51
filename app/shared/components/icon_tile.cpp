/*
 * Paints an icon on a tinted rounded square, scaled and shifted inside a widget whose size depends
 * only on side and travel. Scaling and shifting therefore cost a repaint, not a new layout; a new
 * icon or colour also drops the cached pixmap.
 */
#include "shared/components/icon_tile.h"

#include "shared/components/app_icons.h"

#include <QPainter>

IconTile::IconTile(QIcon icon, int side, double radius, int iconSize, QWidget* parent)
    : QWidget(parent), icon_(std::move(icon)), side_(side), radius_(radius), iconSize_(iconSize) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
}

void IconTile::setIcon(const QIcon& icon) {
    icon_ = icon;
    tinted_ = QPixmap();
    update();
}

void IconTile::setColors(const QColor& fill, const QColor& iconColor) {
    if (fill == fill_ && iconColor == iconColour_) {
        return;
    }
    fill_ = fill;
    iconColour_ = iconColor;
    tinted_ = QPixmap();
    update();
}

void IconTile::setScale(double scale) {
    if (scale == scale_) {
        return;
    }
    scale_ = scale;
    update();
}

void IconTile::setShift(double pixels) {
    if (pixels == shift_) {
        return;
    }
    shift_ = pixels;
    update();
}

void IconTile::setTravel(int pixels) {
    travel_ = pixels;
    setFixedSize(sizeHint());
}

// The travel counts twice, above and below: a side of 64 with a travel of 8 gives 64 by 80, and at
// scale 1 a shift from -8 to 8 stays inside the widget.
QSize IconTile::sizeHint() const {
    return QSize(side_, side_ + 2 * travel_);
}

void IconTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(width() / 2.0, travel_ + side_ / 2.0 + shift_);
    p.scale(scale_, scale_);
    const QRectF box(-side_ / 2.0, -side_ / 2.0, side_, side_);
    p.setPen(Qt::NoPen);
    p.setBrush(fill_);
    p.drawRoundedRect(box, radius_, radius_);
    if (icon_.isNull()) {
        return;
    }
    // An enlarged tile needs a finer pixmap: ratio 2 at scale 1.5 asks for 3. A shrunk one keeps
    // ratio 2, so all scales up to 1 ask for the same pixmap.
    const qreal dpr = devicePixelRatioF() * qMax(1.0, scale_);
    if (tinted_.isNull() || !qFuzzyCompare(tinted_.devicePixelRatio(), dpr)) {
        tinted_ = AppIcons::tinted(icon_, iconSize_, iconColour_, dpr);
    }
    p.drawPixmap(QRectF(-iconSize_ / 2.0, -iconSize_ / 2.0, iconSize_, iconSize_), tinted_,
                 QRectF(QPointF(0, 0), QSizeF(tinted_.size())));
}
