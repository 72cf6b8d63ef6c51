/*
 * Checks the rules that decide what the shell's navigation shows, mostly against the registry that
 * the application's own modules build. The registry turns a localization into lists of entries, a
 * session and the route access rules filter them, and the resulting labels or routes are compared
 * with literal lists. The same registry also answers for page titles and back targets, while
 * highlighting, the bell's text, avatar addresses and icon glyphs are tested as plain functions of
 * their arguments. Most tests walk a table of cases and name the current one with SCOPED_TRACE, so
 * a failure tells which row broke.
 */
#include "shared/shell/shell_navigation.h"
#include "app/app_modules.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_fr.h"
#include "shared/navigation/module_registry.h"
#include "shared/navigation/settings_entry.h"
#include "shared/shell/avatar_loader.h"
#include "shared/shell/notification_badge.h"
#include "shared/shell/shell_icons.h"
#include "support/qt_printers.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// What the application's modules declare.
const ModuleRegistry& modules() {
    // Built on the first call and kept until the program ends, so the tests share one registry. It
    // is handed out as const, which keeps one test from changing what the next one sees.
    static const std::shared_ptr<ModuleRegistry> registry = buildAppModuleRegistry();
    return *registry;
}

// Role and permissions are the only parts that vary between sessions. The other fields are fixed
// fillers, so a difference between two cases can only come from those two.
UserSession sessionOf(const QString& role, QStringList permissions = {}) {
    UserSession session;
    session.id = 7;
    session.email = QStringLiteral("awa@korvane.example");
    session.role = role;
    session.token = QStringLiteral("t");
    session.permissions = std::move(permissions);
    return session;
}

// Keeps the order of the items, so comparing the result with a list checks the order as well as
// the content. It reads the top level only: nested entries have to be passed in through an item's
// children.
QStringList labelsOf(const std::vector<NavItem>& items) {
    QStringList labels;
    for (const NavItem& item : items) {
        labels << item.label;
    }
    return labels;
}

TEST(ShellNavigation, EntriesFollowTheRoleAndTheStructuresPermission) {
    // The expected labels are in French, so this test relies on French being the current
    // localization when it runs.
    const AppLocalizations& l10n = AppLocalizations::current();
    struct Case {
        const char* role;
        QStringList permissions;
        bool formations;
        bool utilisateurs;
        bool structures;
    };
    // The two admin_national rows differ only by structures.lire, and only Structures changes
    // between them. The agent row shows the reverse: the permission brings Structures even to a
    // role that gets neither Formations nor Utilisateurs.
    const Case cases[] = {
        {"admin_national", {QStringLiteral("structures.lire")}, true, true, true},
        {"admin_national", {}, true, true, false},
        {"superviseur_zolt", {QStringLiteral("structures.lire")}, true, false, true},
        {"chef_service", {}, true, false, false},
        {"agent", {QStringLiteral("structures.lire")}, false, false, true},
    };
    for (const Case& c : cases) {
        const auto session = sessionOf(QString::fromLatin1(c.role), c.permissions);
        // Both menus must obey the same visibility rules, so each case runs on the two lists. The
        // braced list lives as long as the loop, which keeps the reference to its temporary
        // elements valid.
        for (const auto& all : {modules().sidebarItems(l10n), modules().drawerItems(l10n)}) {
            const QStringList labels = labelsOf(visibleNavItems(all, session, modules().access()));
            SCOPED_TRACE(std::string(c.role) + " " + labels.join(u',').toStdString());
            EXPECT_EQ(labels.contains(QStringLiteral("Formations")), c.formations);
            EXPECT_EQ(labels.contains(QStringLiteral("Utilisateurs")), c.utilisateurs);
            EXPECT_EQ(labels.contains(QStringLiteral("Structures")), c.structures);
            EXPECT_TRUE(labels.contains(QStringLiteral("Tableau de bord")));
            EXPECT_TRUE(labels.contains(QStringLiteral("Paramètres")));
        }
    }
    // Without a session nothing is listed, not even Tableau de bord, which each role above can
    // see.
    EXPECT_TRUE(
        visibleNavItems(modules().sidebarItems(l10n), std::nullopt, modules().access()).empty());
}

