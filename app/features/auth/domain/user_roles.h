#pragma once

#include "core/domain/coded_values.h"
#include "features/auth/domain/user_role.h"

// The server's role codes, each with the role it belongs to, its name and its tone. A role the
// server writes in two ways has two rows; its first row holds its main code (the one a form
// sends) and every row the same name and tone. Any other code is a viewer's.
inline constexpr CodedValues<UserRole::Value, 8> userRoles{
    {{
        {UserRole::superAdmin, u"admin_national", u"Super Admin", u"Super Admin", Tone::danger},
        {UserRole::superAdmin, u"super_admin", u"Super Admin", u"Super Admin", Tone::danger},
        {UserRole::superviseurZolt, u"superviseur_zolt", u"Superviseur ZOLT", u"ZOLT Supervisor",
         Tone::caution},
        {UserRole::admin, u"admin_regional", u"CSI", u"CSI", Tone::accent},
        {UserRole::admin, u"admin", u"CSI", u"CSI", Tone::accent},
        {UserRole::chefService, u"chef_service", u"CSIA", u"CSIA", Tone::info},
        {UserRole::viewer, u"agent", u"Agent", u"Agent", Tone::success},
        {UserRole::viewer, u"viewer", u"Agent", u"Agent", Tone::success},
    }},
    UserRole::viewer};

// The main code of a role, as hasRoleCode compares it.
constexpr QStringView userRoleCode(UserRole::Value role) {
    return userRoles.row(role).wire;
}
