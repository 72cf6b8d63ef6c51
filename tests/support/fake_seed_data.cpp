#include "support/fake_seed_data.h"

#include "support/fake_api_server.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <tuple>

#include <memory>

namespace {

struct Account {
    QJsonObject user;
    QString password;
    bool mfa = false;
    bool deleted = false;  // removed through DELETE /users/{id}; indices stay stable for tokens
};

struct SeedState {
    QList<Account> accounts;
    QHash<QString, int> userOfAccess;   // access or MFA token → account index
    QHash<QString, int> userOfRefresh;  // refresh token → account index
    QHash<QString, int> userOfMfa;
    int mfaCounter = 0;
    QHash<QString, QByteArray> uploads;  // path → bytes of the pictures sent with accounts
};

QJsonObject user(int id, const QString& email, const QString& nom, const QString& prenom,
                 const QString& role, int roleId, QJsonValue regionId, QJsonValue structureId,
                 const QString& fonction, bool changerMdp, const QStringList& permissions) {
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("email"), email},
        {QStringLiteral("nom"), nom},
        {QStringLiteral("prenom"), prenom},
        {QStringLiteral("role_code"), role},
        {QStringLiteral("role_id"), roleId},
        {QStringLiteral("region_id"), regionId},
        {QStringLiteral("structure_id"), structureId},
        {QStringLiteral("telephone"),
         QStringLiteral("+225 07 00 00 %1").arg(id, 2, 10, QLatin1Char('0'))},
        {QStringLiteral("fonction"), fonction},
        {QStringLiteral("matricule"), QStringLiteral("KV-%1").arg(id, 4, 10, QLatin1Char('0'))},
        {QStringLiteral("avatar"), QJsonValue::Null},
        {QStringLiteral("actif"), 1},
        {QStringLiteral("changer_mdp"), changerMdp},
        {QStringLiteral("permissions"), QJsonArray::fromStringList(permissions)},
        {QStringLiteral("created_at"), QStringLiteral("2025-01-06T08:30:00.000000Z")}};
}

std::shared_ptr<SeedState> seed() {
    auto state = std::make_shared<SeedState>();
    const QStringList all = {
        QStringLiteral("structures.lire"),     QStringLiteral("equipements.lire"),
        QStringLiteral("equipements.ecrire"),  QStringLiteral("utilisateurs.lire"),
        QStringLiteral("utilisateurs.ecrire"), QStringLiteral("rapports.lire")};
    state->accounts = {
        {user(1, QStringLiteral("admin@korvane.example"), QStringLiteral("Kouassi"),
              QStringLiteral("Awa"), QStringLiteral("admin_national"), 1, QJsonValue::Null,
              QJsonValue::Null, QStringLiteral("Directrice des systèmes d'information"), false,
              all),
         QStringLiteral("Korvane2025!")},
        {user(2, QStringLiteral("chef@korvane.example"), QStringLiteral("Traoré"),
              QStringLiteral("Ibrahim"), QStringLiteral("chef_service"), 3, 2, QStringLiteral("7"),
              QStringLiteral("Chef du service informatique"), false,
              {QStringLiteral("structures.lire"), QStringLiteral("equipements.lire")}),
         QStringLiteral("Korvane2025!"), true},
        {user(3, QStringLiteral("agent@korvane.example"), QStringLiteral("Yao"),
              QStringLiteral("Koffi"), QStringLiteral("agent"), 5, 2, QStringLiteral("7"),
              QStringLiteral("Technicien"), true, {QStringLiteral("equipements.lire")}),
         QStringLiteral("Temporaire1")},
        {user(4, QStringLiteral("regional@korvane.example"), QStringLiteral("Bamba"),
              QStringLiteral("Mariam"), QStringLiteral("admin_regional"), 2, 2, QJsonValue::Null,
              QStringLiteral("Administratrice régionale"), false,
              {QStringLiteral("structures.lire"), QStringLiteral("utilisateurs.lire")}),
         QStringLiteral("Korvane2025!")},
        {user(5, QStringLiteral("superviseur@korvane.example"), QStringLiteral("Diallo"),
              QStringLiteral("Fatou"), QStringLiteral("superviseur_zolt"), 16, QJsonValue::Null,
              QJsonValue::Null, QStringLiteral("Superviseuse"), false,
              {QStringLiteral("rapports.lire")}),
         QStringLiteral("Korvane2025!")},
    };
    // Further accounts for the user list (two pages and a bit); nobody signs in with them.
    const QList<std::tuple<QString, QString, QString, int>> staff = {
        {QStringLiteral("Koné"), QStringLiteral("Aminata"), QStringLiteral("agent"), 1},
        {QStringLiteral("Ouattara"), QStringLiteral("Serge"), QStringLiteral("chef_service"), 1},
        {QStringLiteral("N'Guessan"), QStringLiteral("Esther"), QStringLiteral("agent"), 0},
        {QStringLiteral("Coulibaly"), QStringLiteral("Drissa"), QStringLiteral("admin_regional"),
         1},
        {QStringLiteral("Kouamé"), QStringLiteral("Brice"), QStringLiteral("agent"), 1},
        {QStringLiteral("Touré"), QStringLiteral("Salimata"), QStringLiteral("superviseur_zolt"),
         1},
        {QStringLiteral("Adjoumani"), QStringLiteral("Paul"), QStringLiteral("agent"), 0}};
    int nextId = 6;
    for (const auto& [nom, prenom, role, actif] : staff) {
        const int id = nextId++;
        QJsonObject u = user(id, QStringLiteral("user%1@korvane.example").arg(id), nom, prenom,
                             role, 5, 2, 7, QStringLiteral("Technicien"), false, {});
        u.insert(QStringLiteral("actif"), actif);
        u.insert(QStringLiteral("region_nom"), QStringLiteral("Bouaké"));
        u.insert(QStringLiteral("structure_nom"), QStringLiteral("Centre hospitalier régional"));
        state->accounts.append({u, QUuid::createUuid().toString()});
    }
    return state;
}

