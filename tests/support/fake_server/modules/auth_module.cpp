// Sign-in: login, MFA, refresh, the session's account and permissions, password change, logout.
#include "support/fake_api_server.h"
#include "support/fake_server/fake_module.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Issues a token pair and ties it to the account's id, which is how a later request with that
// access token finds the account. mfa_verified repeats whether the account needs MFA: login sends
// such accounts to the MFA step instead, so one that gets here has passed it.
QJsonObject sessionFor(FakeApiServer& server, FakeWorld& world, const QJsonObject& account) {
    const int id = account.value(QStringLiteral("id")).toInt();
    const FakeTokenAuthority::Tokens tokens = server.tokens().issue();
    world.accounts().openSession(id, tokens.access, tokens.refresh);
    return QJsonObject{{QStringLiteral("user"), account},
                       {QStringLiteral("token"), tokens.access},
                       {QStringLiteral("refresh_token"), tokens.refresh},
                       {QStringLiteral("mfa_required"), false},
                       {QStringLiteral("mfa_verified"), world.accounts().needsMfa(id)}};
}

FakeReply expiredToken() {
    return FakeReply::failure(401, QStringLiteral("Token invalide ou expiré"));
}

FakeReply done(const QString& message) {
    return FakeReply::json(
        200, QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("message"), message}});
}

}  // namespace

// The handlers capture the server, the world and its accounts by reference and not the module
// itself, so they do not depend on how long the module lives.
void installAuthModule(FakeModule& module) {
    FakeApiServer& server = module.server();
    FakeWorld& world = module.world();
    FakeAccounts& accounts = world.accounts();

    module.on("POST", QStringLiteral("/auth/login"),
              [&server, &world, &accounts](const RecordedRequest& r) {
                  const QJsonObject body = r.json.toObject();
                  // The typed address is trimmed and lowered but the stored one is compared as it
                  // is, so a users row must hold its email in lower case to be able to sign in.
                  // The password is compared exactly.
                  const QString email =
                      body.value(QStringLiteral("email")).toString().trimmed().toLower();
                  const QString password = body.value(QStringLiteral("password")).toString();
                  for (const QJsonObject& account : world.table(QStringLiteral("users")).rows()) {
                      const int id = account.value(QStringLiteral("id")).toInt();
                      if (account.value(QStringLiteral("email")).toString() != email ||
                          accounts.password(id) != password) {
                          continue;
                      }
                      // The password alone opens no session here: the answer carries a token for
                      // the pending step, which /auth/mfa/verify takes as its bearer token.
                      if (accounts.needsMfa(id)) {
                          return FakeReply::envelope(
                              QJsonObject{{QStringLiteral("user"), account},
                                          {QStringLiteral("mfa_token"), accounts.startMfa(id)},
                                          {QStringLiteral("mfa_required"), true},
                                          {QStringLiteral("mfa_verified"), false}});
                      }
                      return FakeReply::envelope(sessionFor(server, world, account));
                  }
                  // Same answer for an unknown address and a wrong password.
                  return FakeReply::failure(401, QStringLiteral("Email ou mot de passe incorrect"));
              });

    module.on(
        "POST", QStringLiteral("/auth/mfa/verify"),
        [&server, &world, &accounts](const RecordedRequest& r) {
            const QString mfaToken = FakeAccounts::bearer(r);
            const std::optional<int> id = accounts.ofMfa(mfaToken);
            // A pending step whose account has since been deleted is answered like an unknown
            // token.
            const std::optional<QJsonObject> account =
                id ? world.table(QStringLiteral("users")).find(*id) : std::nullopt;
            if (!account) {
                return FakeReply::failure(401, QStringLiteral("Session MFA expirée"));
            }
            // One fixed code fits all accounts. It must be sent as text, since toString gives an
            // empty string for a JSON number. A wrong code returns before endMfa, so the step
            // stays open for another try.
            if (r.json.toObject().value(QStringLiteral("code")).toString().trimmed() != u"123456") {
                return FakeReply::failure(400, QStringLiteral("Code invalide"));
            }
            accounts.endMfa(mfaToken);
            return FakeReply::envelope(sessionFor(server, world, *account));
        });

    // Carries the MFA token of the pending step, not an access token.
    module.allowWithoutToken(QStringLiteral("/auth/mfa/resend"));
    module.on("POST", QStringLiteral("/auth/mfa/resend"), [&accounts](const RecordedRequest& r) {
        if (!accounts.ofMfa(FakeAccounts::bearer(r))) {
            return FakeReply::failure(401, QStringLiteral("Session MFA expirée"));
        }
        return done(QStringLiteral("Un nouveau code a été envoyé"));
    });

    // The token authority answers; the renewed tokens stand for the same account.
    module.on("POST", QStringLiteral("/auth/refresh"),
              [&server, &accounts](const RecordedRequest& r) {
                  // The old refresh token is kept because renewSession needs it to tell which
                  // session the new pair belongs to.
                  const QString used =
                      r.json.toObject().value(QStringLiteral("refresh_token")).toString();
                  FakeReply reply = server.tokens().refresh(r);
                  // A refused refresh leaves the sessions as they were; in both cases the
                  // authority's reply goes out unchanged.
                  if (reply.status == 200) {
                      const QJsonObject data = QJsonDocument::fromJson(reply.body)
                                                   .object()
                                                   .value(QStringLiteral("data"))
                                                   .toObject();
                      accounts.renewSession(used, data.value(QStringLiteral("token")).toString(),
                                            data.value(QStringLiteral("refresh_token")).toString());
                  }
                  return reply;
              });

    // Reads the account from the table on each call, so changes made since sign-in show.
    module.on("GET", QStringLiteral("/auth/verify"), [&world](const RecordedRequest& r) {
        const std::optional<QJsonObject> account = world.signedIn(r);
        return account ? FakeReply::envelope(*account) : expiredToken();
    });

    module.on("POST", QStringLiteral("/auth/logout"), done(QStringLiteral("Déconnexion réussie")));

    module.on(
        "PUT", QStringLiteral("/auth/password"), [&world, &accounts](const RecordedRequest& r) {
            const std::optional<QJsonObject> account = world.signedIn(r);
            if (!account) {
                return expiredToken();
            }
            const int id = account->value(QStringLiteral("id")).toInt();
            const QJsonObject body = r.json.toObject();
            // Checked before the new password, so a request wrong on both counts gets the 400 and
            // not the 422.
            if (body.value(QStringLiteral("current_password")).toString() !=
                accounts.password(id)) {
                return FakeReply::failure(400, QStringLiteral("Mot de passe actuel incorrect"));
            }
            const QString next = body.value(QStringLiteral("new_password")).toString();
            // Five characters are refused, six accepted.
            if (next.size() < 6) {
                return FakeReply::failure(
                    422, QStringLiteral("Données invalides"),
                    QJsonObject{{QStringLiteral("new_password"),
                                 QJsonArray{QStringLiteral("Minimum 6 caractères")}}});
            }
            accounts.setPassword(id, next);
            // Clears the flag on the stored row, so the account shown by the next login or verify
            // carries it as false.
            world.table(QStringLiteral("users"))
                .update(id, {{QStringLiteral("changer_mdp"), false}});
            return done(QStringLiteral("Mot de passe modifié"));
        });
}
