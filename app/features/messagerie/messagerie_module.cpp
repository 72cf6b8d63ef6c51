#include "features/messagerie/messagerie_module.h"

#include "shared/navigation/module_registry.h"

void declareMessagerieModule(ModuleRegistry& registry) {
    const TwinText name{QStringLiteral("Messagerie"), QStringLiteral("Messages")};
    registry.addRoute(RouteGroup::shell, {.pattern = QStringLiteral("messagerie"),
                                          .name = QStringLiteral("messagerie"),
                                          .screen = name,
                                          .title = HeaderTitle{name}});
    const NavEntry entry{
        .label = name, .icon = ShellGlyph::chatBubble, .route = QStringLiteral("/messagerie")};
    NavEntry sidebar = entry;
    sidebar.order = 150;
    sidebar.inactiveIcon = ShellGlyph::chatBubbleOutline;
    registry.addSidebarEntry(sidebar);
    NavEntry drawer = entry;
    drawer.order = 170;
    registry.addDrawerEntry(drawer);
}
