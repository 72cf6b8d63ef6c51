#include "features/users/presentation/widgets/profile_role_badge.h"

#include "features/users/presentation/user_l10n.h"

namespace {

constexpr RoleChip::Look kLook{.padX = 14,
                               .dot = 8,
                               .gap = 8,
                               .padY = 12,
                               .fontPixels = 12,
                               .fillAlpha = 0x1F,
                               .borderAlpha = 0x4D,
                               .border = 1,
                               .radius = 0};

}  // namespace

ProfileRoleBadge::ProfileRoleBadge(const QString& roleCode, QWidget* parent)
    : RoleChip(UserL10n::userRoleLabelForCode(AppLocalizations::current(), roleCode),
               colourForCode(roleCode), kLook, parent) {
    setObjectName(QStringLiteral("profileRoleBadge"));
    setAccessibleName(label());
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
