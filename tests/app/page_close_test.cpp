#include "app/app_modules.h"
#include "app/app_routes.h"
#include "core/providers/provider_container.h"
#include "core/router/router.h"
#include "features/auth/auth_providers.h"
#include "shared/navigation/module_registry.h"
#include "support/fake_api_server.h"
#include "support/fake_seed_data.h"
#include "support/loopback_api.h"

#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Long enough for every page to have closed before the first answer comes back.
constexpr auto kAnswerDelay = 150ms;

QString closeLocationOf(const QString& pattern) {
    QString location = pattern;
    return location.replace(QStringLiteral(":id"), QStringLiteral("1"));
}

// Every page a module declares (pages added later are covered too) is opened, starts its loads,
// and is closed while the server still holds its answers; the answers then arrive for a page
// that is gone. Nothing may crash or reach the closed page's widgets (run under the sanitizers to
// see a write to freed memory).
TEST(PageClose, EveryPageClosedBeforeItsAnswersArriveTakesThemQuietly) {
    FakeApiServer server(TestCertificates::instance().trusted());
    FakeSeedData::install(server);
    ASSERT_TRUE(server.listen());
    ProviderContainer container;
    useLoopbackServer(container, server);
    const std::shared_ptr<const ModuleRegistry> modules = buildAppModuleRegistry();
    Router router(buildAppRoutes(modules, container));
    router.setTransitionDurations(0, 0);
    QCoro::waitFor(
        container.read(authProvider)->login(u"admin@korvane.example"_qs, u"Korvane2025!"_qs));
    ASSERT_TRUE(container.read(authProvider)->state().user.has_value());
    server.setMinimumDelay(kAnswerDelay);

    int pages = 0;
    int loading = 0;
    for (const ModuleRegistry::RouteEntry& route : modules->allRoutes()) {
        if (!route.declaration->page) {
            continue;  // a placeholder: nothing to load
        }
        SCOPED_TRACE(route.path.toStdString());
        PageRequest request;
        request.location = closeLocationOf(route.path);
        request.id = route.path.contains(u":id") ? 1 : 0;
        request.navigator = &router;
        const qsizetype before = server.requests().size();
        QPointer<QWidget> page =
            route.declaration->page(PageContext{container, request, modules->access(), *modules});
        ASSERT_FALSE(page.isNull());
        ++pages;
        page->resize(1280, 800);
        page->show();
        // Its loads leave (most pages start them just after their first frame).
        if (QTest::qWaitFor([&] { return server.requests().size() > before; }, 400)) {
            ++loading;
            QTest::qWait(20);
        }
        delete page.data();
        QTest::qWait(static_cast<int>(kAnswerDelay.count()) + 150);
    }
    EXPECT_GT(pages, 0);
    EXPECT_GT(loading, 0) << "no page started a load";
    server.setMinimumDelay(0ms);
}

}  // namespace
