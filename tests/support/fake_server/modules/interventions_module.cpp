// Interventions: the list with its filters, detail, creation, update, start, completion,
// deletion, the day's list, the statistics and the export, over rows joined to the world's
// accounts, structures and tickets. Some values come as loosely as a real server sends them
// (a rating or a duration as text, a date without time).
#include "features/interventions/domain/intervention_abilities.h"
#include "features/interventions/domain/intervention_status.h"
#include "features/interventions/domain/intervention_type.h"
#include "support/fake_server/fake_coded_values.h"
#include "support/fake_server/fake_crud.h"
#include "support/fake_server/fake_files.h"
#include "support/fake_server/fake_module.h"
#include "support/fake_server/fake_row.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace {

using FakeRow::num;
using FakeRow::str;

// The first ten characters are the day in both forms the rows use, the full timestamp and the bare
// date. Anything else gives an invalid date, which matches no day in the list of today or the
// statistics.
QDate dayOf(const QJsonObject& row) {
    return QDate::fromString(str(row, "date_intervention").left(10), Qt::ISODate);
}

// The names the server joins on every answer.
QJsonObject joined(const FakeWorld& world, QJsonObject row) {
    // The row is taken by value, so the names go into the answer and not into the table. An id
    // that finds nothing gives null, which keeps the four joined keys present whether or not the
    // visit has a ticket.
    const auto user = world.table(QStringLiteral("users")).find(num(row, "technicien_id"));
    row.insert(QStringLiteral("technicien_nom"),
               user ? user->value(QStringLiteral("nom")) : QJsonValue(QJsonValue::Null));
    row.insert(QStringLiteral("technicien_prenom"),
               user ? user->value(QStringLiteral("prenom")) : QJsonValue(QJsonValue::Null));
    const auto structure = world.table(QStringLiteral("structures")).find(num(row, "structure_id"));
    row.insert(QStringLiteral("structure_nom"), structure
                                                    ? structure->value(QStringLiteral("libelle"))
                                                    : QJsonValue(QJsonValue::Null));
    const auto ticket = world.table(QStringLiteral("tickets")).find(num(row, "ticket_id"));
    row.insert(QStringLiteral("ticket_sujet"),
               ticket ? ticket->value(QStringLiteral("sujet")) : QJsonValue(QJsonValue::Null));
    return row;
}

