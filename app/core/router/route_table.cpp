/*
 * Matches a location against nested routes and gives the chain from the outermost route to the
 * leaf. match strips query and fragment, splits the path into segments and starts a recursive
 * search in which each level consumes the segments of its pattern. Routes are tried in table
 * order, and the first chain that uses up all the segments wins.
 */
#include "core/router/route_table.h"

#include <QStringList>

namespace {

// A level without an id segment of its own sees its parent's: the edit page of /x/7/modifier has 7.
bool matchLevels(const std::vector<Route>& routes, const QStringList& segments, int from,
                 const QString& prefix, int inheritedId, std::vector<RouteMatchLevel>& out) {
    for (const Route& route : routes) {
        const QStringList pattern = route.pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (from + pattern.size() > segments.size()) {
            continue;
        }
        int id = inheritedId;
        bool matches = true;
        for (int i = 0; i < pattern.size(); ++i) {
            const QString& want = pattern[i];
            const QString& have = segments[from + i];
            if (want == u":id") {
                // Any text matches here; "abc" gives id 0 rather than no match.
                id = RouteTable::parseId(have);
            } else if (want != have) {
                matches = false;
                break;
            }
        }
        if (!matches) {
            continue;
        }
        QString location = prefix;
        for (int i = 0; i < pattern.size(); ++i) {
            location += QLatin1Char('/') + segments[from + i];
        }
        const int next = from + int(pattern.size());
        // Pushed before descending and popped when no child completes the path. With route "a"
        // (child "b") followed by "a/c", the path /a/c pushes "a", drops it, then matches "a/c".
        // The level points into the table, so adding routes can invalidate an earlier match.
        out.push_back(RouteMatchLevel{&route, location, id});
        if (next == segments.size()) {
            return true;
        }
        if (matchLevels(route.children, segments, next, location, id, out)) {
            return true;
        }
        out.pop_back();
    }
    return false;
}

}  // namespace

QString RouteTable::pathOf(const QString& location) {
    QString path = location.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
    if (path.size() > 1 && path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    return path;
}

int RouteTable::parseId(const QString& segment) {
    bool ok = false;
    const int id = segment.toInt(&ok, 10);
    return ok ? id : 0;
}

std::optional<RouteMatch> RouteTable::match(const QString& location) const {
    const QString path = pathOf(location);
    if (!path.startsWith(QLatin1Char('/'))) {
        return std::nullopt;
    }
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The root "/" has no segments and therefore matches no route.
    if (segments.isEmpty()) {
        return std::nullopt;
    }
    RouteMatch match;
    if (!matchLevels(routes_, segments, 0, QString(), 0, match.levels)) {
        return std::nullopt;
    }
    return match;
}
