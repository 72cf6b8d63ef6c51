#include "features/users/presentation/widgets/profile_role_badge.h"

#include "features/users/presentation/user_l10n.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kPadX = 14;
constexpr int kDot = 8;
constexpr int kGap = 8;

}  // namespace

ProfileRoleBadge::ProfileRoleBadge(const QString& roleCode, QWidget* parent)
    : QWidget(parent),
      label_(UserL10n::userRoleLabelForCode(AppLocalizations::current(), roleCode)),
      colour_(colourForCode(roleCode)) {
    setObjectName(QStringLiteral("profileRoleBadge"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(label_);
}

QColor ProfileRoleBadge::colourForCode(const QString& roleCode) {
    if (roleCode == u"admin_national" || roleCode == u"superviseur_zolt" ||
        roleCode == u"super_admin") {
        return QColor::fromRgba(0xFFE91E63);
    }
    if (roleCode == u"admin_regional" || roleCode == u"admin") {
        return QColor::fromRgba(0xFF9C27B0);
    }
    if (roleCode == u"chef_service") {
        return QColor::fromRgba(0xFF2196F3);
    }
    return QColor::fromRgba(0xFF1E8E5A);
}

QFont ProfileRoleBadge::labelFont() const {
    QFont font = this->font();
    font.setPixelSize(12);
    font.setWeight(QFont::DemiBold);
    return font;
}

QSize ProfileRoleBadge::sizeHint() const {
    const QFontMetrics metrics(labelFont());
    return {kPadX * 2 + kDot + kGap + metrics.horizontalAdvance(label_), metrics.height() + 12};
}

void ProfileRoleBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = colour_;
    fill.setAlpha(0x1F);
    QColor border = colour_;
    border.setAlpha(0x4D);
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(colour_);
    p.drawEllipse(QRectF(kPadX, (height() - kDot) / 2.0, kDot, kDot));
    p.setFont(labelFont());
    p.setPen(colour_);
    p.drawText(QRectF(kPadX + kDot + kGap, 0, width() - kPadX * 2 - kDot - kGap, height()),
               Qt::AlignVCenter | Qt::AlignLeft, label_);
}
