#pragma once

#include "core/router/route.h"
#include "shared/navigation/shell_glyph.h"
#include "shared/navigation/twin_text.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class ModuleRegistry;
class ProviderContainer;
class RouteAccess;
class QWidget;

// What a feature's page factory is given: the container to read its providers from, the
// navigation request, the application's access rules (for pages that offer links by role) and
// what every module declared (the places the settings page leads to).
struct PageContext {
    ProviderContainer& container;
    const PageRequest& request;
    const RouteAccess& access;
    const ModuleRegistry& modules;
};

using PageBuilder = std::function<QWidget*(const PageContext&)>;

// Where a route's pages are drawn, and in which order the router tries the groups: the sign-in
// pages, then the shell's pages, then the full-window pages.
enum class RouteGroup { signIn, shell, fullWindow };

// The header's title for a route and every location under it (the longest declared prefix wins);
// `exact` titles only the route itself.
struct HeaderTitle {
    TwinText text;
    bool exact = false;
};

// Who may open a route and everything under it (see RouteAccess).
struct RouteAccessSpec {
    int minimumLevel = 0;
    bool closedToSuperviseurZolt = false;
};

// One route as a feature declares it. `pattern` holds one or more path segments without the
// leading "/" ("utilisateurs", ":id", "parametres/offline"); children nest under it and are tried
// in order ("nouveau" before ":id").
struct RouteSpec {
    QString pattern;
    QString name;
    TwinText screen;  // the screen's name, shown by a placeholder until the page exists
    TransitionType transition = TransitionType::slide;
    bool onDemand = false;  // built behind a loader, after the transition
    std::optional<HeaderTitle> title;
    std::optional<RouteAccessSpec> access;
    // A section of its own under another one's path ("/stock/articles"): its pages offer no way
    // back to the first segment.
    bool ownSection = false;
    PageBuilder page;  // empty: a placeholder naming the screen
    std::vector<RouteSpec> children;
};

// One entry of the sidebar or the drawer. Entries are shown by ascending `order` (positions go in
// tens, so that a feature can slot in between).
struct NavEntry {
    int order = 0;
    TwinText label;
    ShellGlyph icon = ShellGlyph::dashboard;
    std::optional<ShellGlyph> inactiveIcon;  // when the inactive look differs
    QString route;
    QString permission;              // empty: none needed
    std::vector<NavEntry> children;  // sidebar sections only
};
