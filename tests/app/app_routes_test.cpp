#include "app/app_routes.h"
#include "app/page_registry.h"
#include "core/router/router.h"
#include "shared/components/deferred_page.h"

#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

struct Row {
    const char* location;
    const char* name;  // of the leaf route
    bool shell;
    TransitionType transition;
};

constexpr TransitionType F = TransitionType::fade;
constexpr TransitionType S = TransitionType::slide;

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
    const RouteTable table = buildAppRoutes(PageRegistry());
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.location);
        const auto match = table.match(QString::fromLatin1(row.location));
        ASSERT_TRUE(match.has_value());
        EXPECT_EQ(match->leaf().route->name, QString::fromLatin1(row.name));
        EXPECT_EQ(match->inShell(), row.shell);
        EXPECT_EQ(match->leaf().route->transition, row.transition);
        EXPECT_FALSE(screenNameOf(QString::fromLatin1(row.name)).isEmpty());
    }
    EXPECT_FALSE(table.match(QStringLiteral("/parametres/inconnu")).has_value());
    EXPECT_FALSE(table.match(QStringLiteral("/formationsX")).has_value());
}

TEST(AppRoutes, OnDemandScreensAreBuiltBehindALoader) {
    PageRegistry pages;
    pages.add(QStringLiteral("carte"),
              [](const PageRequest&) { return new QLabel(QStringLiteral("carte réelle")); });
    Router router(buildAppRoutes(pages));
    router.setTransitionDurations(0, 0);
    for (const char* location : {"/carte", "/utilisateurs/nouveau", "/tutoriels/4",
                                 "/documents/upload", "/profile/modifier"}) {
        SCOPED_TRACE(location);
        router.go(QString::fromLatin1(location));
        auto* deferred = qobject_cast<DeferredPage*>(router.currentPage());
        ASSERT_NE(deferred, nullptr);
        if (deferred->phase() == DeferredPage::Phase::loading) {
            QSignalSpy ready(deferred, &DeferredPage::phaseChanged);
            ASSERT_TRUE(ready.wait(2000));
        }
        EXPECT_EQ(deferred->phase(), DeferredPage::Phase::ready);
    }
    router.go(QStringLiteral("/carte"));
    auto* label =
        qobject_cast<QLabel*>(qobject_cast<DeferredPage*>(router.currentPage())->content());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("carte réelle"))
        << "a registered page replaces the placeholder";
}

}  // namespace