std::optional<int> accountOf(const SeedState& state, const RecordedRequest& request) {
    const QByteArray header = request.header("Authorization").value_or(QByteArray());
    const QString token = QString::fromUtf8(header.mid(7));
    const auto it = state.userOfAccess.constFind(token);
    return it == state.userOfAccess.cend() ? std::nullopt : std::optional<int>(*it);
}

QJsonObject signedIn(SeedState& state, FakeApiServer& server, int index) {
    const FakeTokenAuthority::Tokens tokens = server.tokens().issue();
    state.userOfAccess.insert(tokens.access, index);
    state.userOfRefresh.insert(tokens.refresh, index);
    return QJsonObject{{QStringLiteral("user"), state.accounts[index].user},
                       {QStringLiteral("token"), tokens.access},
                       {QStringLiteral("refresh_token"), tokens.refresh},
                       {QStringLiteral("mfa_required"), false},
                       {QStringLiteral("mfa_verified"), state.accounts[index].mfa}};
}

void installAuth(FakeApiServer& server, const std::shared_ptr<SeedState>& state) {
    server.on("POST", QStringLiteral("/auth/login"), [&server, state](const RecordedRequest& r) {
        const QJsonObject body = r.json.toObject();
        const QString email = body.value(QStringLiteral("email")).toString().trimmed().toLower();
        for (int i = 0; i < state->accounts.size(); ++i) {
            const Account& account = state->accounts[i];
            if (account.user.value(QStringLiteral("email")).toString() != email ||
                account.password != body.value(QStringLiteral("password")).toString()) {
                continue;
            }
            if (account.mfa) {
                const QString mfaToken = QStringLiteral("mfa-%1").arg(++state->mfaCounter);
                state->userOfMfa.insert(mfaToken, i);
                return FakeReply::envelope(QJsonObject{{QStringLiteral("user"), account.user},
                                                       {QStringLiteral("mfa_token"), mfaToken},
                                                       {QStringLiteral("mfa_required"), true},
                                                       {QStringLiteral("mfa_verified"), false}});
            }
            return FakeReply::envelope(signedIn(*state, server, i));
        }
        return FakeReply::failure(401, QStringLiteral("Email ou mot de passe incorrect"));
    });
    server.on(
        "POST", QStringLiteral("/auth/mfa/verify"), [&server, state](const RecordedRequest& r) {
            const QString mfaToken =
                QString::fromUtf8(r.header("Authorization").value_or(QByteArray()).mid(7));
            const auto it = state->userOfMfa.constFind(mfaToken);
            if (it == state->userOfMfa.cend()) {
                return FakeReply::failure(401, QStringLiteral("Session MFA expirée"));
            }
            if (r.json.toObject().value(QStringLiteral("code")).toString().trimmed() != u"123456") {
                return FakeReply::failure(400, QStringLiteral("Code invalide"));
            }
            const int index = *it;
            state->userOfMfa.remove(mfaToken);
            return FakeReply::envelope(signedIn(*state, server, index));
        });
    // Carries the MFA token of the pending step, not an access token.
    server.allowWithoutToken(QStringLiteral("/auth/mfa/resend"));
    server.on("POST", QStringLiteral("/auth/mfa/resend"), [state](const RecordedRequest& r) {
        const QString mfaToken =
            QString::fromUtf8(r.header("Authorization").value_or(QByteArray()).mid(7));
        if (!state->userOfMfa.contains(mfaToken)) {
            return FakeReply::failure(401, QStringLiteral("Session MFA expirée"));
        }
        return FakeReply::json(200, QJsonObject{{QStringLiteral("success"), true},
                                                {QStringLiteral("message"),
                                                 QStringLiteral("Un nouveau code a été envoyé")}});
    });
    server.on("POST", QStringLiteral("/auth/refresh"), [&server, state](const RecordedRequest& r) {
        const QString used = r.json.toObject().value(QStringLiteral("refresh_token")).toString();
        const std::optional<int> index = state->userOfRefresh.contains(used)
                                             ? std::optional<int>(state->userOfRefresh.value(used))
                                             : std::nullopt;
        FakeReply reply = server.tokens().refresh(r);
        if (reply.status == 200 && index) {
            const QJsonObject data = QJsonDocument::fromJson(reply.body)
                                         .object()
                                         .value(QStringLiteral("data"))
                                         .toObject();
            state->userOfAccess.insert(data.value(QStringLiteral("token")).toString(), *index);
            if (data.contains(QStringLiteral("refresh_token"))) {
                state->userOfRefresh.remove(used);
                state->userOfRefresh.insert(data.value(QStringLiteral("refresh_token")).toString(),
                                            *index);
            }
        }
        return reply;
    });
    server.on("GET", QStringLiteral("/auth/verify"), [state](const RecordedRequest& r) {
        const std::optional<int> index = accountOf(*state, r);
        if (!index) {
            return FakeReply::failure(401, QStringLiteral("Token invalide ou expiré"));
        }
        return FakeReply::envelope(state->accounts[*index].user);
    });
    server.on("POST", QStringLiteral("/auth/logout"), [](const RecordedRequest&) {
        return FakeReply::json(
            200, QJsonObject{{QStringLiteral("success"), true},
                             {QStringLiteral("message"), QStringLiteral("Déconnexion réussie")}});
    });
    server.on("PUT", QStringLiteral("/auth/password"), [state](const RecordedRequest& r) {
        const std::optional<int> index = accountOf(*state, r);
        if (!index) {
            return FakeReply::failure(401, QStringLiteral("Token invalide ou expiré"));
        }
        Account& account = state->accounts[*index];
        const QJsonObject body = r.json.toObject();
        if (body.value(QStringLiteral("current_password")).toString() != account.password) {
            return FakeReply::failure(400, QStringLiteral("Mot de passe actuel incorrect"));
        }
        const QString next = body.value(QStringLiteral("new_password")).toString();
        if (next.size() < 6) {
            return FakeReply::failure(
                422, QStringLiteral("Données invalides"),
                QJsonObject{{QStringLiteral("new_password"),
                             QJsonArray{QStringLiteral("Minimum 6 caractères")}}});
        }
        account.password = next;
        account.user.insert(QStringLiteral("changer_mdp"), false);
        return FakeReply::json(
            200, QJsonObject{{QStringLiteral("success"), true},
                             {QStringLiteral("message"), QStringLiteral("Mot de passe modifié")}});
    });
}