TEST(ShellNavigation, SettingsEntriesShowToTheRolesTheirRouteAdmitsAndToHoldersOfTheirPermission) {
    // A small set of rules made for this test, so changes to the application's modules cannot move
    // its results. Neither /forum nor /documents/logiciels has a rule here, while
    // /utilisateurs/nouveau comes under the one for /utilisateurs.
    const RouteAccess access(
        {{QStringLiteral("/utilisateurs"), 60, true}, {QStringLiteral("/formations"), 40, false}});
    // An entry made without a permission is decided by its route alone. The title just repeats the
    // route, since the checks read only the route.
    const auto entry = [](SettingsGroup group, int order, const char* route,
                          const char* permission = "") {
        return SettingsEntry{.group = group,
                             .order = order,
                             .title = {QString::fromLatin1(route), {}},
                             .route = QString::fromLatin1(route),
                             .permission = QString::fromLatin1(permission)};
    };
    using G = SettingsGroup;
    // Deliberately out of order: the administration entries come as 20, 10, 20, 30 and must come
    // out as 10, 20, 20, 30. Swapping the two entries of order 20 here would also swap them in the
    // expected lists.
    const std::vector<SettingsEntry> entries{
        entry(G::administration, 20, "/utilisateurs"),
        entry(G::quickNavigation, 10, "/forum"),
        entry(G::administration, 10, "/documents/logiciels", "logiciels.gerer"),
        entry(G::administration, 20, "/formations"),  // same order: kept after /utilisateurs
        entry(G::administration, 30, "/utilisateurs/nouveau", "utilisateurs.creer"),
    };
    // Returns routes in the order they would be displayed, so the comparisons below cover
    // filtering and sorting together.
    const auto routes = [&](G group, const UserSession& user) {
        QStringList shown;
        for (const SettingsEntry& e : visibleSettingsEntries(entries, group, user, access)) {
            shown << e.route;
        }
        return shown;
    };
    struct Case {
        const char* role;
        QStringList permissions;
        QStringList administration;
    };
    // An entry with a permission needs both the route's consent and the permission. The first
    // administrator has both and sees four entries, the second loses the two that ask for a
    // permission. The agent is refused /utilisateurs and /formations by role, yet logiciels.gerer
    // is enough for /documents/logiciels because no rule restricts that route.
    const Case cases[] = {
        {"admin_national",
         {QStringLiteral("logiciels.gerer"), QStringLiteral("utilisateurs.creer")},
         {"/documents/logiciels", "/utilisateurs", "/formations", "/utilisateurs/nouveau"}},
        {"admin_national", {}, {"/utilisateurs", "/formations"}},
        // The supervisor is closed out of the accounts, the permission does not open them.
        {"superviseur_zolt", {QStringLiteral("utilisateurs.creer")}, {"/formations"}},
        {"agent", {QStringLiteral("logiciels.gerer")}, {"/documents/logiciels"}},
        {"agent", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.role) + " " + c.permissions.join(u',').toStdString());
        const UserSession user = sessionOf(QString::fromLatin1(c.role), c.permissions);
        EXPECT_EQ(routes(G::administration, user), c.administration);
        // The same answer for each case: /forum has neither a rule nor a permission, and its group
        // must not pick up administration entries.
        EXPECT_EQ(routes(G::quickNavigation, user), QStringList{"/forum"});
    }
}

