#include "features/users/presentation/widgets/user_role_badge.h"

#include "features/users/presentation/user_l10n.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kPadX = 8;
constexpr int kDot = 6;
constexpr int kGap = 6;

}  // namespace

UserRoleBadge::UserRoleBadge(UserRole role, std::optional<QString> roleCode, QWidget* parent)
    : QWidget(parent), colour_(colourOf(role)) {
    const AppLocalizations& l10n = AppLocalizations::current();
    label_ = roleCode ? UserL10n::userRoleLabelForCode(l10n, *roleCode)
                      : UserL10n::userRoleLabel(l10n, role);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(label_);
}

QColor UserRoleBadge::colourOf(UserRole role) {
    switch (role.value()) {
        case UserRole::superAdmin:
            return QColor::fromRgba(0xFFE91E63);
        case UserRole::superviseurZolt:
            return QColor::fromRgba(0xFFF77F00);
        case UserRole::admin:
            return QColor::fromRgba(0xFF9C27B0);
        case UserRole::chefService:
            return QColor::fromRgba(0xFF2196F3);
        case UserRole::viewer:
            return QColor::fromRgba(0xFF1E8E5A);
    }
    return QColor::fromRgba(0xFF1E8E5A);
}

QFont UserRoleBadge::labelFont() const {
    QFont font = this->font();
    font.setPixelSize(10);
    font.setWeight(QFont::DemiBold);
    return font;
}

QSize UserRoleBadge::sizeHint() const {
    const QFontMetrics metrics(labelFont());
    return {kPadX * 2 + kDot + kGap + metrics.horizontalAdvance(label_), metrics.height() + 6};
}

void UserRoleBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    QColor fill = colour_;
    fill.setAlpha(25);
    QColor border = colour_;
    border.setAlpha(60);
    painter.setPen(QPen(border, 0.5));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 4, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    painter.drawEllipse(QRectF(kPadX, (height() - kDot) / 2.0, kDot, kDot));
    painter.setFont(labelFont());
    painter.setPen(colour_);
    painter.drawText(QRectF(kPadX + kDot + kGap, 0, width() - kPadX * 2 - kDot - kGap, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, label_);
}
