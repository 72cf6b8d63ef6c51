/*
 * Checks the application's route table against the modules that declare it: names, shell
 * placement, transitions, navigation and settings entries, path helpers and access rules. The
 * table tests build a fresh RouteTable from one shared registry and a new ProviderContainer, then
 * match locations against it without a Router. The tests about on-demand screens and placeholders
 * drive a Router instead, two of them with a small registry of their own, and let the event loop
 * run until the deferred content is there.
 */
#include "app/app_routes.h"
#include "app/app_modules.h"
#include "app/pending_paths.h"
#include "core/providers/provider_container.h"
#include "core/router/router.h"
#include "features/dashboard/dashboard_paths.h"
#include "features/equipments/equipment_paths.h"
#include "features/interventions/intervention_paths.h"
#include "features/maintenances/maintenance_paths.h"
#include "features/offline/offline_paths.h"
#include "features/services/service_paths.h"
#include "features/software/software_paths.h"
#include "features/stock/stock_paths.h"
#include "features/structures/structure_paths.h"
#include "features/suppliers/supplier_paths.h"
#include "features/tickets/ticket_paths.h"
#include "features/users/user_paths.h"
#include "l10n/app_localizations.h"
#include "shared/components/busy_indicator.h"
#include "shared/components/deferred_page.h"
#include "shared/navigation/app_paths.h"
#include "shared/navigation/module_registry.h"

#include <QApplication>
#include <QLabel>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_fr.h"

#include <gtest/gtest.h>

