#include "features/notifications/notifications_module.h"

#include "shared/navigation/app_paths.h"
#include "shared/navigation/module_registry.h"

void declareNotificationsModule(ModuleRegistry& registry) {
    const TwinText name{QStringLiteral("Notifications"), QStringLiteral("Notifications")};
    registry.addRoute(RouteGroup::shell, {.pattern = QStringLiteral("notifications"),
                                          .name = QStringLiteral("notifications"),
                                          .screen = name,
                                          .title = HeaderTitle{name}});
    const NavEntry entry{
        .label = name, .icon = ShellGlyph::notifications, .route = AppPaths::notifications()};
    NavEntry sidebar = entry;
    sidebar.order = 160;
    sidebar.inactiveIcon = ShellGlyph::notificationsNone;
    registry.addSidebarEntry(sidebar);
    NavEntry drawer = entry;
    drawer.order = 180;
    registry.addDrawerEntry(drawer);
}
