#include "app/app_modules.h"
#include "app/app_routes.h"
#include "core/providers/provider_container.h"
#include "core/router/router.h"
#include "features/auth/auth_providers.h"
#include "features/maintenances/presentation/maintenance_detail_page.h"
#include "features/maintenances/presentation/maintenance_form_page.h"
#include "features/services/presentation/service_list_page.h"
#include "features/tickets/presentation/ticket_detail_page.h"
#include "features/tickets/presentation/ticket_form_page.h"
#include "shared/components/list_content.h"
#include "shared/components/save_progress_dialog.h"
#include "shared/kit/system_seams.h"
#include "shared/navigation/module_registry.h"
#include "support/app_walkthrough.h"
#include "support/fake_api_server.h"
#include "support/fake_seed_data.h"
#include "support/fake_server/fake_world.h"
#include "support/loopback_api.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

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

// A write the page started, held by the server while the page closes.
struct WriteInFlight {
    const char* name;
    const char* route;  // the page, by its route's name
    QByteArray method;  // the request the page is closed on
    QString path;
    // Starts the write as a person does, on the page opened for the seeded record `id`.
    std::function<void(QWidget* page)> start;
};

int firstTicket(FakeWorld& world) {
    return world.table(u"tickets"_qs).rows().first().value(u"id"_qs).toInt();
}

const WriteInFlight kWritesInFlight[] = {
    {"a save behind its progress dialog", "maintenance-nouveau", "POST", u"/maintenances"_qs,
     [](QWidget* widget) {
         auto* page = qobject_cast<MaintenanceFormPage*>(widget);
         ASSERT_NE(page, nullptr);
         Walk::type(page->nameEdit(), u"Brou Alain"_qs);
         Walk::type(page->descriptionEdit(), u"L'écran reste noir au démarrage"_qs);
         Walk::click(page->saveButton());
     }},
    {"a save", "ticket-nouveau", "POST", u"/tickets"_qs,
     [](QWidget* widget) {
         auto* page = qobject_cast<TicketFormPage*>(widget);
         ASSERT_NE(page, nullptr);
         Walk::type(page->subjectEdit(), u"Imprimante bloquée"_qs);
         Walk::type(page->descriptionEdit(), u"Le bac ne se ferme plus depuis ce matin"_qs);
         Walk::click(page->submitButton());
     }},
    {"a deletion", "ticket-detail", "DELETE", u"/tickets/:id"_qs,
     [](QWidget* widget) {
         auto* page = qobject_cast<TicketDetailPage*>(widget);
         ASSERT_NE(page, nullptr);
         ASSERT_TRUE(QTest::qWaitFor([&] { return page->deleteButton() != nullptr; }, 5000));
         Walk::click(page->deleteButton());
     }},
    {"a deletion from a list", "parametres-services", "DELETE", u"/services/:id"_qs,
     [](QWidget* widget) {
         auto* page = qobject_cast<ServiceListPage*>(widget);
         ASSERT_NE(page, nullptr);
         ASSERT_TRUE(QTest::qWaitFor([&] { return page->model()->size() > 0; }, 5000));
         Walk::clickRowAction(page->content()->table(), 0, u"Supprimer"_qs);
     }},
    {"a receipt download", "ticket-detail", "GET", u"/tickets/:id/receipt"_qs,
     [](QWidget* widget) {
         auto* page = qobject_cast<TicketDetailPage*>(widget);
         ASSERT_NE(page, nullptr);
         ASSERT_TRUE(QTest::qWaitFor([&] { return page->receiptButton() != nullptr; }, 5000));
         Walk::click(page->receiptButton());
     }},
    {"a receipt made for its file action", "maintenance-detail", "POST",
     u"/maintenances/:id/receipt"_qs,
     [](QWidget* widget) {
         auto* page = qobject_cast<MaintenanceDetailPage*>(widget);
         ASSERT_NE(page, nullptr);
         ASSERT_TRUE(QTest::qWaitFor([&] { return page->receiptButton() != nullptr; }, 5000));
         Walk::click(page->receiptButton());
     }},
};

// A page closed while its save, deletion or receipt download is out: the late answer lands on
// nothing (a page that touches itself after a wait without checking it is still there fails this
// test, most clearly in the sanitizer run), and the application goes on.
TEST(PageClose, APageClosedWhileItsWriteIsOutTakesTheLateAnswerQuietly) {
    FakeApiServer server(TestCertificates::instance().trusted());
    const std::shared_ptr<FakeWorld> world = FakeSeedData::install(server);
    ASSERT_TRUE(server.listen());
    ProviderContainer container;
    useLoopbackServer(container, server);
    const auto desktop = std::make_shared<WalkDesktop>();  // says yes to every question
    container.overrideWithValue(systemSeamsProvider,
                                std::make_shared<SystemSeams>(WalkDesktop::seamsOf(desktop)));
    const std::shared_ptr<const ModuleRegistry> modules = buildAppModuleRegistry();
    Router router(buildAppRoutes(modules, container));
    router.setTransitionDurations(0, 0);
    QCoro::waitFor(
        container.read(authProvider)->login(u"admin@korvane.example"_qs, u"Korvane2025!"_qs));
    ASSERT_TRUE(container.read(authProvider)->state().user.has_value());

    for (const WriteInFlight& write : kWritesInFlight) {
        SCOPED_TRACE(write.name);
        const std::optional<ModuleRegistry::RouteEntry> route =
            modules->routeNamed(QString::fromLatin1(write.route));
        ASSERT_TRUE(route.has_value());
        PageRequest request;
        request.id = route->path.contains(u":id") ? firstTicket(*world) : 0;
        request.location = QString(route->path).replace(u":id"_qs, QString::number(request.id));
        request.navigator = &router;
        QPointer<QWidget> page =
            route->declaration->page(PageContext{container, request, modules->access(), *modules});
        ASSERT_FALSE(page.isNull());
        page->resize(1280, 800);
        page->show();
        QTest::qWait(300);  // its loads answer

        const qsizetype before = server.requestsTo(write.method, write.path).size();
        server.setMinimumDelay(kAnswerDelay);
        write.start(page);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return server.requestsTo(write.method, write.path).size() > before; }, 5000))
            << "the write never left";
        ASSERT_FALSE(page.isNull()) << "the page closed itself before its answer";
        delete page.data();
        QTest::qWait(static_cast<int>(kAnswerDelay.count()) * 3 + 150);
        server.setMinimumDelay(0ms);
    }
    // The application goes on: a page opened afterwards loads and shows.
    const std::optional<ModuleRegistry::RouteEntry> list =
        modules->routeNamed(u"parametres-services"_qs);
    ASSERT_TRUE(list.has_value());
    PageRequest request;
    request.location = list->path;
    request.navigator = &router;
    std::unique_ptr<QWidget> again(
        list->declaration->page(PageContext{container, request, modules->access(), *modules}));
    again->show();
    auto* services = qobject_cast<ServiceListPage*>(again.get());
    ASSERT_NE(services, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return services->model()->size() > 0; }, 5000));
}

}  // namespace
