/*
 * Keeps the routes in the order they were added and picks one for a request. Adding first drops
 * the route with the same layer, method and pattern text, so that no such triple occurs twice. A
 * lookup splits the path once, goes through the test layer and then the seeded one, and hands back
 * copies of the handler and the captured parameters, which stay valid if the table changes later.
 */
#include "support/fake_server/fake_router.h"

#include <algorithm>

void FakeRouter::add(FakeRoute route) {
    std::erase_if(routes_, [&](const FakeRoute& r) {
        return r.layer == route.layer && r.method == route.method &&
               r.pattern.text() == route.pattern.text();
    });
    // Goes to the end of the list even when it replaces an older route, so it counts as the newest
    // when patterns tie.
    routes_.push_back(std::move(route));
}

std::optional<FakeRouter::Match> FakeRouter::find(const QByteArray& method,
                                                  const QString& path) const {
    const QStringList segments = path.split(u'/');
    for (const FakeRouteLayer layer : {FakeRouteLayer::test, FakeRouteLayer::seeded}) {
        const FakeRoute* best = nullptr;
        FakeRouteParams bestParams;
        for (const FakeRoute& route : routes_) {
            if (route.layer != layer || route.method != method) {
                continue;
            }
            std::optional<FakeRouteParams> params = route.pattern.match(segments);
            // Equality also replaces the best so far, which makes the later of two equally
            // specific routes win, such as /a/:id and /a/:name.
            if (params && (!best || route.pattern.compareSpecificity(best->pattern) >= 0)) {
                best = &route;
                bestParams = std::move(*params);
            }
        }
        // A match in the test layer ends the search, even if a seeded pattern is more specific.
        if (best) {
            return Match{best->handler, bestParams};
        }
    }
    return std::nullopt;
}

QStringList FakeRouter::table() const {
    struct Row {
        QString method;
        QString pattern;
        QString access;
        QString module;
    };
    std::vector<Row> rows;
    qsizetype methodWidth = 0;
    qsizetype patternWidth = 0;
    qsizetype accessWidth = 0;
    for (const FakeRoute& route : routes_) {
        Row row{QString::fromLatin1(route.method), route.pattern.text(),
                route.access.isEmpty() ? QStringLiteral("-") : route.access,
                route.layer == FakeRouteLayer::test ? QStringLiteral("test") : route.module};
        methodWidth = qMax(methodWidth, row.method.size());
        patternWidth = qMax(patternWidth, row.pattern.size());
        accessWidth = qMax(accessWidth, row.access.size());
        rows.push_back(std::move(row));
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return std::tie(a.pattern, a.method, a.module) < std::tie(b.pattern, b.method, b.module);
    });
    QStringList lines;
    for (const Row& row : rows) {
        lines.append(QStringLiteral("%1  %2  %3  %4")
                         .arg(row.method.leftJustified(methodWidth),
                              row.pattern.leftJustified(patternWidth),
                              row.access.leftJustified(accessWidth), row.module));
    }
    return lines;
}
