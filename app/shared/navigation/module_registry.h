#pragma once

#include "features/auth/domain/route_access.h"
#include "shared/navigation/nav_item.h"
#include "shared/navigation/route_spec.h"
#include "shared/navigation/settings_entry.h"

#include <QString>

#include <optional>
#include <vector>

class AppLocalizations;

// What the feature modules declare: their routes, their sidebar, drawer and settings entries and
// the access rules of their routes. The application builds one registry at start from its explicit
// list of modules; the router, the shell and the pages that link by role read it.
class ModuleRegistry {
  public:
    // A route as the registry knows it, flattened: its full path and the module that declared it.
    struct RouteEntry {
        QString path;  // "/utilisateurs/:id/modifier"
        QString name;
        QString module;
        RouteGroup group = RouteGroup::shell;
        const RouteSpec* declaration = nullptr;
    };

    ModuleRegistry() = default;
    ModuleRegistry(const ModuleRegistry&) = delete;
    ModuleRegistry& operator=(const ModuleRegistry&) = delete;

    // Declaring. Everything declared after `beginModule` belongs to that module.
    void beginModule(const QString& name);
    void addRoute(RouteGroup group, RouteSpec route);
    void addSidebarEntry(NavEntry entry);
    void addDrawerEntry(NavEntry entry);
    void addSettingsEntry(SettingsEntry entry);

    // Reading.
    const std::vector<RouteSpec>& routes(RouteGroup group) const;
    // Every route and sub-route, in the router's order.
    std::vector<RouteEntry> allRoutes() const;
    std::optional<RouteEntry> routeNamed(const QString& name) const;

    // Entries by ascending order, labels in the given language.
    std::vector<NavItem> sidebarItems(const AppLocalizations& l10n) const;
    std::vector<NavItem> drawerItems(const AppLocalizations& l10n) const;
    // Every settings entry, in the order declared (visibleSettingsEntries sorts and filters them).
    const std::vector<SettingsEntry>& settingsEntries() const { return settings_; }

    // The access rules of every route that declares one, the most specific prefix first.
    const RouteAccess& access() const { return access_; }

    // The header's title for a location: the longest declared prefix's, or empty.
    QString titleFor(const QString& location, const AppLocalizations& l10n) const;
    // Whether a path of two segments ("/stock/articles") is a section of its own.
    bool isOwnSection(const QString& path) const;

  private:
    struct Group {
        std::vector<RouteSpec> routes;
        std::vector<QString> modules;  // the module of each top-level route
    };
    struct TitleRow {
        QString prefix;
        HeaderTitle title;
    };

    void collect(const RouteSpec& route, const QString& parentPath, const QString& module,
                 RouteGroup group, std::vector<RouteEntry>& out) const;
    void rebuildDerived();

    Group groups_[3];
    std::vector<NavEntry> sidebar_;
    std::vector<NavEntry> drawer_;
    std::vector<SettingsEntry> settings_;
    QString module_;
    RouteAccess access_;
    std::vector<TitleRow> titles_;
    std::vector<QString> ownSections_;
};
