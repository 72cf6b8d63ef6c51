/*
 * Checks, mostly from tables, how a role's level and the path rules decide whether a path opens,
 * and how that answer feeds the redirect. The shared kAccess holds the application's rules and is
 * only read, while the test of rule order builds its own lists.
 */
#include "features/auth/domain/route_access.h"

#include <gtest/gtest.h>

namespace {

using R = UserRole;

// The application's rules, as its features declare them.
const RouteAccess kAccess({{QStringLiteral("/utilisateurs"), 60, true},
                           {QStringLiteral("/formations"), 40, false},
                           {QStringLiteral("/parametres"), 20, false}});

TEST(RouteAccess, RolesAgainstTheRuledPrefixes) {
    struct Case {
        UserRole role;
        const char* path;
        bool open;
    };
    // A rule gives a path prefix, the lowest level admitted and whether superviseurZolt is shut
    // out whatever its level. So viewer at 20 opens "/parametres" (20) but not "/formations" (40),
    // and a path that no rule covers, such as "/dashboard", is open to it.
    const Case cases[] = {
        {R::superAdmin, "/utilisateurs", true},
        {R::admin, "/utilisateurs/12/modifier", true},
        {R::superviseurZolt, "/utilisateurs", false},  // level 80 but closed to this role
        {R::superviseurZolt, "/utilisateurs/nouveau", false},
        {R::superviseurZolt, "/utilisateurs/3/modifier", false},
        {R::superviseurZolt, "/formations", true},
        {R::chefService, "/formations/nouveau", true},  // 40 is not below 40
        {R::chefService, "/utilisateurs", false},
        {R::viewer, "/formations", false},
        {R::viewer, "/formations/3", false},
        {R::viewer, "/formationsX", true},  // shares letters, not the segment
        {R::viewer, "/parametres", true},
        {R::viewer, "/parametres/offline", true},
        {R::viewer, "/parametres/structures", true},
        {R::viewer, "/dashboard", true},
        {R::viewer, "/Utilisateurs", true},  // exact, case-sensitive
        {UserRole::fromValue(u"inconnu"), "/utilisateurs", false},
    };
    for (const Case& c : cases) {
        // Both traces are needed to identify a failing row, since several paths appear with more
        // than one role.
        SCOPED_TRACE(c.path);
        SCOPED_TRACE(int(c.role.value()));
        EXPECT_EQ(kAccess.hasRouteAccess(c.role, QString::fromLatin1(c.path)), c.open);
    }
}

TEST(RouteAccess, RedirectDecisionsInOrder) {
    struct Case {
        const char* name;
        bool signedIn;
        bool loading;
        const char* path;
        std::optional<UserRole> role;
        std::optional<QString> expected;
    };
    // An expected nullopt means staying on the path. Loading is decided first, so the first row
    // stays put although it is signed out. A refused path leads to "/dashboard", which no rule
    // covers, so the redirect cannot be refused in its turn.
    const Case cases[] = {
        {"loading never redirects", false, true, "/equipements", std::nullopt, std::nullopt},
        {"signed out goes to sign-in", false, false, "/equipements", std::nullopt,
         QStringLiteral("/login")},
        {"signed out may stay on mfa", false, false, "/mfa", std::nullopt, std::nullopt},
        {"signed in leaves sign-in", true, false, "/login", R::viewer,
         QStringLiteral("/dashboard")},
        {"signed in leaves mfa", true, false, "/mfa", R::admin, QStringLiteral("/dashboard")},
        {"refused path", true, false, "/utilisateurs", R::superviseurZolt,
         QStringLiteral("/dashboard")},
        {"no role skips the access test", true, false, "/utilisateurs", std::nullopt, std::nullopt},
        {"allowed path", true, false, "/formations/nouveau", R::chefService, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kAccess.resolveRouteRedirect(c.signedIn, c.loading, QString::fromLatin1(c.path),
                                               c.role),
                  c.expected);
    }
}

TEST(RouteAccess, RoleLevels) {
    EXPECT_EQ(roleLevel(R::superAdmin), 100);
    // Ranks above admin, so a level of 60 alone would let this role into "/utilisateurs"; the
    // rule's flag is what keeps it out.
    EXPECT_EQ(roleLevel(R::superviseurZolt), 80);
    EXPECT_EQ(roleLevel(R::admin), 60);
    EXPECT_EQ(roleLevel(R::chefService), 40);
    EXPECT_EQ(roleLevel(R::viewer), 20);
}

TEST(RouteAccess, TheFirstMatchingRuleDecidesAndNoRuleMeansOpen) {
    // The longer prefix stands first, so chefService at 40 is stopped by its 60 and never gets to
    // the wider rule that asks for 20.
    const RouteAccess nested({{QStringLiteral("/parametres/structures"), 60, false},
                              {QStringLiteral("/parametres"), 20, false}});
    EXPECT_FALSE(nested.hasRouteAccess(R::chefService, QStringLiteral("/parametres/structures")));
    EXPECT_TRUE(nested.hasRouteAccess(R::chefService, QStringLiteral("/parametres/offline")));
    // With the same rules swapped, "/parametres" matches first and its 20 admits chefService, so
    // the 60 is never consulted. A narrower rule has to come before the wider one that contains
    // it.
    const RouteAccess reversed({{QStringLiteral("/parametres"), 20, false},
                                {QStringLiteral("/parametres/structures"), 60, false}});
    EXPECT_TRUE(reversed.hasRouteAccess(R::chefService, QStringLiteral("/parametres/structures")));
    EXPECT_TRUE(RouteAccess().hasRouteAccess(R::viewer, QStringLiteral("/utilisateurs")));
}

}  // namespace