// Places the visits around the world's clock, so the day's list, the month's count and the coming
// visits have content whatever the date: three visits fall on the current day. A table that
// already has rows is left as it is.
void seedInterventions(FakeWorld& world) {
    FakeTable& table = world.table(QStringLiteral("interventions"));
    if (table.size() > 0) {
        return;
    }
    const QDateTime now = world.clock().now();
    // A negative daysAgo lands in the future, so -2 is the day after tomorrow. The literal 000Z
    // after the milliseconds pads them to six digits and marks the time as UTC, as in
    // 2025-01-15T09:00:00.000000Z.
    const auto at = [&now](int daysAgo, int hour) {
        return QDateTime(now.date().addDays(-daysAgo), QTime(hour, 0), Qt::UTC)
            .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz000Z"));
    };
    // One seeded visit in short form. The technician and ticket are ids in the users and tickets
    // tables; zeros in the last three fields are turned into absent keys, not stored.
    struct Visit {
        int technician;
        int daysAgo;
        const char* type;
        const char* statut;
        const char* description;
        int duration;      // minutes; 0: none
        int satisfaction;  // 0: none
        int ticket;        // 0: none
    };
    // The order is not chronological, and the place in the list matters: the loop below derives
    // the hour, the equipment and the form of some values from it.
    const QList<Visit> visits = {
        {3, 40, "preventive", "terminee", "Visite trimestrielle du parc informatique", 135, 5, 0},
        {6, 35, "corrective", "terminee", "Remplacement de l'alimentation du serveur de fichiers",
         90, 4, 1},
        {10, 31, "installation", "terminee", "Installation de dix postes au service des urgences",
         300, 2, 0},
        {3, 20, "corrective", "terminee", "Réparation du réseau Wi-Fi du bâtiment B", 45, 0, 2},
        {6, 12, "urgence", "terminee", "Panne électrique de la salle serveur", 180, 3, 0},
        {10, 9, "preventive", "terminee", "Nettoyage des imprimantes du rez-de-chaussée", 60, 0, 0},
        {3, 6, "corrective", "annulee", "Écran noir au démarrage du poste d'accueil", 0, 0, 4},
        {6, 4, "installation", "terminee", "Mise en service du nouveau copieur", 75, 4, 0},
        {6, 1, "corrective", "terminee", "Clavier défaillant au secrétariat", 20, 5, 0},
        {10, 0, "urgence", "en_cours", "Coupure réseau au laboratoire d'analyses", 0, 0, 6},
        {3, 0, "preventive", "planifiee", "Vérification des onduleurs", 0, 0, 0},
        {7, 0, "corrective", "planifiee", "Logiciel de paie bloqué à l'ouverture", 0, 0, 5},
        {6, -2, "preventive", "planifiee", "Mise à jour des antivirus du service comptable", 0, 0,
         0},
        {6, -3, "preventive", "planifiee", "Contrôle des sauvegardes hebdomadaires", 0, 0, 0},
        {10, -8, "installation", "planifiee", "Câblage de la nouvelle salle de réunion", 0, 0, 0},
        {3, 45, "corrective", "annulee", "Imprimante hors ligne au bloc opératoire", 0, 0, 1},
        {7, 2, "corrective", "en_cours", "Pas d'accès à Internet en pédiatrie", 0, 0, 2},
    };
    // Numbers the visits from 1 and drives their variations. The first is planned at 09:00 on
    // equipment 2 and began at 09:30; the second is at 10:00 on equipment 3 and began at 10:30. A
    // visit inserted in the middle changes these for the ones after it, so add new ones at the
    // end.
    int n = 0;
    for (const Visit& v : visits) {
        ++n;
        QJsonObject row{{QStringLiteral("technicien_id"), v.technician},
                        {QStringLiteral("structure_id"), 7},
                        {QStringLiteral("type"), QLatin1String(v.type)},
                        {QStringLiteral("description"), QString::fromUtf8(v.description)},
                        {QStringLiteral("date_intervention"), at(v.daysAgo, 8 + n % 6)},
                        {QStringLiteral("statut"), QLatin1String(v.statut)},
                        {QStringLiteral("equipement_id"), n % 5 + 1}};
        // Leaves the key out instead of storing 0, which would look like a reference to a ticket.
        if (v.ticket > 0) {
            row.insert(QStringLiteral("ticket_id"), v.ticket);
        }
        const QString statut = QLatin1String(v.statut);
        // Planned and cancelled visits have no start time. Those in progress need one, since the
        // completion route computes their duration from it.
        if (statut != u"planifiee" && statut != u"annulee") {
            row.insert(QStringLiteral("heure_debut"),
                       QStringLiteral("%1:30").arg(8 + n % 3, 2, 10, QLatin1Char('0')));
        }
        if (v.duration > 0) {
            // Some durations and ratings come as text, as the server sometimes sends them.
            row.insert(
                QStringLiteral("duree_minutes"),
                n % 2 == 0 ? QJsonValue(QString::number(v.duration)) : QJsonValue(v.duration));
            row.insert(QStringLiteral("heure_fin"), QStringLiteral("16:15"));
            row.insert(QStringLiteral("resultat"), QStringLiteral("Intervention réalisée"));
        }
        // Independent of the duration, so some completed visits have no rating and the average has
        // rows to leave out.
        if (v.satisfaction > 0) {
            row.insert(QStringLiteral("satisfaction"),
                       n % 2 == 0 ? QJsonValue(QString::number(v.satisfaction))
                                  : QJsonValue(v.satisfaction));
            row.insert(QStringLiteral("feedback"), QStringLiteral("Merci pour la rapidité"));
        }
        table.insert(row);
    }
    // One planned visit given as a bare day.
    table.insert(QJsonObject{
        {QStringLiteral("technicien_id"), 10},
        {QStringLiteral("structure_id"), 7},
        {QStringLiteral("type"), QStringLiteral("installation")},
        {QStringLiteral("description"), QStringLiteral("Pose des bornes Wi-Fi")},
        {QStringLiteral("date_intervention"), now.date().addDays(12).toString(Qt::ISODate)},
        {QStringLiteral("statut"), QStringLiteral("planifiee")}});
}

