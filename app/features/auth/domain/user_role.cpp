/*
 * Converts between server role codes and roles through the userRoles table.
 */
#include "features/auth/domain/user_role.h"

#include "features/auth/domain/user_roles.h"

UserRole UserRole::fromValue(QStringView code) {
    return userRoles.fromWire(code);
}

QString UserRole::dbCode() const {
    return userRoles.wire(value_);
}
