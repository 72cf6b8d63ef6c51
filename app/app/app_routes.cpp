#include "app/app_routes.h"

#include "app/placeholder_page.h"
#include "core/router/navigator.h"
#include "l10n/app_localizations.h"
#include "shared/components/deferred_page.h"
#include "shared/navigation/app_paths.h"
#include "shared/navigation/module_registry.h"

#include <QEvent>
#include <QKeyEvent>

namespace {

QCoro::Task<bool> loadedAtOnce() {
    co_return true;
}

// The way out of a full-window page: back where it was opened from, else up to its parent.
std::function<void()> leaveAction(const PageRequest& request) {
    Navigator* navigator = request.navigator;
    QString parent = request.location.section(QLatin1Char('/'), 0, -2);
    if (parent.isEmpty()) {
        parent = AppPaths::dashboard();
    }
    return [navigator, parent] {
        if (!navigator) {
            return;
        }
        if (navigator->canPop()) {
            navigator->pop();
        } else {
            navigator->go(parent);
        }
    };
}

// Escape anywhere on a full-window page that did not use it leaves the page.
class EscapeLeaves : public QObject {
  public:
    EscapeLeaves(QWidget* page, std::function<void()> leave)
        : QObject(page), leave_(std::move(leave)) {
        page->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            // Left after the key's event: the page may go away with it.
            QMetaObject::invokeMethod(this, leave_, Qt::QueuedConnection);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> leave_;
};

PageFactory pageFor(const RouteSpec& declared, const std::shared_ptr<const ModuleRegistry>& modules,
                    ProviderContainer& container, bool fullWindow) {
    PageFactory page;
    if (declared.page) {
        page = [builder = declared.page, modules, &container](const PageRequest& request) {
            return builder(PageContext{container, request, modules->access(), *modules});
        };
    } else {
        page = [screen = declared.screen, fullWindow](const PageRequest& request) -> QWidget* {
            return new PlaceholderPage(screen.in(AppLocalizations::current()), request.location,
                                       fullWindow ? leaveAction(request) : nullptr);
        };
    }
    if (fullWindow) {
        // Every full-window page, a placeholder too, leaves with Escape.
        page = [page](const PageRequest& request) -> QWidget* {
            QWidget* built = page(request);
            new EscapeLeaves(built, leaveAction(request));
            return built;
        };
    }
    if (!declared.onDemand) {
        return page;
    }
    // Built late, behind a loader: the spinner shows until the page is ready.
    return [page](const PageRequest& request) -> QWidget* {
        return new DeferredPage(loadedAtOnce, [page, request] { return page(request); });
    };
}

Route toRoute(const RouteSpec& declared, RouteGroup group,
              const std::shared_ptr<const ModuleRegistry>& modules, ProviderContainer& container) {
    const bool inShell = group == RouteGroup::shell;
    Route route{declared.pattern,
                declared.name,
                pageFor(declared, modules, container, group == RouteGroup::fullWindow),
                inShell,
                declared.transition,
                {}};
    for (const RouteSpec& child : declared.children) {
        route.children.push_back(toRoute(child, group, modules, container));
    }
    return route;
}

}  // namespace

RouteTable buildAppRoutes(std::shared_ptr<const ModuleRegistry> modules,
                          ProviderContainer& container) {
    RouteTable table;
    // Tried in this order: the sign-in pages, the shell group, then the full-window pages.
    for (RouteGroup group : {RouteGroup::signIn, RouteGroup::shell, RouteGroup::fullWindow}) {
        for (const RouteSpec& declared : modules->routes(group)) {
            table.add(toRoute(declared, group, modules, container));
        }
    }
    return table;
}