void installShell(FakeApiServer& server) {
    server.on("GET", QStringLiteral("/health"),
              FakeReply::envelope(QJsonObject{{QStringLiteral("status"), QStringLiteral("ok")}}));
    server.on("GET", QStringLiteral("/notifications/unread-count"),
              FakeReply::envelope(QJsonObject{{QStringLiteral("count"), 3}}));
    server.on("GET", QStringLiteral("/messagerie/non-lu"),
              FakeReply::envelope(QJsonObject{{QStringLiteral("count"), 1}}));
    server.on("GET", QStringLiteral("/messagerie/conversations"),
              FakeReply::envelope(QJsonArray{}));
    server.on("GET", QStringLiteral("/appels/actif"), FakeReply::envelope(QJsonValue::Null));
    server.on("GET", QStringLiteral("/app/version"),
              FakeReply::envelope(QJsonObject{
                  {QStringLiteral("version"), QStringLiteral("1.0.24")},
                  {QStringLiteral("notes"), QStringLiteral("Version de démonstration")},
                  {QStringLiteral("published_at"), QStringLiteral("2025-03-01T10:00:00Z")}}));
}

// The names the server joins to an account from its region and structure ids.
QJsonValue regionName(const QJsonValue& id) {
    switch (id.toVariant().toInt()) {
        case 1:
            return QStringLiteral("Abidjan");
        case 2:
            return QStringLiteral("Bouaké");
        default:
            return QJsonValue::Null;
    }
}

