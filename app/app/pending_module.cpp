#include "app/pending_module.h"

#include "shared/navigation/module_registry.h"

namespace {

TwinText twin(const char16_t* fr, const char16_t* en) {
    return {QString::fromUtf16(fr), QString::fromUtf16(en)};
}

RouteSpec route(const char* pattern, const char* name, TwinText screen) {
    return RouteSpec{.pattern = QString::fromLatin1(pattern),
                     .name = QString::fromLatin1(name),
                     .screen = std::move(screen)};
}

RouteSpec titled(RouteSpec spec, TwinText title) {
    spec.title = HeaderTitle{std::move(title)};
    return spec;
}

// A list with its creation form, detail and edit form.
RouteSpec crud(const char* list, TwinText listScreen, const char* item, TwinText newScreen,
               TwinText detailScreen, TwinText editScreen, TwinText title,
               bool detailOnDemand = false) {
    const QString base = QString::fromLatin1(item);
    RouteSpec edit{.pattern = QStringLiteral("modifier"),
                   .name = base + QStringLiteral("-modifier"),
                   .screen = std::move(editScreen)};
    RouteSpec detail{.pattern = QStringLiteral(":id"),
                     .name = base + QStringLiteral("-detail"),
                     .screen = std::move(detailScreen),
                     .onDemand = detailOnDemand,
                     .children = {std::move(edit)}};
    RouteSpec create{.pattern = QStringLiteral("nouveau"),
                     .name = base + QStringLiteral("-nouveau"),
                     .screen = std::move(newScreen)};
    RouteSpec spec = route(list, list, std::move(listScreen));
    spec.title = HeaderTitle{std::move(title)};
    spec.children = {std::move(create), std::move(detail)};
    return spec;
}

NavEntry entry(int order, TwinText label, ShellGlyph icon, const char* route) {
    return NavEntry{.order = order,
                    .label = std::move(label),
                    .icon = icon,
                    .route = QString::fromLatin1(route)};
}

void declareRoutes(ModuleRegistry& registry) {
    using G = RouteGroup;
    RouteSpec formations =
        crud("formations", twin(u"Formations", u"Training"), "formation",
             twin(u"Nouvelle formation", u"New training"),
             twin(u"Détail de la formation", u"Training details"),
             twin(u"Modifier la formation", u"Edit training"), twin(u"Formations", u"Training"));
    formations.access = RouteAccessSpec{40, false};  // heads of service and above
    registry.addRoute(G::shell, std::move(formations));

    RouteSpec rapports = titled(route("rapports", "rapports", twin(u"Rapports", u"Reports")),
                                twin(u"Rapports", u"Reports"));
    rapports.children = {
        route("generer", "rapport-generer", twin(u"Générer un rapport", u"Generate a report"))};
    registry.addRoute(G::shell, std::move(rapports));

    RouteSpec upload =
        route("upload", "document-upload", twin(u"Importer un document", u"Upload a document"));
    upload.onDemand = true;
    RouteSpec documents = titled(route("documents", "documents", twin(u"Documents", u"Documents")),
                                 twin(u"Documents", u"Documents"));
    documents.children = {std::move(upload)};
    registry.addRoute(G::shell, std::move(documents));

    registry.addRoute(
        G::shell,
        crud("forum", twin(u"Forum", u"Forum"), "forum", twin(u"Nouveau sujet", u"New topic"),
             twin(u"Détail du sujet", u"Topic details"), twin(u"Modifier le sujet", u"Edit topic"),
             twin(u"Forum", u"Forum")));
    registry.addRoute(G::shell, crud("tutoriels", twin(u"Tutoriels", u"Tutorials"), "tutoriel",
                                     twin(u"Nouveau tutoriel", u"New tutorial"),
                                     twin(u"Détail du tutoriel", u"Tutorial details"),
                                     twin(u"Modifier le tutoriel", u"Edit tutorial"),
                                     twin(u"Tutoriels", u"Tutorials"), true));
    registry.addRoute(G::shell,
                      titled(route("archives", "archives", twin(u"Archives", u"Archives")),
                             twin(u"Archives", u"Archives")));
    registry.addRoute(G::shell,
                      titled(route("calendrier", "calendrier", twin(u"Calendrier", u"Calendar")),
                             twin(u"Calendrier", u"Calendar")));

    registry.addRoute(G::shell,
                      titled(route("export", "export", twin(u"Export des données", u"Data export")),
                             twin(u"Export", u"Export")));
}

void declareEntries(ModuleRegistry& registry) {
    using G = ShellGlyph;
    registry.addSidebarEntry(entry(70, twin(u"Formations", u"Training"), G::school, "/formations"));
    registry.addSidebarEntry(
        entry(80, twin(u"Calendrier", u"Calendar"), G::calendarMonth, "/calendrier"));
    registry.addSidebarEntry(entry(100, twin(u"Rapports", u"Reports"), G::assessment, "/rapports"));
    registry.addSidebarEntry(entry(110, twin(u"Export", u"Export"), G::fileDownload, "/export"));
    NavEntry documents = entry(120, twin(u"Documents", u"Documents"), G::folder, "/documents");
    documents.children = {
        entry(0, twin(u"Documents", u"Documents"), G::description, "/documents"),
        entry(0, twin(u"Logiciels", u"Logiciels"), G::download, "/documents/logiciels")};
    registry.addSidebarEntry(std::move(documents));
    registry.addSidebarEntry(entry(130, twin(u"Forum", u"Forum"), G::forum, "/forum"));
    registry.addSidebarEntry(
        entry(140, twin(u"Tutoriels", u"Tutorials"), G::menuBook, "/tutoriels"));
    registry.addSidebarEntry(entry(170, twin(u"Archives", u"Archives"), G::archive, "/archives"));

    registry.addDrawerEntry(
        entry(30, twin(u"Calendrier", u"Calendar"), G::calendarMonth, "/calendrier"));
    registry.addDrawerEntry(entry(60, twin(u"Export", u"Export"), G::fileDownload, "/export"));
    registry.addDrawerEntry(entry(110, twin(u"Formations", u"Training"), G::school, "/formations"));
    registry.addDrawerEntry(entry(120, twin(u"Rapports", u"Reports"), G::assessment, "/rapports"));
    registry.addDrawerEntry(entry(130, twin(u"Documents", u"Documents"), G::folder, "/documents"));
    registry.addDrawerEntry(
        entry(140, twin(u"Logiciels", u"Logiciels"), G::download, "/documents/logiciels"));
    registry.addDrawerEntry(entry(150, twin(u"Forum", u"Forum"), G::forum, "/forum"));
    registry.addDrawerEntry(
        entry(160, twin(u"Tutoriels", u"Tutorials"), G::menuBook, "/tutoriels"));
    registry.addDrawerEntry(entry(190, twin(u"Archives", u"Archives"), G::archive, "/archives"));
}

}  // namespace

void declarePendingModule(ModuleRegistry& registry) {
    declareRoutes(registry);
    declareEntries(registry);
}
