/*
 * Checks what an AccessPolicy allows to sessions of different roles and permissions, and to no
 * session at all. The rule functions, the ability table and the routes are small ones of the
 * test's own, and a single table of cases puts the same questions to each policy.
 */
#include "features/auth/domain/access_policy.h"
#include "core/domain/ability_table.h"

#include <gtest/gtest.h>

namespace {

UserSession sessionOf(int id, const char* role, QStringList permissions = {}) {
    UserSession session;
    session.id = id;
    session.role = QString::fromLatin1(role);
    session.token = QStringLiteral("t");
    session.permissions = std::move(permissions);
    return session;
}

bool manageUsers(const AccessPolicy& p) {
    return p.hasRoleCode({u"admin_national", u"admin_regional"});
}

// Arguments given to can() after the rule reach it behind the policy: can(manageAccount, 7) asks
// about account 7. The regional administrator has id 7, so this rule refuses him although
// manageUsers accepts him.
bool manageAccount(const AccessPolicy& p, int accountId) {
    return manageUsers(p) && !p.isSelf(accountId);
}

// undeclared has no row in the table below, so that may() can be checked on a right without a
// permission code: it must refuse.
enum class StructureRight { read, edit, undeclared };
constexpr AbilityTable<StructureRight, 2> kStructureRights{{{
    {StructureRight::read, u"structures.lire"},
    {StructureRight::edit, u"structures.modifier"},
}}};
QStringView permissionOf(StructureRight right) {
    return kStructureRights.code(right);
}

const RouteAccess kRoutes({{QStringLiteral("/utilisateurs"), 60, true},
                           {QStringLiteral("/formations"), 40, false}});

TEST(AccessPolicy, RulesReadTheSessionAndNothingIsAllowedWithoutOne) {
    struct Case {
        const char* name;
        std::optional<UserSession> session;
        bool users;
        bool account7;
        bool structures;
        bool formations;
        bool atLeastChef;
    };
    const Case cases[] = {
        {"national administrator", sessionOf(1, "admin_national", {u"structures.lire"_qs}), true,
         true, true, true, true},
        {"regional administrator on his own account", sessionOf(7, "admin_regional"), true, false,
         false, true, true},
        {"supervisor: high level, but not an administrator", sessionOf(5, "superviseur_zolt"),
         false, false, false, true, true},
        {"technician", sessionOf(3, "agent", {u"structures.lire"_qs}), false, false, true, false,
         false},
        {"signed out", std::nullopt, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AccessPolicy policy(c.session, kRoutes);
        EXPECT_EQ(policy.can(manageUsers), c.users);
        EXPECT_EQ(policy.can(manageAccount, 7), c.account7);
        EXPECT_EQ(policy.hasPermission(QStringLiteral("structures.lire")), c.structures);
        EXPECT_EQ(policy.may(StructureRight::read), c.structures);
        // No case holds structures.modifier, so even the national administrator is refused: the
        // role alone does not give the permission.
        EXPECT_FALSE(policy.may(StructureRight::edit));
        EXPECT_FALSE(policy.may(StructureRight::undeclared));
        EXPECT_EQ(policy.canOpen(QStringLiteral("/formations/3")), c.formations);
        EXPECT_EQ(policy.hasRoleAtLeast(UserRole::chefService), c.atLeastChef);
    }
    EXPECT_FALSE(AccessPolicy(sessionOf(5, "superviseur_zolt"), kRoutes)
                     .canOpen(QStringLiteral("/utilisateurs")));
    // The rule itself returns true, so the refusal can only come from the absent session.
    EXPECT_FALSE(AccessPolicy().can([](const AccessPolicy&) { return true; }))
        << "no rule is asked without a session";
}

}  // namespace
