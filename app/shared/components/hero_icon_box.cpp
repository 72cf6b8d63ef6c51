/*
 * Paints a white rounded square with a tinted icon centred in it; one desktop flag picks the
 * widget's fixed side, the corner radius and the icon's side together.
 */
#include "shared/components/hero_icon_box.h"

#include "core/theme/app_colors.h"
#include "shared/components/app_icons.h"

#include <QPainter>

HeroIconBox::HeroIconBox(QIcon icon, QWidget* parent) : QWidget(parent), icon_(std::move(icon)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
}

void HeroIconBox::setDesktop(bool desktop) {
    if (desktop == desktop_) {
        return;
    }
    desktop_ = desktop;
    setFixedSize(sizeHint());
    update();
}

QSize HeroIconBox::sizeHint() const {
    const int side = desktop_ ? 56 : 44;
    return {side, side};
}

void HeroIconBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const double radius = desktop_ ? 16 : 12;
    p.drawRoundedRect(rect(), radius, radius);
    const int icon = desktop_ ? 28 : 22;
    const qreal dpr = devicePixelRatioF();
    // The tinted pixmap is kept between paints and made anew when its width in device pixels no
    // longer fits: 28 at a ratio of 1.5 asks for 42, so a size switch and a change of pixel ratio
    // both replace it.
    if (tinted_.isNull() || tinted_.width() != qRound(icon * dpr)) {
        tinted_ = AppIcons::tinted(icon_, icon, QColor::fromRgba(AppColors::primary), dpr);
    }
    p.drawPixmap(QRectF((width() - icon) / 2.0, (height() - icon) / 2.0, icon, icon), tinted_,
                 QRectF(QPointF(0, 0), QSizeF(tinted_.size())));
}