// Who may write: the national administrator everything, the head of service and the regional
// administrator plan and edit, the technician edits (starts and completes).
void grantInterventionRights(FakeWorld& world) {
    // Adds to the permissions the accounts already have and skips those present, so a second run
    // changes nothing. The accounts must be in the world beforehand.
    FakeTable& users = world.table(QStringLiteral("users"));
    const QString create = permissionOf(InterventionAbility::create).toString();
    const QString edit = permissionOf(InterventionAbility::edit).toString();
    const QString remove = permissionOf(InterventionAbility::remove).toString();
    // Pairs of account id and rights. Other accounts, among them technicians 6, 7 and 10 of the
    // seeded visits, gain nothing here.
    const QList<std::pair<int, QStringList>> grants = {
        {1, {create, edit, remove}},
        {2, {create, edit}},
        {3, {edit}},
        {4, {create, edit}},
    };
    for (const auto& [id, permissions] : grants) {
        const std::optional<QJsonObject> row = users.find(id);
        // A world without one of these accounts is accepted; the others still get their rights.
        if (!row) {
            continue;
        }
        // The array is a copy, so the additions take effect only through the update below, which
        // writes the whole list back.
        QJsonArray all = row->value(QStringLiteral("permissions")).toArray();
        for (const QString& permission : permissions) {
            if (!all.contains(permission)) {
                all.append(permission);
            }
        }
        users.update(id, {{QStringLiteral("permissions"), all}});
    }
}

// Expects rows that went through joined: the technician's names are not stored, and their column
// would otherwise be blank.
QByteArray interventionCsv(const QList<QJsonObject>& rows) {
    QByteArray csv = "id;date;type;statut;description;technicien\n";
    for (const QJsonObject& r : rows) {
        // The texts are passed to one arg call, which fills their places in a single pass. With
        // chained calls, a description containing "%6" would have the technician's name put into
        // it.
        csv +=
            QStringLiteral("%1;%2;%3;%4;%5;%6 %7\n")
                .arg(num(r, "id"))
                .arg(dayOf(r).toString(Qt::ISODate), str(r, "type"), str(r, "statut"),
                     str(r, "description"), str(r, "technicien_prenom"), str(r, "technicien_nom"))
                .toUtf8();
    }
    return csv;
}

}  // namespace