TEST(ShellNavigation, TheSidebarAndTheDrawerListTheirEntriesInOrder) {
    const AppLocalizations& l10n = AppLocalizations::current();
    // The lists are taken before any filtering by session, and compared whole. Adding, renaming or
    // moving an entry in a module therefore means updating the literals here.
    EXPECT_EQ(labelsOf(modules().sidebarItems(l10n)),
              QStringList({"Tableau de bord", "Carte",         "Équipements",  "Maintenances",
                           "Tickets",         "Interventions", "Formations",   "Calendrier",
                           "Stock",           "Rapports",      "Export",       "Documents",
                           "Forum",           "Tutoriels",     "Messagerie",   "Notifications",
                           "Archives",        "Structures",    "Utilisateurs", "Paramètres"}));
    // The drawer has its own order and is flat where the sidebar nests: Articles and Logiciels are
    // lines of their own here, but do not appear at the sidebar's top level.
    EXPECT_EQ(labelsOf(modules().drawerItems(l10n)),
              QStringList({"Tableau de bord", "Carte",         "Calendrier",  "Stock",
                           "Articles",        "Export",        "Équipements", "Maintenances",
                           "Tickets",         "Interventions", "Formations",  "Rapports",
                           "Documents",       "Logiciels",     "Forum",       "Tutoriels",
                           "Messagerie",      "Notifications", "Archives",    "Structures",
                           "Utilisateurs",    "Paramètres"}));
    ScopedLocalizations english(AppLocalizationsEn::instance());
    // The list has to be built again, because labels are written from the localization passed in.
    // The reference taken at the top of the test was obtained before English became current.
    const std::vector<NavItem> items = modules().sidebarItems(AppLocalizations::current());
    EXPECT_EQ(items[0].label, QStringLiteral("Dashboard"));
    // Positions count from zero in the sidebar list above: Documents is the twelfth entry, so 11,
    // and Stock the ninth, so 8. An entry inserted before them shifts both indexes.
    EXPECT_EQ(labelsOf(items[11].children), QStringList({"Documents", "Logiciels"}));
    EXPECT_EQ(labelsOf(items[8].children), QStringList({"Warehouses", "Items"}));
}

TEST(ShellNavigation, TheSidebarHighlightsByPlainPrefixAndTheDrawerNeedsASlash) {
    struct Case {
        const char* route;
        const char* location;
        bool sidebar;
        bool drawer;
    };
    // The functions part on two rows. At /forumx the sidebar lights /forum because the text starts
    // with it, while the drawer wants an exact match or a slash next. At /dashboard/x the sidebar
    // stays dark, since it takes /dashboard only when exact, and the drawer lights it. At
    // /stock/articles both /stock and /stock/articles are active, so a parent and its child can be
    // lit together.
    const Case cases[] = {
        {"/dashboard", "/dashboard", true, true},
        {"/dashboard", "/dashboard/x", false, true},
        {"/stock", "/stock/articles", true, true},
        {"/stock/articles", "/stock/articles", true, true},
        {"/documents", "/documents/logiciels", true, true},
        {"/formations", "/formations/12/modifier", true, true},
        {"/forum", "/forumx", true, false},
        {"/parametres", "/parametres/structures", true, true},
        {"/profile", "/dashboard", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.route) + " at " + c.location);
        const QString route = QString::fromLatin1(c.route);
        const QString location = QString::fromLatin1(c.location);
        EXPECT_EQ(isSidebarEntryActive(route, location), c.sidebar);
        EXPECT_EQ(isDrawerEntryActive(route, location), c.drawer);
    }
}

