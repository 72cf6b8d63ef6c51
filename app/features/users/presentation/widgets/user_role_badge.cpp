#include "features/users/presentation/widgets/user_role_badge.h"

#include "features/users/presentation/user_l10n.h"

namespace {

constexpr RoleChip::Look kLook{.padX = 8,
                               .dot = 6,
                               .gap = 6,
                               .padY = 6,
                               .fontPixels = 10,
                               .fillAlpha = 25,
                               .borderAlpha = 60,
                               .border = 0.5,
                               .radius = 4};

// The name of the role code when there is one, else of the role.
QString labelOf(UserRole role, const std::optional<QString>& roleCode) {
    const AppLocalizations& l10n = AppLocalizations::current();
    return roleCode ? UserL10n::userRoleLabelForCode(l10n, *roleCode)
                    : UserL10n::userRoleLabel(l10n, role);
}

}  // namespace

UserRoleBadge::UserRoleBadge(UserRole role, std::optional<QString> roleCode, QWidget* parent)
    : RoleChip(labelOf(role, roleCode), colourOf(role), kLook, parent) {
    setToolTip(label());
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
