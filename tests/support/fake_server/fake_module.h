#pragma once

#include "support/fake_reply.h"
#include "support/fake_server/fake_access.h"
#include "support/fake_server/fake_router.h"
#include "support/fake_server/fake_world.h"

#include <QByteArray>
#include <QString>

#include <memory>

class FakeApiServer;

// What one subsystem module installs its seeded endpoints through: routes in the server's seeded
// layer, named after the module in the route table, over the shared world. Handlers may hold
// references to the world and the server: both outlive every route.
class FakeModule {
  public:
    FakeModule(FakeApiServer& server, std::shared_ptr<FakeWorld> world, QString name);

    const QString& name() const { return name_; }
    FakeApiServer& server() { return server_; }
    FakeWorld& world() { return *world_; }

    // A seeded route ("*" or ":name" segments as for FakeApiServer::on). With an access, the
    // signed-in account must have it, else 403 {"success": false, "message": "Accès refusé"}.
    void on(const QByteArray& method, const QString& pattern, FakeHandler handler,
            FakeAccess access = {});
    void on(const QByteArray& method, const QString& pattern, FakeReply reply,
            FakeAccess access = {});
    // A path answered without a token (see FakeApiServer::allowWithoutToken).
    void allowWithoutToken(const QString& path);
    // Every path under a folder ("/tiles/") answered without a token.
    void allowWithoutTokenUnder(const QString& folder);

    // The answer of a route whose access the account lacks.
    static FakeReply refused();

  private:
    FakeApiServer& server_;
    std::shared_ptr<FakeWorld> world_;
    QString name_;
};