// Rows and rights are put in the world before the routes are registered. The handlers hold the
// world by reference and read it at each request, so changes made by one route show in the others;
// the module itself is gone by then and must not be captured.
void installInterventionsModule(FakeModule& module) {
    FakeWorld& world = module.world();
    seedInterventions(world);
    grantInterventionRights(world);

    const FakeAccess edit{permissionOf(InterventionAbility::edit).toString(), {}};

    FakeResource interventions;
    interventions.path = QStringLiteral("/interventions");
    interventions.table = QStringLiteral("interventions");
    interventions.notFound = QStringLiteral("Intervention introuvable");
    interventions.list.search = {QStringLiteral("description"), QStringLiteral("resultat")};
    interventions.list.filters = {{QStringLiteral("statut")}, {QStringLiteral("type")}};
    // Latest visit first, so planned visits of the coming days precede the past ones.
    interventions.list.orderBy = QStringLiteral("date_intervention");
    interventions.list.descending = true;
    interventions.list.perPage = 8;
    interventions.required = {QStringLiteral("type"), QStringLiteral("date_intervention")};
    interventions.beforeStore = [](QJsonObject& row, bool creating) {
        // A status sent by the client is kept if it passed validation; the default applies only to
        // a creation that names none.
        if (creating && !row.contains(QStringLiteral("statut"))) {
            row.insert(QStringLiteral("statut"), QStringLiteral("planifiee"));
        }
        // A client may send back a row as it received it. The joined names are dropped so that the
        // table holds ids alone and does not keep copies that could grow stale.
        for (const char* key :
             {"technicien_nom", "technicien_prenom", "structure_nom", "ticket_sujet"}) {
            row.remove(QLatin1String(key));
        }
    };
    interventions.present = [&world](const QJsonObject& row) {
        return joined(world, row);
    };
    // Both codes are checked against the lists the application itself uses, so a code added there
    // is accepted here without a change.
    interventions.validate = [](const QJsonObject& fields, const std::optional<QJsonObject>&) {
        QJsonObject errors;
        FakeCodedValues::refuseUnknown(errors, fields, QStringLiteral("type"), interventionTypes);
        FakeCodedValues::refuseUnknown(errors, fields, QStringLiteral("statut"),
                                       interventionStatuses);
        return errors;
    };
    interventions.create = {permissionOf(InterventionAbility::create).toString(), {}};
    interventions.update = edit;
    interventions.remove = {permissionOf(InterventionAbility::remove).toString(), {}};
    interventions.patch = false;
    FakeCrud::install(module, interventions);

    module.on(
        "PUT", QStringLiteral("/interventions/:id/start"),
        [&world](const RecordedRequest& r) {
            FakeTable& table = world.table(QStringLiteral("interventions"));
            const int id = r.param(QStringLiteral("id")).toInt();
            const std::optional<QJsonObject> row = table.find(id);
            if (!row) {
                return FakeReply::failure(404, QStringLiteral("Intervention introuvable"));
            }
            // Starting is possible once, from "planifiee". A second request finds "en_cours" and
            // gets 422, which keeps the first start time.
            if (str(*row, "statut") != u"planifiee") {
                return FakeReply::failure(422,
                                          QStringLiteral("L'intervention n'est pas planifiée"));
            }
            // The time is written as HH:mm because the completion route parses it in that form;
            // changing one format means changing the other. The result can be dereferenced because
            // the row was found above.
            const auto started =
                table.update(id, {{QStringLiteral("statut"), QStringLiteral("en_cours")},
                                  {QStringLiteral("heure_debut"),
                                   world.clock().now().toString(QStringLiteral("HH:mm"))}});
            return FakeReply::envelope(joined(world, *started));
        },
        edit);

    module.on(
        "PUT", QStringLiteral("/interventions/:id/complete"),
        [&world](const RecordedRequest& r) {
            FakeTable& table = world.table(QStringLiteral("interventions"));
            const int id = r.param(QStringLiteral("id")).toInt();
            const std::optional<QJsonObject> row = table.find(id);
            if (!row) {
                return FakeReply::failure(404, QStringLiteral("Intervention introuvable"));
            }
            // A visit must be started before it is completed, so a planned one cannot jump to
            // "terminee", and a finished one cannot be completed again.
            if (str(*row, "statut") != u"en_cours") {
                return FakeReply::failure(422, QStringLiteral("L'intervention n'est pas en cours"));
            }
            // The body is checked one field at a time, rating, feedback, then result, and the
            // first refusal is returned. Nothing is written until the three have passed.
            const QJsonObject body = FakeCrud::fieldsOf(r, {});
            const QJsonValue rating = body.value(QStringLiteral("satisfaction"));
            // The rating may be left out, but if present it must be a whole JSON number from 1 to
            // 5. The text "4" is refused although seeded rows contain such values, and so are null
            // and 4.5.
            if (!rating.isUndefined() &&
                (!rating.isDouble() || rating.toInt() < 1 || rating.toInt() > 5 ||
                 rating.toDouble() != rating.toInt())) {
                return FakeReply::failure(
                    422, QStringLiteral("Données invalides"),
                    {{QStringLiteral("satisfaction"),
                      QJsonArray{QStringLiteral("La note doit être comprise entre 1 et 5.")}}});
            }
            // Exactly 500 characters pass and 501 do not. An absent feedback reads as an empty
            // text and passes.
            if (body.value(QStringLiteral("feedback")).toString().size() > 500) {
                return FakeReply::failure(
                    422, QStringLiteral("Données invalides"),
                    {{QStringLiteral("feedback"),
                      QJsonArray{QStringLiteral("500 caractères au plus.")}}});
            }
            // An absent result, one made of spaces and one that is not text all end up empty here,
            // so a single test refuses them.
            if (body.value(QStringLiteral("resultat")).toString().trimmed().isEmpty()) {
                return FakeReply::failure(
                    422, QStringLiteral("Données invalides"),
                    {{QStringLiteral("resultat"),
                      QJsonArray{QStringLiteral("Ce champ est obligatoire.")}}});
            }
            // Reads back what the start route or the seeding stored. A row without a start time
            // gives an invalid QTime, which the test below handles.
            const QTime start =
                QTime::fromString(str(*row, "heure_debut"), QStringLiteral("HH:mm"));
            const QTime end = world.clock().now().time();
            // Starts from the body and then sets the status and the end time, so values the client
            // sent for these two are replaced.
            QJsonObject changes = body;
            changes.insert(QStringLiteral("statut"), QStringLiteral("terminee"));
            changes.insert(QStringLiteral("heure_fin"), end.toString(QStringLiteral("HH:mm")));
            // The times carry no day, so a visit started at 23:50 and completed at 00:10 would
            // give a negative length; no duration is computed then. Otherwise whole minutes are
            // kept: 09:30 to 11:05:40 is 5,740 seconds, stored as 95.
            if (start.isValid() && start <= end) {
                changes.insert(QStringLiteral("duree_minutes"), start.secsTo(end) / 60);
            }
            const auto completed = table.update(id, changes);
            return FakeReply::envelope(joined(world, *completed));
        },
        edit);

    module.on("GET", QStringLiteral("/interventions/today"), [&world](const RecordedRequest&) {
        const QDate today = world.clock().now().date();
        QJsonArray rows;
        for (const QJsonObject& row : world.table(QStringLiteral("interventions")).rows()) {
            // The status plays no part, so cancelled and finished visits of the day are listed
            // too. Rows come in the table's order, not by hour.
            if (dayOf(row) == today) {
                rows.append(joined(world, row));
            }
        }
        return FakeReply::envelope(rows);
    });

    module.on("GET", QStringLiteral("/interventions/stats"), [&world](const RecordedRequest&) {
        const QList<QJsonObject> rows = world.table(QStringLiteral("interventions")).rows();
        const QDate today = world.clock().now().date();
        QJsonArray byStatus;
        // Goes through the known statuses rather than those found in the rows, so the answer has
        // its four entries in a fixed order, with a total of 0 where nothing matches.
        for (const char* statut : {"planifiee", "en_cours", "terminee", "annulee"}) {
            int count = 0;
            for (const QJsonObject& row : rows) {
                count += str(row, "statut") == QLatin1String(statut) ? 1 : 0;
            }
            byStatus.append(QJsonObject{{QStringLiteral("statut"), QLatin1String(statut)},
                                        {QStringLiteral("total"), count}});
        }
        int durations = 0;
        int timed = 0;
        int ratings = 0;
        int rated = 0;
        int ofToday = 0;
        int ofMonth = 0;
        for (const QJsonObject& row : rows) {
            // Some durations are stored as text, for which QJsonValue's own toInt would give 0,
            // hence the reading through num. Rows without a duration are left out of both the sum
            // and the count, so they do not pull the average down: 135 and 45 minutes average 90
            // however many visits have none.
            if (const int d = num(row, "duree_minutes"); d > 0) {
                durations += d;
                ++timed;
            }
            if (const int s = num(row, "satisfaction"); s > 0) {
                ratings += s;
                ++rated;
            }
            const QDate day = dayOf(row);
            ofToday += day == today ? 1 : 0;
            // Compares the year as well, or the same month of another year would count. Days of
            // this month still to come are included.
            ofMonth += day.year() == today.year() && day.month() == today.month() ? 1 : 0;
        }
        // With no timed or rated row, the averages are 0.0 instead of a division by zero. The
        // conversion to double keeps the fraction: ratings of 4 and 5 average 4.5, not 4.
        return FakeReply::envelope(QJsonObject{
            {QStringLiteral("total"), static_cast<int>(rows.size())},
            {QStringLiteral("by_status"), byStatus},
            {QStringLiteral("avg_duration_minutes"), timed ? double(durations) / timed : 0.0},
            {QStringLiteral("avg_satisfaction"), rated ? double(ratings) / rated : 0.0},
            {QStringLiteral("today"), ofToday},
            {QStringLiteral("this_month"), ofMonth}});
    });

    // The filters' status and search, or the given ids; a stand-in PDF or a small CSV.
    module.on("GET", QStringLiteral("/interventions/export"), [&world](const RecordedRequest& r) {
        const QString ids = r.queryValue(QStringLiteral("ids")).value_or(QString());
        const QString statut = r.queryValue(QStringLiteral("statut")).value_or(QString());
        const QString search = r.queryValue(QStringLiteral("search")).value_or(QString()).toLower();
        // Ids stay text and are compared with the row's number written out, so "7" matches row 7
        // but "07" and " 7" do not.
        const QStringList wanted = ids.split(QLatin1Char(','), Qt::SkipEmptyParts);
        QList<QJsonObject> rows;
        for (const QJsonObject& row : world.table(QStringLiteral("interventions")).rows()) {
            // The filters read the stored row; the joined copy is what gets collected, because
            // interventionCsv needs the technician's names.
            const QJsonObject shown = joined(world, row);
            // Given ids take over completely, and the status and search are then ignored. Without
            // ids, a row must satisfy both, and an empty filter lets it through.
            if (!wanted.isEmpty()) {
                if (!wanted.contains(QString::number(num(row, "id")))) {
                    continue;
                }
            } else if ((!statut.isEmpty() && str(row, "statut") != statut) ||
                       (!search.isEmpty() && !str(row, "description").toLower().contains(search))) {
                continue;
            }
            rows.append(shown);
        }
        // An absent format means CSV. The PDF is made from a title alone, so its content does not
        // depend on the rows selected.
        if (r.queryValue(QStringLiteral("format")) == QStringLiteral("pdf")) {
            return FakeFiles::download(FakeFiles::pdf(QStringLiteral("point des interventions")),
                                       "application/pdf");
        }
        return FakeFiles::download(interventionCsv(rows), "text/csv");
    });
}
