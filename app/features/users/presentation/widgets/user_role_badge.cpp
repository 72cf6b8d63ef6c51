/*
 * Fills in a role chip with the label, colour and measurements for a role. Text and colour come
 * from different inputs: a role code, when given, decides the name, while the colour follows the
 * role itself. Two badges with different codes but the same role therefore share a colour.
 */
#include "features/users/presentation/widgets/user_role_badge.h"

#include "core/theme/tone_colours.h"
#include "features/auth/domain/user_roles.h"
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
    // Reads the label back from the base class, which has been constructed by now, so the tooltip
    // matches the chip's text.
    setToolTip(label());
}

QColor UserRoleBadge::colourOf(UserRole role) {
    return ToneColours::of(userRoles.tone(role.value()));
}