QJsonValue structureName(const QJsonValue& id) {
    return id.toVariant().toInt() == 7 ? QJsonValue(QStringLiteral("Centre hospitalier régional"))
                                       : QJsonValue(QJsonValue::Null);
}

// A creation or update as the server stores it: JSON fields or form fields (numbers sent as text
// are kept as numbers), the picture kept under an uploads path, the password never stored on the
// account, the region and structure names joined again.
void applyWrite(SeedState& state, QJsonObject& user, const RecordedRequest& r) {
    static const QStringList numbers = {QStringLiteral("actif"), QStringLiteral("region_id"),
                                        QStringLiteral("structure_id")};
    const QJsonObject changes = r.json.toObject();
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        user.insert(it.key(), it.value());
    }
    for (const RecordedPart& part : r.parts) {
        if (!part.fileName.isEmpty()) {
            const QString path = QStringLiteral("/uploads/avatars/%1-%2.jpg")
                                     .arg(user.value(QStringLiteral("id")).toInt())
                                     .arg(state.uploads.size() + 1);
            state.uploads.insert(path, part.bytes);
            user.insert(part.name, path);
        } else if (numbers.contains(part.name)) {
            user.insert(part.name, part.text().toInt());
        } else {
            user.insert(part.name, part.text());
        }
    }
    user.remove(QStringLiteral("mot_de_passe"));
    user.insert(QStringLiteral("region_nom"), regionName(user.value(QStringLiteral("region_id"))));
    user.insert(QStringLiteral("structure_nom"),
                structureName(user.value(QStringLiteral("structure_id"))));
}

