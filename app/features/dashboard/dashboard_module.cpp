/*
 * Registers the dashboard's route and its sidebar, drawer and settings entries, which share one
 * bilingual name and lead to DashboardPaths::home(). Nothing is read from the container at that
 * point: dashboardPage does it when the route's page is built.
 */
#include "features/dashboard/dashboard_module.h"

#include "core/time/clock_providers.h"
#include "features/dashboard/dashboard_paths.h"
#include "features/dashboard/dashboard_providers.h"
#include "features/dashboard/presentation/dashboard_page.h"
#include "shared/navigation/module_registry.h"

namespace {

// A region's detail through the dashboard's repository. Built outside any coroutine.
RegionalDetailLoader regionalDetailLoader(std::shared_ptr<DashboardRepository> repository) {
    // The captured shared_ptr keeps the repository alive as long as the loader. The call's result
    // is handed back without awaiting it: a coroutine lambda reads its captures from the closure,
    // which may be gone once it resumes.
    return [repository](qint64 id) {
        return repository->getRegionalDetail(id);
    };
}

// The page is created without a parent, so the caller has to take ownership of it.
QWidget* dashboardPage(const PageContext& c) {
    ProviderContainer& container = c.container;
    return new DashboardPage({container.read(dashboardProvider), container.read(aiAnalysisProvider),
                              regionalDetailLoader(container.read(dashboardRepositoryProvider)),
                              container.read(clockProvider)});
}

}  // namespace

void declareDashboardModule(ModuleRegistry& registry) {
    const TwinText name{QStringLiteral("Tableau de bord"), QStringLiteral("Dashboard")};
    // The pattern has no leading slash while home() returns "/dashboard". The two must change
    // together, or the entries below would lead elsewhere.
    registry.addRoute(RouteGroup::shell, {.pattern = QStringLiteral("dashboard"),
                                          .name = QStringLiteral("dashboard"),
                                          .screen = name,
                                          .transition = TransitionType::fade,
                                          .title = HeaderTitle{name, true},
                                          .page = dashboardPage});
    registry.addSidebarEntry({.order = 10,
                              .label = name,
                              .icon = ShellGlyph::dashboard,
                              .route = DashboardPaths::home()});
    registry.addDrawerEntry({.order = 10,
                             .label = name,
                             .icon = ShellGlyph::dashboard,
                             .route = DashboardPaths::home()});
    registry.addSettingsEntry({.group = SettingsGroup::quickNavigation,
                               .order = 10,
                               .glyph = ShellGlyph::dashboard,
                               .title = name,
                               .route = DashboardPaths::home()});
}
