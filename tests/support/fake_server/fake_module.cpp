/*
 * Puts a subsystem's endpoints into the server's router, each wrapped in a guard that runs before
 * its handler. On a request the guard asks the world which account is signed in, lets the access
 * rule judge it, and answers the common refusal when it fails. A fixed reply takes the same path,
 * through a handler that returns it.
 */
#include "support/fake_server/fake_module.h"

#include "support/fake_api_server.h"

namespace {

// The world rides along with every route, so that it lives as long as the server's routes.
FakeHandler guarded(std::shared_ptr<FakeWorld> world, FakeAccess access, FakeHandler handler) {
    return [world = std::move(world), access = std::move(access),
            handler = std::move(handler)](const RecordedRequest& request) {
        if (!access.allows(world->signedIn(request))) {
            return FakeModule::refused();
        }
        return handler(request);
    };
}

}  // namespace

FakeModule::FakeModule(FakeApiServer& server, std::shared_ptr<FakeWorld> world, QString name)
    : server_(server), world_(std::move(world)), name_(std::move(name)) {}

void FakeModule::on(const QByteArray& method, const QString& pattern, FakeHandler handler,
                    FakeAccess access) {
    // Taken before the move below: the values in the braces are evaluated left to right, so a
    // description read after the guard is built would come from a moved-from access.
    const QString shown = access.describe();
    server_.router().add({FakeRouteLayer::seeded, method, FakeRoutePattern(pattern),
                          guarded(world_, std::move(access), std::move(handler)), shown, name_});
}

void FakeModule::on(const QByteArray& method, const QString& pattern, FakeReply reply,
                    FakeAccess access) {
    on(
        method, pattern, [reply](const RecordedRequest&) { return reply; }, std::move(access));
}

void FakeModule::allowWithoutToken(const QString& path) {
    server_.allowWithoutToken(path);
}

void FakeModule::allowWithoutTokenUnder(const QString& folder) {
    server_.allowWithoutTokenUnder(folder);
}

FakeReply FakeModule::refused() {
    return FakeReply::failure(403, QStringLiteral("Accès refusé"));
}
