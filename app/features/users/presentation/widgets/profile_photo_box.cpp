/*
 * Shows one of three states in a white rounded box: nothing, the photo or a person glyph. The two
 * setters record the state and ask for a repaint, and paintEvent alone turns it into pixels, with
 * sizes that depend on isDesktop().
 */
#include "features/users/presentation/widgets/profile_photo_box.h"

#include "core/theme/app_colors.h"
#include "features/users/presentation/widgets/user_icons.h"
#include "shared/components/photo_painter.h"

#include <QPainter>
#include <QPainterPath>

ProfilePhotoBox::ProfilePhotoBox(QWidget* parent)
    : HeroIconBox(UserIcons::icon(UserGlyph::person, QColor::fromRgba(AppColors::primary)),
                  parent) {
    setObjectName(QStringLiteral("profilePhotoBox"));
}

void ProfilePhotoBox::setLoading() {
    content_ = Content::loading;
    // Lets go of the previous photo, so that its pixels are not held while the next one is
    // awaited.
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
    // The white goes down first in every state, so it also shows through a photo with transparent
    // parts.
    p.fillPath(shape, Qt::white);
    switch (content_) {
        case Content::loading:
            return;
        case Content::photo:
            PhotoPainter::cover(p, shape, photo_);
            return;
        case Content::icon: {
            const int icon = isDesktop() ? 26 : 20;
            // Centred by halves: a 20 pixel glyph in a box 49 wide starts at 14.5.
            UserIcons::paint(p, UserGlyph::person,
                             QRectF((width() - icon) / 2.0, (height() - icon) / 2.0, icon, icon),
                             QColor::fromRgba(AppColors::primary));
            return;
        }
    }
}