namespace {

// Built once, on the first call, and kept for the rest of the test program. It is handed out as
// const because several tests read the same object, and a change made by one would show in the
// others.
std::shared_ptr<const ModuleRegistry> appRegistry() {
    static const std::shared_ptr<const ModuleRegistry> registry = buildAppModuleRegistry();
    return registry;
}

// A concrete location of a route pattern: ":id" becomes 7.
QString locationOf(const QString& pattern) {
    // replace() edits the string it is called on, hence the copy of the const pattern. Each ":id"
    // in it is replaced: "/equipements/:id/modifier" gives "/equipements/7/modifier".
    QString location = pattern;
    return location.replace(QStringLiteral(":id"), QStringLiteral("7"));
}

// A location and what matching it must give. Both strings are read with QString::fromLatin1, so
// they should stay plain ASCII.
struct Row {
    const char* location;
    const char* name;  // of the leaf route
    // Compared with the match's inShell().
    bool shell;
    TransitionType transition;
};

constexpr TransitionType F = TransitionType::fade;
constexpr TransitionType S = TransitionType::slide;

// The table has to hold as many rows as the registry has routes, so adding or removing a route
// means editing it too. The numbers in the locations are sample ids. Rows such as
// "/tickets/nouveau" beside "/tickets/3" also check that a fixed word is not taken for an id. The
// shell flag has to be set for each row: "/documents/logiciels" is inside the shell, while
// "/documents/logiciels/nouveau" is outside it.
const Row kRows[] = {
    {"/login", "login", false, F},
    {"/mfa", "mfa", false, F},
    {"/dashboard", "dashboard", true, F},
    {"/profile", "profile", true, F},
    {"/profile/modifier", "profile-modifier", true, S},
    {"/password", "password", true, F},
    {"/equipements", "equipements", true, S},
    {"/equipements/nouveau", "equipement-nouveau", true, S},
    {"/equipements/12", "equipement-detail", true, S},
    {"/equipements/12/modifier", "equipement-modifier", true, S},
    {"/maintenances", "maintenances", true, S},
    {"/maintenances/nouveau", "maintenance-nouveau", true, S},
    {"/maintenances/3", "maintenance-detail", true, S},
    {"/maintenances/3/modifier", "maintenance-modifier", true, S},
    {"/tickets", "tickets", true, S},
    {"/tickets/nouveau", "ticket-nouveau", true, S},
    {"/tickets/3", "ticket-detail", true, S},
    {"/tickets/3/modifier", "ticket-modifier", true, S},
    {"/interventions", "interventions", true, S},
    {"/interventions/nouveau", "intervention-nouveau", true, S},
    {"/interventions/3", "intervention-detail", true, S},
    {"/interventions/3/modifier", "intervention-modifier", true, S},
    {"/formations", "formations", true, S},
    {"/formations/nouveau", "formation-nouveau", true, S},
    {"/formations/3", "formation-detail", true, S},
    {"/formations/3/modifier", "formation-modifier", true, S},
    {"/rapports", "rapports", true, S},
    {"/rapports/generer", "rapport-generer", true, S},
    {"/documents", "documents", true, S},
    {"/documents/logiciels", "logiciels", true, S},
    {"/documents/upload", "document-upload", true, S},
    {"/forum", "forum", true, S},
    {"/forum/nouveau", "forum-nouveau", true, S},
    {"/forum/3", "forum-detail", true, S},
    {"/forum/3/modifier", "forum-modifier", true, S},
    {"/tutoriels", "tutoriels", true, S},
    {"/tutoriels/nouveau", "tutoriel-nouveau", true, S},
    {"/tutoriels/3", "tutoriel-detail", true, S},
    {"/tutoriels/3/modifier", "tutoriel-modifier", true, S},
    {"/utilisateurs", "utilisateurs", true, S},
    {"/utilisateurs/nouveau", "utilisateur-nouveau", true, S},
    {"/utilisateurs/3", "utilisateur-detail", true, S},
    {"/utilisateurs/3/modifier", "utilisateur-modifier", true, S},
    {"/archives", "archives", true, S},
    {"/carte", "carte", true, S},
    {"/calendrier", "calendrier", true, S},
    {"/stock", "stock", true, S},
    {"/stock/articles", "stock-articles", true, S},
    {"/stock/articles/nouveau", "stock-article-nouveau", true, S},
    {"/stock/articles/4", "stock-article-detail", true, S},
    {"/stock/articles/4/modifier", "stock-article-modifier", true, S},
    {"/stock/articles/4/mouvement", "stock-mouvement-nouveau", true, S},
    {"/stock/magasins/nouveau", "stock-magasin-nouveau", true, S},
    {"/stock/magasins/3/modifier", "stock-magasin-modifier", true, S},
    {"/export", "export", true, S},
    {"/messagerie", "messagerie", true, S},
    {"/notifications", "notifications", true, S},
    {"/parametres", "parametres", true, S},
    {"/parametres/offline", "parametres-offline", false, S},
    {"/parametres/services", "parametres-services", false, S},
    {"/parametres/fournisseurs", "parametres-fournisseurs", false, S},
    {"/parametres/structures", "parametres-structures", false, S},
    {"/documents/logiciels/nouveau", "logiciel-nouveau", false, S},
};

TEST(AppRoutes, EveryLocationResolvesToItsScreenWithItsPlaceAndTransition) {
    // Declared before the table, so that it is destroyed after it.
    ProviderContainer container;
    const RouteTable table = buildAppRoutes(appRegistry(), container);
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.location);
        const auto match = table.match(QString::fromLatin1(row.location));
        // The match is dereferenced below, so a location that leads nowhere ends the test here;
        // the trace above names the row it stopped at.
        ASSERT_TRUE(match.has_value());
        EXPECT_EQ(match->leaf().route->name, QString::fromLatin1(row.name));
        EXPECT_EQ(match->inShell(), row.shell);
        EXPECT_EQ(match->leaf().route->transition, row.transition);
        // The same name is also looked up in the registry, which holds the declared screen title:
        // a route may match and still have been declared without one.
        const auto declared = appRegistry()->routeNamed(QString::fromLatin1(row.name));
        ASSERT_TRUE(declared.has_value());
        EXPECT_FALSE(declared->declaration->screen.isEmpty());
    }
    // The loop finds rows without a route, and this count finds the opposite case, a route
    // declared without a row.
    EXPECT_EQ(appRegistry()->allRoutes().size(), std::size(kRows)) << "a route without a row";
    // Neither an unknown child of a known location nor a longer word that starts like one may
    // match: "/formationsX" shares its beginning with "/formations" but is another segment.
    EXPECT_FALSE(table.match(QStringLiteral("/parametres/inconnu")).has_value());
    EXPECT_FALSE(table.match(QStringLiteral("/formationsX")).has_value());
}

