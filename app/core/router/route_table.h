#pragma once

#include "core/router/route.h"

#include <QString>

#include <optional>
#include <vector>

// One matched level of a location: the route and the path up to it.
struct RouteMatchLevel {
    const Route* route = nullptr;
    QString location;
    int id = 0;
};

// The matched chain of a location, outermost route first (list, then detail, then edit).
struct RouteMatch {
    std::vector<RouteMatchLevel> levels;
    bool inShell() const { return !levels.empty() && levels.front().route->inShell; }
    const RouteMatchLevel& leaf() const { return levels.back(); }
};

class RouteTable {
  public:
    explicit RouteTable(std::vector<Route> routes = {}) : routes_(std::move(routes)) {}

    void add(Route route) { routes_.push_back(std::move(route)); }
    const std::vector<Route>& routes() const { return routes_; }

    // The chain for a path ("/equipements/7/modifier"); query and fragment are ignored.
    std::optional<RouteMatch> match(const QString& location) const;

    // The path part of a location: before "?" and "#", without a trailing "/" (except the root).
    static QString pathOf(const QString& location);
    // A segment read as the page's integer id: decimal, else 0 ("007" → 7, "abc" → 0).
    static int parseId(const QString& segment);

  private:
    std::vector<Route> routes_;
};
