// User administration: the accounts' list, detail, creation with a photo, update, deletion and
// export, and the regions and structures the user form offers.
#include "features/auth/domain/user_roles.h"
#include "support/fake_server/fake_crud.h"
#include "support/fake_server/fake_module.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

namespace {

// The "libelle" of the row a reference points at, as the server joins it; null for none.
QJsonValue libelleOf(const FakeTable& table, const QJsonValue& id) {
    // A reference may hold a number or numeric text, and the variant turns both 3 and "3" into 3.
    // Null or missing becomes 0, which gives null unless the table has a row 0.
    const std::optional<QJsonObject> row = table.find(id.toVariant().toInt());
    return row ? row->value(QStringLiteral("libelle")) : QJsonValue(QJsonValue::Null);
}

// Writes one line per user under the header, in the same column order. The id takes %1 first, so
// the four texts fill %2 to %5 and actif is left with %6. A missing text comes out empty and a
// missing number as 0.
QByteArray userCsv(const QList<QJsonObject>& users) {
    QByteArray csv = "id;nom;prenom;email;role_code;actif\n";
    for (const QJsonObject& u : users) {
        csv += QStringLiteral("%1;%2;%3;%4;%5;%6\n")
                   .arg(u.value(QStringLiteral("id")).toInt())
                   .arg(u.value(QStringLiteral("nom")).toString(),
                        u.value(QStringLiteral("prenom")).toString(),
                        u.value(QStringLiteral("email")).toString(),
                        u.value(QStringLiteral("role_code")).toString())
                   .arg(u.value(QStringLiteral("actif")).toInt())
                   .toUtf8();
    }
    return csv;
}

}  // namespace