// Works in the other direction from the row table: it starts from what the registry declares, so a
// new route is covered here without an edit.
TEST(AppRoutes, EveryDeclaredRouteAndEveryNavigationEntryLeadsWhereItSays) {
    ProviderContainer container;
    const RouteTable table = buildAppRoutes(appRegistry(), container);
    QStringList names;
    for (const ModuleRegistry::RouteEntry& route : appRegistry()->allRoutes()) {
        SCOPED_TRACE(route.path.toStdString());
        // Routes are looked up by name, so a name used twice would make that lookup ambiguous.
        EXPECT_FALSE(names.contains(route.name)) << "two routes named " << route.name.toStdString();
        names << route.name;
        // The name must come back unchanged. A route hidden behind another pattern that accepts
        // the same location, such as ":id" taking "nouveau", would match under the wrong name.
        const auto match = table.match(locationOf(route.path));
        ASSERT_TRUE(match.has_value());
        EXPECT_EQ(match->leaf().route->name, route.name);
        EXPECT_EQ(match->inShell(), route.group == RouteGroup::shell);
    }
    // Labels are built for a given language, so the entries are asked for once in French and once
    // in English.
    const AppLocalizations* languages[] = {&AppLocalizationsFr::instance(),
                                           &AppLocalizationsEn::instance()};
    for (const AppLocalizations* l10n : languages) {
        // A copy of the sidebar's entries, to which the drawer's are added. A place offered in
        // both is simply checked twice.
        std::vector<NavItem> entries = appRegistry()->sidebarItems(*l10n);
        const std::vector<NavItem> drawer = appRegistry()->drawerItems(*l10n);
        entries.insert(entries.end(), drawer.begin(), drawer.end());
        for (const NavItem& entry : entries) {
            // The entry and its direct children go into one list, so a group's heading and the
            // items under it pass the same two checks.
            std::vector<NavItem> items{entry};
            items.insert(items.end(), entry.children.begin(), entry.children.end());
            for (const NavItem& item : items) {
                SCOPED_TRACE(item.route.toStdString());
                EXPECT_FALSE(item.label.isEmpty());
                EXPECT_TRUE(table.match(item.route).has_value());
            }
        }
    }
}

// The settings page leads where the modules say: every entry opens a declared screen, under a
// title in both languages, and each section lists its places once.
TEST(AppRoutes, EverySettingsEntryLeadsToADeclaredRoute) {
    ProviderContainer container;
    const RouteTable table = buildAppRoutes(appRegistry(), container);
    // A reference into the shared registry, which outlives the test; the counting lambda below
    // reads the same vector.
    const std::vector<SettingsEntry>& entries = appRegistry()->settingsEntries();
    QSet<QString> seen;
    for (const SettingsEntry& entry : entries) {
        SCOPED_TRACE(entry.route.toStdString());
        const auto match = table.match(entry.route);
        ASSERT_TRUE(match.has_value());
        EXPECT_FALSE(entry.title.in(AppLocalizationsFr::instance()).isEmpty());
        EXPECT_FALSE(entry.title.in(AppLocalizationsEn::instance()).isEmpty());
        // The key joins the section's number and the route: with a section numbered 1, "/stock"
        // gives "1/stock". The same route may therefore appear in two sections, but not twice in
        // one.
        const QString key = QString::number(int(entry.group)) + entry.route;
        EXPECT_FALSE(seen.contains(key)) << "twice in one section";
        seen.insert(key);
    }
    const auto count = [&entries](SettingsGroup group) {
        return std::count_if(entries.begin(), entries.end(),
                             [group](const SettingsEntry& e) { return e.group == group; });
    };
    // These totals are written by hand: adding an entry to either section, or removing one, means
    // changing its number here.
    EXPECT_EQ(count(SettingsGroup::administration), 5);
    EXPECT_EQ(count(SettingsGroup::quickNavigation), 13);
}