TEST(ShellNavigation, TitleForEachLocation) {
    struct Case {
        const char* location;
        const char* french;
        const char* english;
    };
    // The most specific title wins: /stock/articles gives Articles rather than Stock. A page
    // without a title of its own takes its parent's, as /documents/upload gives Documents. A
    // prefix counts only up to a slash, so /dashboardx matches nothing and gets the application's
    // name, as /password does.
    const Case cases[] = {
        {"/dashboard", "Tableau de bord", "Dashboard"},
        {"/", "Tableau de bord", "Dashboard"},
        {"/carte", "Carte", "Map"},
        {"/stock/articles", "Articles", "Items"},
        {"/stock", "Stock", "Stock"},
        {"/equipements/12", "Équipements", "Equipment"},
        {"/formations/12/modifier", "Formations", "Training"},
        {"/documents/logiciels", "Logiciels", "Logiciels"},
        {"/documents/upload", "Documents", "Documents"},
        {"/parametres/structures", "Structures", "Structures"},
        {"/parametres", "Paramètres", "Settings"},
        {"/utilisateurs/3", "Utilisateurs", "Users"},
        {"/profile", "Profil", "Profile"},
        {"/password", "KORVANE", "KORVANE"},
        {"/dashboardx", "KORVANE", "KORVANE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        const QString location = QString::fromUtf8(c.location);
        // The localization is passed explicitly, so the current one plays no part. The expected
        // titles are decoded as UTF-8 because accented letters such as the É of Équipements take
        // two bytes, which Latin-1 would read as two characters.
        EXPECT_EQ(titleForRoute(modules(), location, AppLocalizationsFr::instance()),
                  QString::fromUtf8(c.french));
        EXPECT_EQ(titleForRoute(modules(), location, AppLocalizationsEn::instance()),
                  QString::fromUtf8(c.english));
    }
}

TEST(ShellNavigation, BackTargetOfEachPage) {
    struct Case {
        const char* pattern;
        const char* location;
        std::optional<QString> target;
    };
    // Depth alone does not decide. /stock/articles and /documents/logiciels have two segments but
    // no back target, while /documents/upload goes back to /documents. From
    // /formations/12/modifier the target is the list, not the page of item 12. With no pattern,
    // the location is still enough to find the target.
    const Case cases[] = {
        {"/equipements/:id", "/equipements/12", QStringLiteral("/equipements")},
        {"/formations/:id/modifier", "/formations/12/modifier", QStringLiteral("/formations")},
        {"/profile/modifier", "/profile/modifier", QStringLiteral("/profile")},
        {"/rapports/generer", "/rapports/generer", QStringLiteral("/rapports")},
        {"/documents/upload", "/documents/upload", QStringLiteral("/documents")},
        {"", "/equipements/3", QStringLiteral("/equipements")},
        {"/dashboard", "/dashboard", std::nullopt},
        {"/profile", "/profile", std::nullopt},
        {"/password", "/password", std::nullopt},
        {"/stock/articles", "/stock/articles", std::nullopt},
        {"/documents/logiciels", "/documents/logiciels", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(backTargetFor(modules(), QString::fromLatin1(c.pattern),
                                QString::fromLatin1(c.location)),
                  c.target);
    }
}

TEST(ShellNavigation, TheBellBubbleShowsTheCountUpTo99) {
    // Zero gives no text. This comparison treats a null and an empty QString as equal, so it does
    // not tell them apart.
    EXPECT_EQ(NotificationBadge::bubbleText(0), QString());
    EXPECT_EQ(NotificationBadge::bubbleText(7), QStringLiteral("7"));
    // The last count shown as it is: 99 stays 99, and from 100 on the text is 99+ whatever the
    // size.
    EXPECT_EQ(NotificationBadge::bubbleText(99), QStringLiteral("99"));
    EXPECT_EQ(NotificationBadge::bubbleText(100), QStringLiteral("99+"));
    EXPECT_EQ(NotificationBadge::bubbleText(2500), QStringLiteral("99+"));
}

TEST(ShellNavigation, AvatarsComeFromTheApiHostOrOverHttpsWithoutTheToken) {
    using K = AvatarSource::Kind;
    const QUrl api(QStringLiteral("https://api.korvane.example"));
    struct Case {
        const char* value;
        K kind;
        const char* target;
    };
    const Case cases[] = {
        {"", K::none, ""},
        {"   ", K::none, ""},
        {"/storage/avatars/7.png", K::api, "/storage/avatars/7.png"},
        {"storage/avatars/7.png", K::api, "/storage/avatars/7.png"},
        {"https://api.korvane.example/storage/a.png", K::api, "/storage/a.png"},
        {"https://cdn.example.org/a.png", K::web, "https://cdn.example.org/a.png"},
        {"http://cdn.example.org/a.png", K::none, ""},
        {"http://api.korvane.example/storage/a.png", K::none, ""},
        {"https://", K::none, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const AvatarSource source = AvatarSource::of(QString::fromLatin1(c.value), api);
        EXPECT_EQ(source.kind, c.kind);
        EXPECT_EQ(source.target, QString::fromLatin1(c.target));
    }
}

// A wrong code point draws an empty box (or another glyph) in the sidebar or the settings page.
TEST(ShellNavigation, EveryGlyphIsADistinctCharacterOfTheBundledFace) {
    QSet<QChar> seen;
    // The loop relies on the glyph values running without gaps from 0 to kLastShellGlyph, which is
    // included. A glyph added beyond that constant would go unchecked until the constant moves
    // with it.
    for (int g = 0; g <= int(kLastShellGlyph); ++g) {
        EXPECT_TRUE(ShellIcons::hasGlyph(ShellGlyph(g))) << g;
        const QChar c = ShellIcons::character(ShellGlyph(g));
        // If two glyphs share a character, the later one fails here and prints its number. The
        // loop goes on after a failure, so one run reports each bad glyph.
        EXPECT_FALSE(seen.contains(c)) << g;
        seen.insert(c);
    }
}

}  // namespace
