/*
 * Paints a rounded square with a tinted placeholder glyph until a photo is set. load() starts a
 * detached coroutine that awaits the fetch and hands a non-null pixmap to setPhoto, which stores
 * it and asks for a repaint.
 */
#include "shared/components/detail_photo.h"

#include "shared/components/app_icons.h"
#include "shared/components/photo_painter.h"
#include "shared/components/theme_colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace {

constexpr qreal kDetailPhotoRadius = 16;

// Parameters are taken by value: the coroutine's frame keeps them over the wait, when the caller's
// are gone. The QPointer turns null if the widget dies meanwhile.
QCoro::Task<void> fetchDetailPhoto(QPointer<DetailPhoto> target, DetailPhoto::Fetch fetch,
                                   QString key) {
    const QPixmap pixmap = co_await fetch(std::move(key));
    if (target && !pixmap.isNull()) {
        target->setPhoto(pixmap);
    }
}

}  // namespace

DetailPhoto::DetailPhoto(int side, QIcon placeholder, QWidget* parent)
    : QWidget(parent), placeholder_(std::move(placeholder)) {
    setObjectName(QStringLiteral("detailPhoto"));
    setFixedSize(side, side);
}

void DetailPhoto::load(Fetch fetch, const QString& key) {
    if (!fetch || key.trimmed().isEmpty()) {
        return;
    }
    fetchDetailPhoto(QPointer<DetailPhoto>(this), std::move(fetch), key.trimmed());
}

void DetailPhoto::setPhoto(const QPixmap& photo) {
    photo_ = photo;
    update();
}

void DetailPhoto::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kDetailPhotoRadius, kDetailPhotoRadius);
    if (!photo_.isNull()) {
        PhotoPainter::cover(painter, shape, photo_);
        return;
    }
    const QColor accent = ThemeColors::of(this).primary;
    painter.fillPath(shape, ThemeColors::withAlpha(accent, 28));
    // For a side of 100 the glyph is 43 wide and starts at (100 - 43) / 2 = 28.5 on both axes.
    const qreal glyph = width() * 0.43;
    const QRectF box((width() - glyph) / 2, (height() - glyph) / 2, glyph, glyph);
    AppIcons::paintTinted(painter, placeholder_, box, ThemeColors::withAlpha(accent, 170));
}
