// What the shell polls: the server test, unread counts, the incoming-call check, the update
// manifest.
#include "support/fake_server/fake_module.h"

#include <QJsonArray>
#include <QJsonObject>

// The replies are built once, when the module is installed, and do not depend on the world:
// marking a notification as read elsewhere leaves the unread count at 3. A test that needs another
// figure has to replace the reply.
void installShellModule(FakeModule& module) {
    // The server test and the update manifest answer without a token, so both can be called before
    // signing in. The other routes here get no such exemption.
    module.allowWithoutToken(QStringLiteral("/health"));
    module.allowWithoutToken(QStringLiteral("/app/version"));
    module.on("GET", QStringLiteral("/health"),
              FakeReply::envelope(QJsonObject{{QStringLiteral("status"), QStringLiteral("ok")}}));
    module.on("GET", QStringLiteral("/notifications/unread-count"),
              FakeReply::envelope(QJsonObject{{QStringLiteral("count"), 3}}));
    module.on("GET", QStringLiteral("/messagerie/non-lu"),
              FakeReply::envelope(QJsonObject{{QStringLiteral("count"), 1}}));
    module.on("GET", QStringLiteral("/messagerie/conversations"),
              FakeReply::envelope(QJsonArray{}));
    module.on("GET", QStringLiteral("/appels/actif"), FakeReply::envelope(QJsonValue::Null));
    module.on("GET", QStringLiteral("/app/version"),
              FakeReply::envelope(QJsonObject{
                  {QStringLiteral("version"), QStringLiteral("1.0.24")},
                  {QStringLiteral("notes"), QStringLiteral("Version de démonstration")},
                  {QStringLiteral("published_at"), QStringLiteral("2025-03-01T10:00:00Z")}}));
}
