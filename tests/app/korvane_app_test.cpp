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
    router.push(QStringLiteral("/parametres/offline"));
    auto* page = qobject_cast<OfflineSettingsPage*>(router.currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(router.isShellShown());
    Q_EMIT page->backRequested();
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/parametres"));
}

}  // namespace
