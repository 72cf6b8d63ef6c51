/*
 * Paints the user's avatar, name, role and a drop-down arrow as a single button. setUser() and
 * setAvatar() only store values and request a repaint; paintEvent() works out the whole layout
 * from the current width. sizeHint() adds up the same parts, so a change to the spacing in one has
 * to be matched in the other.
 */
#include "shared/shell/profile_badge.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_text_styles.h"
#include "l10n/app_localizations.h"
#include "shared/components/hover_press_tracker.h"
#include "shared/components/photo_painter.h"
#include "shared/components/theme_colors.h"
#include "shared/shell/shell_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kAvatar = 36;

}  // namespace

ProfileBadge::ProfileBadge(QWidget* parent)
    : QAbstractButton(parent), tracker_(new HoverPressTracker(this)) {
    setObjectName(QStringLiteral("profileBadge"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(48);
}

QString ProfileBadge::shownName() const {
    return name_.isEmpty() ? AppLocalizations::current().twin(u"Utilisateur", u"User") : name_;
}

void ProfileBadge::setUser(const QString& name, const QString& role) {
    name_ = name;
    role_ = role;
    setAccessibleName(shownName());
    // The size hint depends on both texts, so the surrounding layout must ask for it again.
    // setAvatar() needs no such call, because the avatar's circle has a fixed size.
    updateGeometry();
    update();
}

void ProfileBadge::setAvatar(const QPixmap& avatar) {
    avatar_ = avatar;
    update();
}

QSize ProfileBadge::sizeHint() const {
    QFont nameFont = AppTextStyles::labelLarge.font();
    QFont roleFont = AppTextStyles::labelSmall.font();
    const int text = qMax(QFontMetrics(nameFont).horizontalAdvance(shownName()),
                          QFontMetrics(roleFont).horizontalAdvance(role_));
    // The fixed parts add up to 88: a text 100 wide gives 188, and the cap of 180 limits the hint
    // to 268. Longer texts are elided when painted.
    return {8 + kAvatar + 10 + qMin(text, 180) + 6 + 20 + 8, 48};
}

void ProfileBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const ColorScheme& scheme = ThemeColors::of(this);
    // The half-pixel inset centres the 1-pixel outline on whole pixels and keeps it inside the
    // widget.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool hot = tracker_->isHovered();
    PillPainter::fill(p, area, 24,
                      hot ? ThemeColors::withAlpha(scheme.onSurface, 10) : QColor(Qt::transparent),
                      QPen(ThemeColors::withAlpha(scheme.outlineVariant, hot ? 255 : 160), 1));

    const QRectF circle(6, (height() - kAvatar) / 2.0, kAvatar, kAvatar);
    QPainterPath round;
    round.addEllipse(circle);
    if (!avatar_.isNull()) {
        PhotoPainter::cover(p, round, avatar_);
    } else {
        // The fallback: a white person on a round green gradient.
        QLinearGradient fill(circle.topLeft(), circle.bottomRight());
        fill.setColorAt(0, QColor(0x1E, 0x8E, 0x5A));
        fill.setColorAt(1, AppColors::color(AppColors::primary));
        p.fillPath(round, fill);
        ShellIcons::paint(p, ShellGlyph::person, circle.adjusted(7, 7, -7, -7), Qt::white);
    }

    // The circle spans x = 6 to 42, so the text starts at 52. At a width of 188 it may run to 158,
    // which leaves 106 pixels.
    const qreal textLeft = circle.right() + 10;
    const qreal textRight = width() - 30;
    QFont nameFont = AppTextStyles::labelLarge.font();
    nameFont.setWeight(QFont::DemiBold);
    p.setFont(nameFont);
    p.setPen(scheme.onSurface);
    const bool hasRole = !role_.isEmpty();
    // Without a role the name box takes the full height, which centres the name; with one, the
    // name occupies y = 6 to 26 and the role 25 to 41.
    const QRectF nameBox(textLeft, hasRole ? 6 : 0, textRight - textLeft, hasRole ? 20 : height());
    p.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(shownName(), Qt::ElideRight, int(nameBox.width())));
    if (hasRole) {
        p.setFont(AppTextStyles::labelSmall.font());
        p.setPen(scheme.onSurfaceVariant);
        const QRectF roleBox(textLeft, 25, textRight - textLeft, 16);
        p.drawText(roleBox, Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(role_, Qt::ElideRight, int(roleBox.width())));
    }
    // Placed 28 from the right edge and 20 wide, the arrow leaves a margin of 8 and starts 2
    // pixels after the text's limit.
    ShellIcons::paint(p, ShellGlyph::expandMore, QRectF(width() - 28, height() / 2.0 - 10, 20, 20),
                      scheme.onSurfaceVariant);
}