// Describes the users resource to FakeCrud, then adds the export and the lists by hand. The
// lambdas hold the world by reference, so it must outlive the routes.
void installUsersModule(FakeModule& module) {
    FakeWorld& world = module.world();

    FakeResource users;
    users.path = QStringLiteral("/users");
    users.table = QStringLiteral("users");
    users.notFound = QStringLiteral("Utilisateur introuvable");
    users.list.search = {QStringLiteral("nom"), QStringLiteral("prenom"), QStringLiteral("email")};
    users.list.filters = {{QStringLiteral("role_code")}, {QStringLiteral("actif")}};
    users.list.perPage = 5;
    users.numericFields = {QStringLiteral("actif"), QStringLiteral("region_id"),
                           QStringLiteral("structure_id")};
    users.uploadFolder = QStringLiteral("avatars");
    users.removed = FakeReply::empty(204);
    // A role, when sent, is one the server knows.
    users.validate = [](const QJsonObject& fields, const std::optional<QJsonObject>&) {
        // Stays empty when the role is known. A role that is missing, null or not text is not
        // checked here, so an update may leave it out.
        QJsonObject errors;
        const QJsonValue role = fields.value(QStringLiteral("role_code"));
        if (role.isString() && !userRoles.find(role.toString())) {
            errors.insert(QStringLiteral("role_code"),
                          QJsonArray{QStringLiteral("Le rôle sélectionné est invalide.")});
        }
        return errors;
    };
    users.patch = false;
    // A new account signs in with the password it was given; no account keeps its password on
    // the row; the region and structure names are joined again on every write.
    users.beforeStore = [&world](QJsonObject& row, bool creating) {
        // Only a creation sets the sign-in password: one sent with an update is dropped below and
        // the account keeps its old one. The row must already have its id here, since the password
        // is filed under it.
        if (creating) {
            const QString password = row.value(QStringLiteral("mot_de_passe")).toString();
            // An empty or missing password is replaced by a random one, so the account exists but
            // no test can sign in to it by sending an empty password.
            world.accounts().setPassword(
                row.value(QStringLiteral("id")).toInt(),
                password.isEmpty() ? QUuid::createUuid().toString() : password);
            // An account is active unless told otherwise; an explicit 0 is kept.
            if (!row.contains(QStringLiteral("actif"))) {
                row.insert(QStringLiteral("actif"), 1);
            }
        }
        // Must come after the password is read above, and runs for updates too, so the row never
        // stores it.
        row.remove(QStringLiteral("mot_de_passe"));
        // Overwrites any region_nom the client sent, so the name follows region_id. An id matching
        // no region stores null.
        row.insert(QStringLiteral("region_nom"), libelleOf(world.table(QStringLiteral("regions")),
                                                           row.value(QStringLiteral("region_id"))));
        row.insert(QStringLiteral("structure_nom"),
                   libelleOf(world.table(QStringLiteral("structures")),
                             row.value(QStringLiteral("structure_id"))));
    };
    users.beforeRemove = [&world](const QJsonObject& row,
                                  const RecordedRequest& r) -> std::optional<FakeReply> {
        // Compares the account behind the request with the row about to go; a match answers 403
        // instead of deleting.
        if (world.accounts().signedIn(r) == row.value(QStringLiteral("id")).toInt()) {
            return FakeReply::failure(403,
                                      QStringLiteral("Impossible de supprimer son propre compte"));
        }
        return std::nullopt;
    };
    // The hooks and settings above must be filled in before this call, which takes the finished
    // description.
    FakeCrud::install(module, users);

    // A small CSV, or a stand-in PDF with ?format=pdf.
    module.on("GET", QStringLiteral("/users/export"), [&world](const RecordedRequest& r) {
        // Without a format, or with any other than pdf, the CSV below is sent. It holds every
        // user, whatever filters the query carries.
        if (r.queryValue(QStringLiteral("format")) == QStringLiteral("pdf")) {
            return FakeFiles::download(FakeFiles::pdf(QStringLiteral("liste des utilisateurs")),
                                       "application/pdf");
        }
        return FakeFiles::download(userCsv(world.table(QStringLiteral("users")).rows()),
                                   "text/csv");
    });
    module.on("GET", QStringLiteral("/users/regions"), [&world](const RecordedRequest&) {
        return FakeReply::envelope(world.table(QStringLiteral("regions")).toArray());
    });
    module.on("GET", QStringLiteral("/users/structures"), [&world](const RecordedRequest&) {
        return FakeReply::envelope(world.table(QStringLiteral("structures")).toArray());
    });
    // The technicians (role "agent") of one structure; none without a structure.
    module.on("GET", QStringLiteral("/users/technicians"), [&world](const RecordedRequest& r) {
        QJsonArray technicians;
        // A missing parameter and an empty one both become empty text, and both get an empty list
        // rather than an error.
        const QString structure = r.queryValue(QStringLiteral("structure_id")).value_or(QString());
        if (structure.isEmpty()) {
            return FakeReply::envelope(technicians);
        }
        for (const QJsonObject& u : world.table(QStringLiteral("users")).rows()) {
            const QJsonValue at = u.value(QStringLiteral("structure_id"));
            // The row may hold its structure as text or as a number, while the query is text. Both
            // 4 and "4" become "4" and match structure_id=4; a null one becomes "0".
            const QString atText = at.isString() ? at.toString() : QString::number(at.toInt());
            if (u.value(QStringLiteral("role_code")).toString() != userRoleCode(UserRole::viewer) ||
                atText != structure) {
                continue;
            }
            // Only the fields below leave the row, with the first name ahead of the last name.
            technicians.append(QJsonObject{
                {QStringLiteral("id"), u.value(QStringLiteral("id"))},
                {QStringLiteral("nom_complet"), u.value(QStringLiteral("prenom")).toString() +
                                                    QLatin1Char(' ') +
                                                    u.value(QStringLiteral("nom")).toString()},
                {QStringLiteral("telephone"), u.value(QStringLiteral("telephone"))}});
        }
        return FakeReply::envelope(technicians);
    });
}
