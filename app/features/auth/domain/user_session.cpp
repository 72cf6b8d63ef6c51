/*
 * Builds changed copies of a session and answers questions about its validity, name, permissions
 * and role. The role questions compare the stored code with the main code from the userRoles
 * table, so a role's second code does not match.
 */
#include "features/auth/domain/user_session.h"

#include "features/auth/domain/user_roles.h"

UserSession UserSession::copyWith(const Changes& changes) const {
    // Starting from a full copy carries over the fields that Changes does not offer, such as id
    // and the MFA flags.
    UserSession copy = *this;
    if (changes.clearAvatar) {
        copy.avatar.reset();
    } else if (changes.avatar) {
        copy.avatar = changes.avatar;
    }
    copy.email = changes.email.value_or(email);
    // For fields that are themselves optional, an empty change means "keep", so copyWith can
    // replace them but not clear them; only avatar has a clearing flag.
    copy.fonction = changes.fonction ? changes.fonction : fonction;
    copy.matricule = changes.matricule ? changes.matricule : matricule;
    copy.nom = changes.nom.value_or(nom);
    // An empty list that is given does replace the permissions; only an absent one keeps them.
    copy.permissions = changes.permissions.value_or(permissions);
    copy.prenom = changes.prenom.value_or(prenom);
    copy.refreshToken = changes.refreshToken ? changes.refreshToken : refreshToken;
    copy.regionId = changes.regionId ? changes.regionId : regionId;
    copy.role = changes.role.value_or(role);
    copy.roleId = changes.roleId.value_or(roleId);
    copy.structureId = changes.structureId ? changes.structureId : structureId;
    copy.telephone = changes.telephone ? changes.telephone : telephone;
    copy.token = changes.token.value_or(token);
    return copy;
}

bool UserSession::isValid() const {
    return id > 0 && !email.isEmpty() && !token.isEmpty();
}

QString UserSession::fullName() const {
    // Trimming removes the joining space when one name is missing: an empty prenom with nom
    // "Diallo" gives "Diallo".
    return (prenom + QLatin1Char(' ') + nom).trimmed();
}

bool UserSession::hasPermission(const QString& code) const {
    return permissions.contains(code, Qt::CaseSensitive);
}

bool UserSession::isAdminNational() const {
    return role == userRoleCode(UserRole::superAdmin);
}

bool UserSession::isSuperviseurZolt() const {
    return role == userRoleCode(UserRole::superviseurZolt);
}

bool UserSession::isNationalUser() const {
    return isAdminNational() || isSuperviseurZolt();
}

bool UserSession::isTechnicien() const {
    // True for "agent", the first viewer row, but not for "viewer".
    return role == userRoleCode(UserRole::viewer);
}
