/*
 * Drives a whole KorvaneApp in process through its Router and checks which page, location and
 * shell state follow. Two tests run without setting up a server; the last signs in against a
 * loopback fake server and walks the full-window routes read from the module registry. Each test
 * sets the router's transition durations to zero before it navigates, then reads the current page
 * straight after go or push.
 */
#include "app/korvane_app.h"
#include "core/providers/provider_container.h"
#include "core/router/router.h"
#include "shared/components/not_found_page.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(KorvaneApp, StartsOnTheSignInLocationAndSendsUnknownLocationsToTheNotFoundPage) {
    ProviderContainer container;
    KorvaneApp app(container);
    app.resize(1280, 720);
    Router& router = app.router();
    router.setTransitionDurations(0, 0);
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/login"));

    router.go(QStringLiteral("/ailleurs"));
    auto* page = qobject_cast<NotFoundPage*>(router.currentPage());
    ASSERT_NE(page, nullptr);
    QStringList texts;
    for (auto* label : page->findChildren<QLabel*>()) {
        texts << label->text();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Page introuvable")));
    EXPECT_TRUE(texts.contains(QStringLiteral("La page que vous recherchez n'existe pas.")));

    auto* back = page->findChild<QPushButton*>(QStringLiteral("backToDashboard"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text(), QStringLiteral("Retour au tableau de bord"));
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/dashboard"));
    EXPECT_TRUE(router.isShellShown());
}

}  // namespace

#include "features/offline/presentation/offline_settings_page.h"

namespace {

TEST(KorvaneApp, TheOfflinePageFillsTheWindowAboveTheShellAndItsBackButtonReturns) {
    ProviderContainer container;
    KorvaneApp app(container);
    Router& router = app.router();
    router.setTransitionDurations(0, 0);
    router.go(QStringLiteral("/parametres"));
    // The push on top of the go above gives the page something to return to.
    router.push(QStringLiteral("/parametres/offline"));
    auto* page = qobject_cast<OfflineSettingsPage*>(router.currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(router.isShellShown());
    // Emitting the signal directly checks how the page is wired to the router, without depending
    // on the button that normally raises it.
    Q_EMIT page->backRequested();
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/parametres"));
}

}  // namespace

#include "app/app_providers.h"
#include "features/auth/auth_providers.h"
#include "shared/navigation/module_registry.h"
#include "support/fake_seed_data.h"
#include "support/loopback_api.h"

#include <QAbstractButton>

namespace {

// Every location of the full-window routes (placeholders included), walked from the registry so
// that pages added later are walked too.
QStringList fullWindowLocations(const std::vector<RouteSpec>& specs, const QString& prefix = {}) {
    QStringList out;
    for (const RouteSpec& declared : specs) {
        const QString location = prefix + QLatin1Char('/') + declared.pattern;
        // A location with a parameter has no concrete value to open, so it is left out. Its
        // children inherit the prefix with the colon and drop out too: a/:id/b yields only /a.
        if (!location.contains(u':')) {
            out.append(location);
        }
        out += fullWindowLocations(declared.children, location);
    }
    return out;
}

TEST(KorvaneApp, EveryFullWindowPageHasABackButtonAndLeavesWithEscape) {
    // Declared first so that it is destroyed last: the app goes before the container it was built
    // on, and both go before the server.
    FakeApiServer server(TestCertificates::instance().trusted());
    FakeSeedData::install(server);
    ASSERT_TRUE(server.listen());
    ProviderContainer container;
    useLoopbackServer(container, server);
    KorvaneApp app(container);
    app.resize(1280, 720);
    app.show();
    Router& router = app.router();
    router.setTransitionDurations(0, 0);
    QCoro::waitFor(
        container.read(authProvider)->login(u"admin@korvane.example"_qs, u"Korvane2025!"_qs));
    // The sign-in has finished by now, but the shell may appear later, so it is polled for up to
    // five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return router.isShellShown(); }, 5000));
    const QStringList locations =
        fullWindowLocations(container.read(moduleRegistryProvider)->routes(RouteGroup::fullWindow));
    // With an empty list the loop below would pass without checking a page.
    ASSERT_FALSE(locations.isEmpty());
    for (const QString& location : locations) {
        SCOPED_TRACE(location.toStdString());
        // Drops the last segment: /parametres/offline gives /parametres.
        const QString parent = location.section(QLatin1Char('/'), 0, -2);
        // Opened from its parent: Escape goes back to it.
        router.go(QStringLiteral("/parametres"));
        router.push(location);
        ASSERT_EQ(router.currentLocation(), location);
        QWidget* page = router.currentPage();
        QAbstractButton* back = nullptr;
        for (auto* button : page->findChildren<QAbstractButton*>(QStringLiteral("backButton"))) {
            // Hidden buttons of the same name are passed over. Visibility is judged relative to
            // the page, so the state of the widgets above it does not matter.
            back = button->isVisibleTo(page) ? button : back;
        }
        ASSERT_NE(back, nullptr);
        QTest::keyClick(page, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return router.currentLocation() == QStringLiteral("/parametres"); }, 2000));

        // Opened directly, with nowhere to go back to: its button leads up to its parent.
        router.go(location);
        ASSERT_EQ(router.currentLocation(), location);
        // Fetched again because the earlier pointer belongs to the visit that Escape ended.
        page = router.currentPage();
        for (auto* button : page->findChildren<QAbstractButton*>(QStringLiteral("backButton"))) {
            if (button->isVisibleTo(page)) {
                button->click();
                // The click may take the page and its buttons away, so no other button is touched.
                // If none was visible, nothing is clicked and the wait below fails.
                break;
            }
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return router.currentLocation() == parent; }, 2000))
            << router.currentLocation().toStdString();
    }
}

}  // namespace
