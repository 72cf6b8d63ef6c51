/*
 * Keeps what the feature modules declare and answers the router's and the shell's lookups from it.
 * Routes sit in three groups, with module names in a parallel list; after an added route,
 * rebuildDerived flattens the trees through allRoutes and collect, and makes the access rules,
 * header titles and own sections again. Navigation entries are stored as declared, then sorted and
 * put into the user's language when read. beginModule has to run before a module's addRoute calls,
 * because a route takes the module name current at that moment.
 */
#include "shared/navigation/module_registry.h"

#include "l10n/app_localizations.h"

#include <algorithm>

namespace {

// The enum's value is the slot in groups_, which has three; another RouteGroup would need a larger
// array and a place in allRoutes' list.
int indexOf(RouteGroup group) {
    return static_cast<int>(group);
}

// An empty parent yields the leading slash: "" with "utilisateurs" gives "/utilisateurs", and
// adding ":id" gives "/utilisateurs/:id".
QString joinPath(const QString& parent, const QString& pattern) {
    return parent + QLatin1Char('/') + pattern;
}

NavItem toItem(const NavEntry& entry, const AppLocalizations& l10n) {
    NavItem item;
    item.label = entry.label.in(l10n);
    item.activeIcon = entry.icon;
    // The entry's main icon is the active look; it serves for both looks when no inactive one is
    // declared.
    item.icon = entry.inactiveIcon.value_or(entry.icon);
    item.route = entry.route;
    item.permission = entry.permission;
    // Children keep the order declared; `order` is compared for top-level entries alone, in
    // toItems.
    for (const NavEntry& child : entry.children) {
        item.children.push_back(toItem(child, l10n));
    }
    return item;
}

// Takes the entries by value, so that sorting leaves the registry's own list as declared. Entries
// of equal order stay in declaration order.
std::vector<NavItem> toItems(std::vector<NavEntry> entries, const AppLocalizations& l10n) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const NavEntry& a, const NavEntry& b) { return a.order < b.order; });
    std::vector<NavItem> items;
    items.reserve(entries.size());
    for (const NavEntry& entry : entries) {
        items.push_back(toItem(entry, l10n));
    }
    return items;
}

bool underPrefix(const QString& location, const QString& prefix) {
    return location.startsWith(prefix);
}

}  // namespace

void ModuleRegistry::beginModule(const QString& name) {
    module_ = name;
}

void ModuleRegistry::addRoute(RouteGroup group, RouteSpec route) {
    Group& target = groups_[indexOf(group)];
    // Both lists grow together: allRoutes pairs a route with its module by index.
    target.routes.push_back(std::move(route));
    target.modules.push_back(module_);
    rebuildDerived();
}

void ModuleRegistry::addSidebarEntry(NavEntry entry) {
    sidebar_.push_back(std::move(entry));
}

void ModuleRegistry::addDrawerEntry(NavEntry entry) {
    drawer_.push_back(std::move(entry));
}

void ModuleRegistry::addSettingsEntry(SettingsEntry entry) {
    settings_.push_back(std::move(entry));
}

const std::vector<RouteSpec>& ModuleRegistry::routes(RouteGroup group) const {
    return groups_[indexOf(group)].routes;
}

// Depth first, a parent ahead of its children. The entry points at the RouteSpec held in groups_,
// so it must not be kept across a later addRoute, which may move the routes.
void ModuleRegistry::collect(const RouteSpec& route, const QString& parentPath,
                             const QString& module, RouteGroup group,
                             std::vector<RouteEntry>& out) const {
    const QString path = joinPath(parentPath, route.pattern);
    out.push_back(RouteEntry{path, route.name, module, group, &route});
    for (const RouteSpec& child : route.children) {
        collect(child, path, module, group, out);
    }
}

std::vector<ModuleRegistry::RouteEntry> ModuleRegistry::allRoutes() const {
    std::vector<RouteEntry> out;
    for (RouteGroup group : {RouteGroup::signIn, RouteGroup::shell, RouteGroup::fullWindow}) {
        const Group& source = groups_[indexOf(group)];
        for (size_t i = 0; i < source.routes.size(); ++i) {
            collect(source.routes[i], QString(), source.modules[i], group, out);
        }
    }
    return out;
}

// Flattens the routes again on each call and answers the first match in the router's order.
std::optional<ModuleRegistry::RouteEntry> ModuleRegistry::routeNamed(const QString& name) const {
    for (const RouteEntry& entry : allRoutes()) {
        if (entry.name == name) {
            return entry;
        }
    }
    return std::nullopt;
}

std::vector<NavItem> ModuleRegistry::sidebarItems(const AppLocalizations& l10n) const {
    return toItems(sidebar_, l10n);
}

std::vector<NavItem> ModuleRegistry::drawerItems(const AppLocalizations& l10n) const {
    return toItems(drawer_, l10n);
}

QString ModuleRegistry::titleFor(const QString& location, const AppLocalizations& l10n) const {
    // Rows run from the longest prefix down, so the first hit is the most specific. An exact row
    // that does not match lets the search go on: with "/stock/articles" exact, "/stock/articles/5"
    // falls back to the title of "/stock".
    for (const TitleRow& row : titles_) {
        const bool hit =
            row.title.exact ? location == row.prefix : underPrefix(location, row.prefix);
        if (hit) {
            return row.title.text.in(l10n);
        }
    }
    return {};
}

bool ModuleRegistry::isOwnSection(const QString& path) const {
    return std::find(ownSections_.begin(), ownSections_.end(), path) != ownSections_.end();
}

// The access rules, titles and sections follow from the routes; they are made again after each
// declaration (a few dozen routes, once at start).
void ModuleRegistry::rebuildDerived() {
    std::vector<RouteAccessRule> rules;
    titles_.clear();
    ownSections_.clear();
    for (const RouteEntry& entry : allRoutes()) {
        const RouteSpec& declared = *entry.declaration;
        if (declared.access) {
            rules.push_back(RouteAccessRule{entry.path, declared.access->minimumLevel,
                                            declared.access->closedToSuperviseurZolt});
        }
        if (declared.title) {
            titles_.push_back(TitleRow{entry.path, *declared.title});
        }
        if (declared.ownSection) {
            ownSections_.push_back(entry.path);
        }
    }
    // The most specific prefix first, so that a rule or title nested under another one wins.
    const auto longerFirst = [](const auto& a, const auto& b) {
        // Length stands for depth among nested prefixes: "/stock/articles" (15 characters) comes
        // before "/stock" (6). Equal lengths keep the router's order, as the sorts are stable.
        return a.prefix.size() > b.prefix.size();
    };
    std::stable_sort(rules.begin(), rules.end(), longerFirst);
    std::stable_sort(titles_.begin(), titles_.end(), longerFirst);
    access_ = RouteAccess(std::move(rules));
}
