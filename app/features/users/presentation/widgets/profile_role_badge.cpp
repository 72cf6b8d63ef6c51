/*
 * Turns a role code into a finished RoleChip: the code gives the localized label and the colour,
 * kLook gives the measures, and the base class measures and paints.
 */
#include "features/users/presentation/widgets/profile_role_badge.h"

#include "core/theme/tone_colours.h"
#include "features/auth/domain/user_roles.h"
#include "features/users/presentation/user_l10n.h"

namespace {

// With these measures the text starts at 14 + 8 + 8 = 30 pixels. The alphas are out of 255: 0x1F
// is about 12 %, 0x4D about 30 %.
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

// colourForCode has to be static, as it runs here before the base class is built.
ProfileRoleBadge::ProfileRoleBadge(const QString& roleCode, QWidget* parent)
    : RoleChip(UserL10n::userRoleLabelForCode(AppLocalizations::current(), roleCode),
               colourForCode(roleCode), kLook, parent) {
    setObjectName(QStringLiteral("profileRoleBadge"));
    setAccessibleName(label());
}

QColor ProfileRoleBadge::colourForCode(const QString& roleCode) {
    // The profile shows the supervisor in the national administrators' tone.
    const UserRole role = UserRole::fromValue(roleCode);
    const UserRole::Value shown =
        role == UserRole::superviseurZolt ? UserRole::superAdmin : role.value();
    return ToneColours::of(userRoles.tone(shown));
}
