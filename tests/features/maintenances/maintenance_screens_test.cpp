// The maintenance list in the whole application against the seeded fake server, written as PNG
// files when KORVANE_SCREENSHOTS names a folder: wide and narrow, light and dark, with a
// selection. Skipped otherwise.
#include "app/korvane_app.h"
#include "core/providers/provider_container.h"
#include "core/router/router.h"
#include "core/theme/theme_mode.h"
#include "core/theme/theme_mode_notifier.h"
#include "core/theme/theme_providers.h"
#include "features/auth/auth_providers.h"
#include "features/maintenances/maintenance_paths.h"
#include "features/maintenances/presentation/maintenance_list_page.h"
#include "shared/components/list_selection.h"
#include "support/fake_api_server.h"
#include "support/fake_seed_data.h"
#include "support/loopback_api.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(MaintenanceScreens, WideAndNarrowInBothThemes) {
    const QString folder = qEnvironmentVariable("KORVANE_SCREENSHOTS");
    if (folder.isEmpty()) {
        GTEST_SKIP() << "KORVANE_SCREENSHOTS names no folder";
    }
    QDir().mkpath(folder);
    FakeApiServer server(TestCertificates::instance().trusted());
    FakeSeedData::install(server);
    ASSERT_TRUE(server.listen());
    ProviderContainer container;
    // Done before the application is built and the login sent, so that requests go to the fake
    // server.
    useLoopbackServer(container, server);
    KorvaneApp app(container);
    app.resize(1280, 800);
    app.show();
    Router& router = app.router();
    // Without transitions a shot cannot catch a page halfway through its animation.
    router.setTransitionDurations(0, 0);
    QCoro::waitFor(
        container.read(authProvider)
            ->login(QStringLiteral("admin@korvane.example"), QStringLiteral("Korvane2025!")));
    // The shell may appear after the login has ended, so the event loop is given up to 5 seconds
    // before going to the list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return router.isShellShown(); }, 5000));
    router.go(MaintenancePaths::list());
    QTest::qWait(800);

    // The 500 ms let a resize, a theme change or a selection be painted before the window is
    // grabbed.
    const auto shot = [&](const QString& name) {
        QTest::qWait(500);
        EXPECT_TRUE(app.grab().save(folder + QLatin1Char('/') + name));
    };
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        QCoro::waitFor(container.read(themeModeProvider)->setMode(mode));
        const QString theme =
            mode == ThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light");
        // The light pass ends at 800 by 700, so the dark pass must widen the window again first.
        app.resize(1280, 800);
        shot(QStringLiteral("maintenances_wide_%1.png").arg(theme));
        auto* page = app.findChild<MaintenanceListPage*>();
        ASSERT_NE(page, nullptr);
        const auto& items = page->model()->items();
        // Selects at most three jobs; a shorter list is selected whole.
        for (std::size_t i = 0; i < 3 && i < items.size(); ++i) {
            page->selection().select(items[i].id.value_or(0));
        }
        shot(QStringLiteral("maintenances_wide_selection_%1.png").arg(theme));
        // Cleared before the narrow shot, and so that the next theme's first wide shot starts
        // without a selection.
        page->selection().clear();
        app.resize(800, 700);
        shot(QStringLiteral("maintenances_narrow_%1.png").arg(theme));
    }
}

}  // namespace