TEST(AppRoutes, PathHelpersLeadToTheirRoutes) {
    ProviderContainer container;
    const RouteTable table = buildAppRoutes(appRegistry(), container);
    // The expected route name for each helper. Some routes are reached by two helpers:
    // AppPaths::dashboard() and DashboardPaths::home() both lead to "dashboard", and
    // AppPaths::settings() and UserPaths::settings() both lead to "parametres".
    const std::pair<QString, const char*> cases[] = {
        {AppPaths::login(), "login"},
        {AppPaths::mfa(), "mfa"},
        {AppPaths::dashboard(), "dashboard"},
        {DashboardPaths::home(), "dashboard"},
        {AppPaths::password(), "password"},
        {AppPaths::profile(), "profile"},
        {AppPaths::notifications(), "notifications"},
        {UserPaths::list(), "utilisateurs"},
        {UserPaths::create(), "utilisateur-nouveau"},
        {UserPaths::detail(12), "utilisateur-detail"},
        {UserPaths::edit(12), "utilisateur-modifier"},
        {UserPaths::profileEdit(), "profile-modifier"},
        {UserPaths::settings(), "parametres"},
        {EquipmentPaths::list(), "equipements"},
        {EquipmentPaths::create(), "equipement-nouveau"},
        {EquipmentPaths::detail(12), "equipement-detail"},
        {EquipmentPaths::edit(12), "equipement-modifier"},
        {TicketPaths::list(), "tickets"},
        {TicketPaths::create(), "ticket-nouveau"},
        {TicketPaths::detail(12), "ticket-detail"},
        {TicketPaths::edit(12), "ticket-modifier"},
        {OfflinePaths::settings(), "parametres-offline"},
        {InterventionPaths::list(), "interventions"},
        {InterventionPaths::create(), "intervention-nouveau"},
        {InterventionPaths::detail(3), "intervention-detail"},
        {InterventionPaths::edit(3), "intervention-modifier"},
        {StockPaths::magasins(), "stock"},
        {StockPaths::articles(), "stock-articles"},
        {StockPaths::newArticle(), "stock-article-nouveau"},
        {StockPaths::article(4), "stock-article-detail"},
        {StockPaths::editArticle(4), "stock-article-modifier"},
        {StockPaths::newMouvement(4), "stock-mouvement-nouveau"},
        {StockPaths::newMagasin(), "stock-magasin-nouveau"},
        {StockPaths::editMagasin(3), "stock-magasin-modifier"},
        {MaintenancePaths::list(), "maintenances"},
        {MaintenancePaths::create(), "maintenance-nouveau"},
        {MaintenancePaths::detail(3), "maintenance-detail"},
        {MaintenancePaths::edit(3), "maintenance-modifier"},
        {AppPaths::settings(), "parametres"},
        {ServicePaths::list(), "parametres-services"},
        {StructurePaths::list(), "parametres-structures"},
        {SupplierPaths::list(), "parametres-fournisseurs"},
        {SoftwarePaths::list(), "logiciels"},
        {SoftwarePaths::create(), "logiciel-nouveau"},
        {PendingPaths::formations(), "formations"},
        {PendingPaths::calendar(), "calendrier"},
        {PendingPaths::reports(), "rapports"},
        {PendingPaths::dataExport(), "export"},
        {PendingPaths::documents(), "documents"},
        {PendingPaths::forum(), "forum"},
        {PendingPaths::tutorials(), "tutoriels"},
        {PendingPaths::archives(), "archives"},
    };
    for (const auto& [path, name] : cases) {
        SCOPED_TRACE(path.toStdString());
        const auto match = table.match(path);
        // Keeps the next line from dereferencing an empty match when a helper's path is not in the
        // table.
        ASSERT_TRUE(match.has_value());
        EXPECT_EQ(match->leaf().route->name, QString::fromLatin1(name));
    }
    // The id given to the helper has to come back from the matched location, as the number 12. The
    // match is used unchecked because the same path is among the cases above, where a miss would
    // already have ended the test.
    EXPECT_EQ(table.match(UserPaths::detail(12))->leaf().id, 12);
}

