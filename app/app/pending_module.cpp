/*
 * Declares to the registry the routes and navigation entries of screens that have no page yet.
 * Small helpers turn literals into route and entry records, and declareRoutes() puts the resulting
 * trees in the shell group. declareEntries() then adds rows to the sidebar, the drawer and the
 * settings shortcuts. Routes and entries are joined only by their text: the pattern "formations"
 * must agree with the path "/formations" in PendingPaths, or the entry leads nowhere.
 */
#include "app/pending_module.h"

#include "app/pending_paths.h"
#include "features/software/software_paths.h"
#include "shared/navigation/module_registry.h"

namespace {

// Takes the French text first, then the English. The literals are UTF-16 and are copied into
// strings of their own, so accented letters do not pass through a narrow encoding.
TwinText twin(const char16_t* fr, const char16_t* en) {
    return {QString::fromUtf16(fr), QString::fromUtf16(en)};
}

// Leaves the page unset, and it is this lack that makes the route table show a placeholder with
// the screen text. Pattern and name go through Latin-1, so they cannot hold characters outside it.
RouteSpec route(const char* pattern, const char* name, TwinText screen) {
    return RouteSpec{.pattern = QString::fromLatin1(pattern),
                     .name = QString::fromLatin1(name),
                     .screen = std::move(screen)};
}

// Takes the spec by value and returns it, so it can wrap route() in one expression. The title is
// separate from the screen text: the export route has the title "Export" but its placeholder reads
// "Export des données".
RouteSpec titled(RouteSpec spec, TwinText title) {
    spec.title = HeaderTitle{std::move(title)};
    return spec;
}

// A list with its creation form, detail and edit form.
RouteSpec crud(const char* list, TwinText listScreen, const char* item, TwinText newScreen,
               TwinText detailScreen, TwinText editScreen, TwinText title,
               bool detailOnDemand = false) {
    // With the item "formation", the child names become formation-nouveau, formation-detail and
    // formation-modifier, while the list uses "formations" as both its pattern and its name.
    const QString base = QString::fromLatin1(item);
    RouteSpec edit{.pattern = QStringLiteral("modifier"),
                   .name = base + QStringLiteral("-modifier"),
                   .screen = std::move(editScreen)};
    // The edit form is a child of the detail, so its path includes the id: for id 7,
    // formations/7/modifier.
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
    // The word "nouveau" would also fit the pattern ":id", so the creation route is listed first:
    // with children tried in order, formations/nouveau opens the form and not a detail whose id is
    // "nouveau".
    spec.children = {std::move(create), std::move(detail)};
    return spec;
}

// The order number places the entry among those of other modules, and the gaps in the values below
// leave room for them.
NavEntry entry(int order, TwinText label, ShellGlyph icon, QString route) {
    return NavEntry{.order = order, .label = std::move(label), .icon = icon, .route = route};
}

// Order follows a scale of its own here: formations is 60 among the shortcuts, 70 in the sidebar
// and 110 in the drawer.
SettingsEntry shortcut(int order, TwinText title, ShellGlyph glyph, QString route) {
    return SettingsEntry{.group = SettingsGroup::quickNavigation,
                         .order = order,
                         .glyph = glyph,
                         .title = std::move(title),
                         .route = std::move(route)};
}

void declareRoutes(ModuleRegistry& registry) {
    using G = RouteGroup;
    RouteSpec formations =
        crud("formations", twin(u"Formations", u"Training"), "formation",
             twin(u"Nouvelle formation", u"New training"),
             twin(u"Détail de la formation", u"Training details"),
             twin(u"Modifier la formation", u"Edit training"), twin(u"Formations", u"Training"));
    // The one access rule set in this function; the other routes leave the field at its default.
    formations.access = RouteAccessSpec{40, false};  // heads of service and above
    // The spec is moved away here, so its title, children and access must all be set before this
    // call.
    registry.addRoute(G::shell, std::move(formations));

    RouteSpec rapports = titled(route("rapports", "rapports", twin(u"Rapports", u"Reports")),
                                twin(u"Rapports", u"Reports"));
    // Reports have a list and a generation form but no detail, so the child is attached by hand
    // instead of through crud().
    rapports.children = {
        route("generer", "rapport-generer", twin(u"Générer un rapport", u"Generate a report"))};
    registry.addRoute(G::shell, std::move(rapports));

    RouteSpec upload =
        route("upload", "document-upload", twin(u"Importer un document", u"Upload a document"));
    // Makes the route table wrap this page in a DeferredPage. The flag is read per route, so the
    // documents list above it is still built at once.
    upload.onDemand = true;
    RouteSpec documents = titled(route("documents", "documents", twin(u"Documents", u"Documents")),
                                 twin(u"Documents", u"Documents"));
    documents.children = {std::move(upload)};
    registry.addRoute(G::shell, std::move(documents));

    // List and item share the word "forum", and the suffixes that crud() adds keep the four route
    // names distinct.
    registry.addRoute(
        G::shell,
        crud("forum", twin(u"Forum", u"Forum"), "forum", twin(u"Nouveau sujet", u"New topic"),
             twin(u"Détail du sujet", u"Topic details"), twin(u"Modifier le sujet", u"Edit topic"),
             twin(u"Forum", u"Forum")));
    // The last argument, true, builds the detail page on demand; the list and the two forms are
    // not affected.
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

// The texts are shared by the three menus, so changing one here changes it in each menu that uses
// it.
void declareEntries(ModuleRegistry& registry) {
    using G = ShellGlyph;
    using P = PendingPaths;
    const TwinText formations = twin(u"Formations", u"Training");
    const TwinText calendar = twin(u"Calendrier", u"Calendar");
    const TwinText reports = twin(u"Rapports", u"Reports");
    const TwinText dataExport = twin(u"Export", u"Export");
    const TwinText documents = twin(u"Documents", u"Documents");
    const TwinText software = twin(u"Logiciels", u"Logiciels");
    const TwinText forum = twin(u"Forum", u"Forum");
    const TwinText tutorials = twin(u"Tutoriels", u"Tutorials");
    const TwinText archives = twin(u"Archives", u"Archives");

    registry.addSidebarEntry(entry(70, formations, G::school, P::formations()));
    registry.addSidebarEntry(entry(80, calendar, G::calendarMonth, P::calendar()));
    registry.addSidebarEntry(entry(100, reports, G::assessment, P::reports()));
    registry.addSidebarEntry(entry(110, dataExport, G::fileDownload, P::dataExport()));
    NavEntry documentsSection = entry(120, documents, G::folder, P::documents());
    // The first child leads to the same path as the section itself. Both children carry order 0,
    // so the number does not rank them and their place in this list is the only order given.
    documentsSection.children = {entry(0, documents, G::description, P::documents()),
                                 entry(0, software, G::download, SoftwarePaths::list())};
    registry.addSidebarEntry(std::move(documentsSection));
    registry.addSidebarEntry(entry(130, forum, G::forum, P::forum()));
    registry.addSidebarEntry(entry(140, tutorials, G::menuBook, P::tutorials()));
    registry.addSidebarEntry(entry(170, archives, G::archive, P::archives()));

    registry.addDrawerEntry(entry(30, calendar, G::calendarMonth, P::calendar()));
    registry.addDrawerEntry(entry(60, dataExport, G::fileDownload, P::dataExport()));
    registry.addDrawerEntry(entry(110, formations, G::school, P::formations()));
    registry.addDrawerEntry(entry(120, reports, G::assessment, P::reports()));
    registry.addDrawerEntry(entry(130, documents, G::folder, P::documents()));
    // The drawer has no nested section: documents and software, grouped in the sidebar, are
    // separate rows here.
    registry.addDrawerEntry(entry(140, software, G::download, SoftwarePaths::list()));
    registry.addDrawerEntry(entry(150, forum, G::forum, P::forum()));
    registry.addDrawerEntry(entry(160, tutorials, G::menuBook, P::tutorials()));
    registry.addDrawerEntry(entry(190, archives, G::archive, P::archives()));

    // The settings page's shortcuts; the software catalogue's sits between documents and forum.
    registry.addSettingsEntry(shortcut(60, formations, G::school, P::formations()));
    // Two shortcuts use other glyphs than their drawer rows: barChart instead of assessment for
    // reports, and description instead of folder for documents.
    registry.addSettingsEntry(shortcut(70, reports, G::barChart, P::reports()));
    registry.addSettingsEntry(shortcut(80, documents, G::description, P::documents()));
    registry.addSettingsEntry(shortcut(100, forum, G::forum, P::forum()));
    registry.addSettingsEntry(shortcut(110, tutorials, G::menuBook, P::tutorials()));
    registry.addSettingsEntry(shortcut(120, archives, G::archive, P::archives()));
}

}  // namespace

// Comes last in the table of appModules(), so its shell routes are tried after those of the other
// modules.
void declarePendingModule(ModuleRegistry& registry) {
    declareRoutes(registry);
    declareEntries(registry);
}
