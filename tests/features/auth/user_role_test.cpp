/*
 * Checks the mapping between server role codes and UserRole in both directions. Several codes may
 * read as one role, but each role writes a single main code, which must read back to the same
 * role.
 */
#include "features/auth/domain/user_role.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

TEST(UserRole, ServerCodesMapToTheirRole) {
    struct Case {
        const char* code;
        UserRole::Value role;
    };
    // Matching is exact: "Admin" with a capital falls back to viewer, as do the empty code and the
    // unknown "technicien". An unrecognised code therefore gives no admin role.
    const Case cases[] = {
        {"admin_national", UserRole::superAdmin},
        {"super_admin", UserRole::superAdmin},
        {"superviseur_zolt", UserRole::superviseurZolt},
        {"admin_regional", UserRole::admin},
        {"admin", UserRole::admin},
        {"chef_service", UserRole::chefService},
        {"agent", UserRole::viewer},
        {"viewer", UserRole::viewer},
        {"Admin", UserRole::viewer},
        {"", UserRole::viewer},
        {"technicien", UserRole::viewer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(UserRole::fromValue(QString::fromUtf8(c.code)), c.role);
    }
}

TEST(UserRole, EachRoleHasItsMainCode) {
    struct Case {
        UserRole::Value role;
        const char* dbCode;
    };
    const Case cases[] = {
        {UserRole::superAdmin, "admin_national"},
        {UserRole::superviseurZolt, "superviseur_zolt"},
        {UserRole::admin, "admin_regional"},
        {UserRole::chefService, "chef_service"},
        {UserRole::viewer, "agent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dbCode);
        EXPECT_EQ(UserRole(c.role).dbCode(), QString::fromUtf8(c.dbCode));
        // The main code leads back to its role.
        EXPECT_EQ(UserRole::fromValue(UserRole(c.role).dbCode()), c.role);
    }
    // The table above has five rows, one for each role. A role added to values() fails here until
    // the test covers it.
    EXPECT_EQ(UserRole::values().size(), 5u);
}

}  // namespace