// Rules are tried most specific first, then in the modules' order.
TEST(AppRoutes, TheModulesDeclareTheAccessRules) {
    // The vectors are compared whole, so a rule that is added, dropped, changed or moved fails the
    // test. The order is part of what is checked: the middle numbers run 60, 20, 40, so the list
    // is not sorted by them.
    EXPECT_EQ(appRegistry()->access().rules(),
              (std::vector<RouteAccessRule>{{QStringLiteral("/utilisateurs"), 60, true},
                                            {QStringLiteral("/parametres"), 20, false},
                                            {QStringLiteral("/formations"), 40, false}}));
}

TEST(AppRoutes, OnDemandScreensAreBuiltBehindALoader) {
    ProviderContainer container;
    Router router(buildAppRoutes(appRegistry(), container));
    // Zero durations leave no animation to wait for between one location and the next.
    router.setTransitionDurations(0, 0);
    for (const char* location : {"/carte", "/tutoriels/4", "/documents/upload"}) {
        SCOPED_TRACE(location);
        router.go(QString::fromLatin1(location));
        // Read right after go(), before the event loop has run. The cast gives null when the page
        // is of another type, and the assertion below then stops the test before the pointer is
        // used.
        auto* deferred = qobject_cast<DeferredPage*>(router.currentPage());
        ASSERT_NE(deferred, nullptr);
        // Wait only while the page is still loading: once it is ready, no further signal may come,
        // and wait() would run out its two seconds. No event is processed between this check and
        // the connection of the spy, so a change made from the event loop cannot slip in between.
        if (deferred->phase() == DeferredPage::Phase::loading) {
            QSignalSpy ready(deferred, &DeferredPage::phaseChanged);
            ASSERT_TRUE(ready.wait(2000));
        }
        EXPECT_EQ(deferred->phase(), DeferredPage::Phase::ready);
    }
    // For these three only the declaration's flag is read; their pages are not opened.
    for (const char* name : {"utilisateur-nouveau", "utilisateur-modifier", "profile-modifier"}) {
        EXPECT_TRUE(appRegistry()->routeNamed(QString::fromLatin1(name))->declaration->onDemand)
            << name;
    }
}

TEST(AppRoutes, ADeclaredPageReplacesThePlaceholder) {
    // A registry of two routes, alike except that "carte" has a page factory and is on demand,
    // while "archives" has neither. It is filled before it goes to buildAppRoutes.
    auto registry = std::make_shared<ModuleRegistry>();
    registry->addRoute(RouteGroup::shell,
                       {.pattern = QStringLiteral("carte"),
                        .name = QStringLiteral("carte"),
                        .screen = {QStringLiteral("Carte"), QStringLiteral("Map")},
                        .onDemand = true,
                        .page = [](const PageContext&) -> QWidget* {
                            return new QLabel(QStringLiteral("carte réelle"));
                        }});
    // No page is given here, which is the case that must end on the placeholder.
    registry->addRoute(RouteGroup::shell,
                       {.pattern = QStringLiteral("archives"),
                        .name = QStringLiteral("archives"),
                        .screen = {QStringLiteral("Archives"), QStringLiteral("Archives")}});
    ProviderContainer container;
    Router router(buildAppRoutes(registry, container));
    router.setTransitionDurations(0, 0);
    router.go(QStringLiteral("/carte"));
    auto* deferred = qobject_cast<DeferredPage*>(router.currentPage());
    ASSERT_NE(deferred, nullptr);
    // The factory's widget becomes the content some time after the navigation, so the event loop
    // has to run; two seconds is the limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return deferred->content() != nullptr; }, 2000));
    // The type and the text together show that the content is the very widget the factory
    // returned.
    auto* label = qobject_cast<QLabel*>(deferred->content());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("carte réelle"));
    router.go(QStringLiteral("/archives"));
    // The placeholder is recognised by its object name, so renaming that object breaks this check.
    EXPECT_EQ(router.currentPage()->objectName(), QStringLiteral("placeholderPage"));
}