void installUsers(FakeApiServer& server, const std::shared_ptr<SeedState>& state) {
    server.on("GET", QStringLiteral("/uploads/avatars/*"), [state](const RecordedRequest& r) {
        const auto found = state->uploads.constFind(r.path);
        return found == state->uploads.constEnd()
                   ? FakeReply::failure(404, QStringLiteral("Fichier introuvable"))
                   : FakeReply::raw(200, *found, "image/jpeg");
    });
    server.on("GET", QStringLiteral("/users"), [state](const RecordedRequest& r) {
        const QString search = r.queryValue(QStringLiteral("search")).value_or(QString()).toLower();
        const QString role = r.queryValue(QStringLiteral("role_code")).value_or(QString());
        const QString actif = r.queryValue(QStringLiteral("actif")).value_or(QString());
        QJsonArray matching;
        for (const Account& account : state->accounts) {
            if (account.deleted) {
                continue;
            }
            const QJsonObject& u = account.user;
            const QString text = (u.value(QStringLiteral("nom")).toString() + QLatin1Char(' ') +
                                  u.value(QStringLiteral("prenom")).toString() + QLatin1Char(' ') +
                                  u.value(QStringLiteral("email")).toString())
                                     .toLower();
            if ((!search.isEmpty() && !text.contains(search)) ||
                (!role.isEmpty() && u.value(QStringLiteral("role_code")).toString() != role) ||
                (!actif.isEmpty() &&
                 QString::number(u.value(QStringLiteral("actif")).toInt()) != actif)) {
                continue;
            }
            matching.append(u);
        }
        const int perPage =
            qMax(1, r.queryValue(QStringLiteral("per_page")).value_or(QStringLiteral("5")).toInt());
        const int page =
            qMax(1, r.queryValue(QStringLiteral("page")).value_or(QStringLiteral("1")).toInt());
        QJsonArray slice;
        for (int i = (page - 1) * perPage; i < matching.size() && i < page * perPage; ++i) {
            slice.append(matching[i]);
        }
        return FakeReply::page(slice, static_cast<int>(matching.size()), page, perPage);
    });
    // Added before the fixed sub-paths: the newest matching route answers.
    server.on("GET", QStringLiteral("/users/*"), [state](const RecordedRequest& r) {
        const int id = r.path.section(u'/', 2, 2).toInt();
        for (const Account& account : state->accounts) {
            if (!account.deleted && account.user.value(QStringLiteral("id")).toInt() == id) {
                return FakeReply::envelope(account.user);
            }
        }
        return FakeReply::failure(404, QStringLiteral("Utilisateur introuvable"));
    });
    server.on("PUT", QStringLiteral("/users/*"), [state](const RecordedRequest& r) {
        const int id = r.path.section(u'/', 2, 2).toInt();
        for (Account& account : state->accounts) {
            if (!account.deleted && account.user.value(QStringLiteral("id")).toInt() == id) {
                applyWrite(*state, account.user, r);
                return FakeReply::envelope(account.user);
            }
        }
        return FakeReply::failure(404, QStringLiteral("Utilisateur introuvable"));
    });
    server.on("DELETE", QStringLiteral("/users/*"), [state](const RecordedRequest& r) {
        const int id = r.path.section(u'/', 2, 2).toInt();
        const std::optional<int> caller = accountOf(*state, r);
        for (Account& account : state->accounts) {
            if (!account.deleted && account.user.value(QStringLiteral("id")).toInt() == id) {
                if (caller &&
                    state->accounts[*caller].user.value(QStringLiteral("id")).toInt() == id) {
                    return FakeReply::failure(
                        403, QStringLiteral("Impossible de supprimer son propre compte"));
                }
                account.deleted = true;
                return FakeReply::empty(204);
            }
        }
        return FakeReply::failure(404, QStringLiteral("Utilisateur introuvable"));
    });
    server.on("POST", QStringLiteral("/users"), [state](const RecordedRequest& r) {
        int id = 1;
        for (const Account& account : state->accounts) {
            id = qMax(id, account.user.value(QStringLiteral("id")).toInt() + 1);
        }
        QString password = r.json.toObject().value(QStringLiteral("mot_de_passe")).toString();
        for (const RecordedPart& part : r.parts) {
            if (part.name == QLatin1String("mot_de_passe")) {
                password = part.text();
            }
        }
        QJsonObject u{{QStringLiteral("id"), id}};
        applyWrite(*state, u, r);
        if (!u.contains(QStringLiteral("actif"))) {
            u.insert(QStringLiteral("actif"), 1);
        }
        // The new account signs in with the password it was given.
        state->accounts.append({u, password.isEmpty() ? QUuid::createUuid().toString() : password});
        return FakeReply::envelope(u, 201);
    });
    // The export: a small CSV or a stand-in PDF, as the Accept header asks.
    server.on("GET", QStringLiteral("/users/export"), [state](const RecordedRequest& r) {
        if (r.queryValue(QStringLiteral("format")) == QStringLiteral("pdf")) {
            return FakeReply::raw(200,
                                  QByteArrayLiteral("%PDF-1.4\n% liste des utilisateurs\n%%EOF\n"),
                                  "application/pdf");
        }
        QByteArray csv = "id;nom;prenom;email;role_code;actif\n";
        for (const Account& account : state->accounts) {
            if (account.deleted) {
                continue;
            }
            const QJsonObject& u = account.user;
            csv += QStringLiteral("%1;%2;%3;%4;%5;%6\n")
                       .arg(u.value(QStringLiteral("id")).toInt())
                       .arg(u.value(QStringLiteral("nom")).toString(),
                            u.value(QStringLiteral("prenom")).toString(),
                            u.value(QStringLiteral("email")).toString(),
                            u.value(QStringLiteral("role_code")).toString())
                       .arg(u.value(QStringLiteral("actif")).toInt())
                       .toUtf8();
        }
        return FakeReply::raw(200, csv, "text/csv");
    });
    server.on("GET", QStringLiteral("/users/regions"),
              FakeReply::envelope(
                  QJsonArray{QJsonObject{{QStringLiteral("id"), 1},
                                         {QStringLiteral("libelle"), QStringLiteral("Abidjan")}},
                             QJsonObject{{QStringLiteral("id"), 2},
                                         {QStringLiteral("libelle"), QStringLiteral("Bouaké")}}}));
    server.on("GET", QStringLiteral("/users/structures"),
              FakeReply::envelope(QJsonArray{QJsonObject{
                  {QStringLiteral("id"), 7},
                  {QStringLiteral("code"), QStringLiteral("CHR-BKE")},
                  {QStringLiteral("libelle"), QStringLiteral("Centre hospitalier régional")},
                  {QStringLiteral("ville"), QStringLiteral("Bouaké")},
                  {QStringLiteral("region_id"), 2}}}));
}

}  // namespace

void FakeSeedData::install(FakeApiServer& server) {
    const std::shared_ptr<SeedState> state = seed();
    server.setRequireToken(true);
    server.allowWithoutToken(QStringLiteral("/health"));
    server.allowWithoutToken(QStringLiteral("/app/version"));
    installAuth(server, state);
    installShell(server);
    installUsers(server, state);
}
