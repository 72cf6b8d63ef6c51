#include "app/app_routes.h"

#include "app/placeholder_page.h"
#include "l10n/app_localizations.h"
#include "shared/components/deferred_page.h"
#include "shared/navigation/module_registry.h"

namespace {

QCoro::Task<bool> loadedAtOnce() {
    co_return true;
}

PageFactory pageFor(const RouteSpec& spec, const std::shared_ptr<const ModuleRegistry>& modules,
                    ProviderContainer& container) {
    PageFactory page;
    if (spec.page) {
        page = [builder = spec.page, modules, &container](const PageRequest& request) {
            return builder(PageContext{container, request, modules->access()});
        };
    } else {
        page = [screen = spec.screen](const PageRequest& request) -> QWidget* {
            return new PlaceholderPage(screen.in(AppLocalizations::current()), request.location);
        };
    }
    if (!spec.onDemand) {
        return page;
    }
    // Built late, behind a loader: the spinner shows until the page is ready.
    return [page](const PageRequest& request) -> QWidget* {
        return new DeferredPage(loadedAtOnce, [page, request] { return page(request); });
    };
}

Route toRoute(const RouteSpec& spec, bool inShell,
              const std::shared_ptr<const ModuleRegistry>& modules, ProviderContainer& container) {
    Route route{spec.pattern, spec.name,       pageFor(spec, modules, container),
                inShell,      spec.transition, {}};
    for (const RouteSpec& child : spec.children) {
        route.children.push_back(toRoute(child, inShell, modules, container));
    }
    return route;
}

}  // namespace

RouteTable buildAppRoutes(std::shared_ptr<const ModuleRegistry> modules,
                          ProviderContainer& container) {
    RouteTable table;
    // Tried in this order: the sign-in pages, the shell group, then the full-window pages.
    for (RouteGroup group : {RouteGroup::signIn, RouteGroup::shell, RouteGroup::fullWindow}) {
        for (const RouteSpec& spec : modules->routes(group)) {
            table.add(toRoute(spec, group == RouteGroup::shell, modules, container));
        }
    }
    return table;
}