// Counts the paints of the loaders' spinners.
class RouteSpinnerPaints : public QObject {
  public:
    // Set back to 0 by the test before each navigation, and read by the page factory while it
    // builds.
    int count = 0;

  protected:
    // Installed on the application object, so it sees the events sent to the widgets and has to
    // pick out its own: paint events whose receiver is a BusyIndicator.
    bool eventFilter(QObject* watched, QEvent* event) override {
        count += event->type() == QEvent::Paint && qobject_cast<BusyIndicator*>(watched) ? 1 : 0;
        // False lets the event go on to its receiver. True would swallow it, and nothing would be
        // drawn or clicked while the filter is installed.
        return false;
    }
};

// The navigation to an on-demand screen only shows its loader; the screen is built after the
// loader has been drawn, with and without the transition.
TEST(AppRoutes, AnOnDemandScreenDrawsItsLoaderBeforeItIsBuilt) {
    // Declared before the registry and the router, so it still exists while they are destroyed;
    // the page factory holds a reference to it.
    RouteSpinnerPaints paints;
    // -1 means that the factory has not run. 0 would mean that it ran before a spinner was
    // painted, and a larger number is how many paints came first.
    int paintsWhenBuilt = -1;
    auto registry = std::make_shared<ModuleRegistry>();
    registry->addRoute(RouteGroup::shell,
                       {.pattern = QStringLiteral("carte"),
                        .name = QStringLiteral("carte"),
                        .screen = {QStringLiteral("Carte"), QStringLiteral("Map")},
                        .onDemand = true,
                        .page = [&](const PageContext&) -> QWidget* {
                            // Runs at the moment the screen is built, so it records how many
                            // spinner paints happened before that.
                            paintsWhenBuilt = paints.count;
                            return new QLabel(QStringLiteral("carte réelle"));
                        }});
    // A neutral page to start from and to return to between the two rounds.
    registry->addRoute(RouteGroup::shell,
                       {.pattern = QStringLiteral("archives"),
                        .name = QStringLiteral("archives"),
                        .screen = {QStringLiteral("Archives"), QStringLiteral("Archives")}});
    ProviderContainer container;
    Router router(buildAppRoutes(registry, container));
    router.go(QStringLiteral("/archives"));
    router.view()->resize(800, 600);
    router.view()->show();
    // Paint events come only to a window that is exposed; without this wait the spinner count
    // could stay at 0 for reasons that have nothing to do with the loader.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(router.view()));
    QApplication::instance()->installEventFilter(&paints);
    // One round without animation and one with a 120 ms transition, as the loader has to be drawn
    // first in both.
    for (const int enterMs : {0, 120}) {
        SCOPED_TRACE(enterMs);
        router.setTransitionDurations(enterMs, enterMs);
        // Both values are reset before go(), so that paints or a build from the previous round do
        // not count in this one.
        paints.count = 0;
        paintsWhenBuilt = -1;
        router.go(QStringLiteral("/carte"));
        auto* deferred = qobject_cast<DeferredPage*>(router.currentPage());
        ASSERT_NE(deferred, nullptr);
        // This check and the next come straight after go(), with no turn of the event loop in
        // between: the loader must be the current page and the factory must not have run.
        EXPECT_EQ(deferred->phase(), DeferredPage::Phase::loading);
        EXPECT_EQ(paintsWhenBuilt, -1) << "built in the navigation's turn";
        ASSERT_TRUE(QTest::qWaitFor([&] { return deferred->content() != nullptr; }, 2000));
        // At least one paint must come before the build; 0 fails, as would the untouched -1.
        EXPECT_GT(paintsWhenBuilt, 0) << "built before its loader was drawn";
        // Leaving the screen makes the next round a real navigation to it. The 200 ms pause is
        // longer than the longest transition, 120 ms, so that one has time to end before the
        // durations change.
        router.go(QStringLiteral("/archives"));
        QTest::qWait(200);
    }
    // The filter is a local object, so it is taken off the application before it goes out of
    // scope.
    QApplication::instance()->removeEventFilter(&paints);
}

}  // namespace
