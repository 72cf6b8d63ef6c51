/*
 * Works out what the user form may offer and how it starts, from an optional account and an
 * optional session. Questions of rights go to AccessPolicy, which receives the session even when
 * there is none.
 */
#include "features/users/presentation/user_form_rules.h"

#include "features/users/domain/user_access.h"

QList<UserRole> UserFormRules::availableRoles(const std::optional<UserSession>& session) {
    if (AccessPolicy(session).can(grantsServiceRolesOnly)) {
        return {UserRole::chefService, UserRole::viewer};
    }
    QList<UserRole> roles;
    for (const UserRole::Value role : UserRole::values()) {
        roles.append(role);
    }
    return roles;
}

bool UserFormRules::isSelf(const std::optional<User>& user,
                           const std::optional<UserSession>& session) {
    return user && session && session->id == user->id;
}

UserFormState UserFormRules::initialState(const std::optional<User>& user,
                                          const std::optional<UserSession>& session) {
    UserFormState state;
    if (user) {
        state.role = user->role();
        state.actif = user->actif;
        state.regionId = user->regionId;
        state.structureId = user->structureId;
    }
    // An edited account that holds no region borrows the session's too, just as a new one does. A
    // region already held is kept.
    if (!state.regionId && session && !AccessPolicy(session).can(assignsAnyRegion)) {
        state.regionId = session->regionId;
    }
    // Comes last so that a region just borrowed from the session is dropped as well: a Super Admin
    // starts with neither.
    if (state.isSuperAdmin()) {
        state.regionId.reset();
        state.structureId.reset();
    }
    return state;
}

QString UserFormRules::structureLabel(const AssignmentStructure& structure) {
    const QString code = structure.code.trimmed();
    const QString libelle = structure.libelle.trimmed();
    if (code.isEmpty()) {
        return libelle;
    }
    if (libelle.isEmpty()) {
        return code;
    }
    return code + QStringLiteral(" — ") + libelle;
}
