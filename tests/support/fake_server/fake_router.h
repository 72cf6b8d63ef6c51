#pragma once

#include "support/fake_reply.h"
#include "support/fake_server/fake_route_pattern.h"
#include "support/recorded_request.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

using FakeHandler = std::function<FakeReply(const RecordedRequest&)>;

// Which installer a route belongs to. A test's own routes beat the seeded world's, whatever the
// order they were installed in.
enum class FakeRouteLayer { seeded, test };

struct FakeRoute {
    FakeRouteLayer layer = FakeRouteLayer::test;
    QByteArray method;
    FakeRoutePattern pattern;
    FakeHandler handler;
    QString access;  // what the route's guard asks for, as shown in the route table; empty if open
    QString module;  // the seeded subsystem that installed it; empty for a test's route
};

// The fake server's route table.
class FakeRouter {
  public:
    struct Match {
        FakeHandler handler;
        FakeRouteParams params;
    };

    // Adds a route; it replaces one of the same layer, method and pattern.
    void add(FakeRoute route);
    // The route that answers: a test route before any seeded one; within a layer the most specific
    // pattern (literal segments beat parameters), then the newest.
    std::optional<Match> find(const QByteArray& method, const QString& path) const;
    // One line per route, "METHOD  PATTERN  ACCESS  MODULE" in aligned columns ("-" for an open
    // route, "test" for a test's route), sorted by pattern then method.
    QStringList table() const;

  private:
    std::vector<FakeRoute> routes_;  // in installation order
};
