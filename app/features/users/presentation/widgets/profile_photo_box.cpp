#include "features/users/presentation/widgets/profile_photo_box.h"

#include "core/theme/app_colors.h"
#include "features/users/presentation/widgets/user_icons.h"

#include <QPainter>
#include <QPainterPath>

ProfilePhotoBox::ProfilePhotoBox(QWidget* parent)
    : HeroIconBox(UserIcons::icon(UserGlyph::person, QColor::fromRgba(AppColors::primary)),
                  parent) {
    setObjectName(QStringLiteral("profilePhotoBox"));
}

void ProfilePhotoBox::setLoading() {
    content_ = Content::loading;
    photo_ = QPixmap();
    update();
}

void ProfilePhotoBox::setPhoto(const QPixmap& photo) {
    photo_ = photo;
    content_ = photo.isNull() ? Content::icon : Content::photo;
    update();
}

void ProfilePhotoBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double radius = isDesktop() ? 16 : 12;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    p.fillPath(shape, Qt::white);
    switch (content_) {
        case Content::loading:
            return;
        case Content::photo: {
            p.setClipPath(shape);
            // Cover the square, cropping the longer side.
            const QSizeF source = QSizeF(photo_.size()) / photo_.devicePixelRatio();
            const double scale = qMax(width() / source.width(), height() / source.height());
            const QSizeF drawn = source * scale;
            const QRectF target((width() - drawn.width()) / 2.0, (height() - drawn.height()) / 2.0,
                                drawn.width(), drawn.height());
            p.drawPixmap(target, photo_, QRectF(QPointF(0, 0), QSizeF(photo_.size())));
            return;
        }
        case Content::icon: {
            const int icon = isDesktop() ? 26 : 20;
            UserIcons::paint(p, UserGlyph::person,
                             QRectF((width() - icon) / 2.0, (height() - icon) / 2.0, icon, icon),
                             QColor::fromRgba(AppColors::primary));
            return;
        }
    }
}
