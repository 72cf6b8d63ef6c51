// Maintenance: jobs left for repair with their spare parts and receipts, joined on every answer
// to the world's equipment, technicians and structures. The answers keep the server's quirks: the
// receipt number comes under "numero_reçu" or "numero_recu", some costs and unit prices come as
// text. A delivered job cannot be deleted; every deletion asked is written, with when it came and
// when it was answered, to the table "maintenance_deletions", so that tests can see deletions
// sent one after the other. The export answers a stand-in PDF or a CSV of the jobs asked for; a
// receipt is a real PDF (one A3 landscape page with the depositor's and the department's copies).
#include "features/maintenances/domain/maintenance_abilities.h"
#include "features/maintenances/domain/maintenance_priority.h"
#include "features/maintenances/domain/maintenance_status.h"
#include "support/fake_server/fake_coded_values.h"
#include "support/fake_server/fake_crud.h"
#include "support/fake_server/fake_files.h"
#include "support/fake_server/fake_module.h"

#include <QBuffer>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>

#include <chrono>

namespace {

// Ids may be stored as a number or as text, so "12" and 12 both give 12. A missing, null or
// non-numeric value gives 0.
int idOf(const QJsonValue& value) {
    return value.isString() ? value.toString().toInt() : value.toInt();
}

// Days are counted back from the date of now, while the hour is set outright and the time of day
// in now is dropped. With now on 10 March 2026, 3 days ago and hour 16 give
// "2026-03-07T16:00:00.000000Z"; the three literal zeros after the milliseconds pad them to six
// decimals.
QString stamp(const QDateTime& now, int daysAgo, int hour) {
    return QDateTime(now.date().addDays(-daysAgo), QTime(hour, 0), Qt::UTC)
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz000Z"));
}

// Derived from the id alone: 7 gives REC-2026-0007. Four digits is a minimum width, so 12345 stays
// whole, and the year is fixed text that does not follow the world's clock.
QString receiptNumber(int id) {
    return QStringLiteral("REC-2026-%1").arg(id, 4, 10, QLatin1Char('0'));
}

// The receipt as the server lays it out: one A3 landscape page holding the depositor's copy and
// the department's copy side by side, so that clients can read, show and print a real PDF.
QByteArray receiptPdf(const QJsonObject& job, const QString& number) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // Layout and resolution have to be in place before the painter starts, because starting it
    // opens the first page with them.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Landscape,
                                     QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
    writer.setResolution(150);
    writer.setTitle(QStringLiteral("Reçu ") + number);
    QPainter painter(&writer);
    // The viewport is the area inside the margins, in pixels at 150 dpi: 396 by 273 mm is roughly
    // 2338 by 1612, so each copy gets a half about 1169 wide. The fixed offsets below are in these
    // pixels and would need scaling if the resolution changed.
    const QRect page = painter.viewport();
    const int half = page.width() / 2;
    // A key that is absent or not text gives an empty string, so its line still prints with the
    // label alone and the lines below keep their place.
    const auto text = [&job](const char* key) {
        return job.value(QLatin1String(key)).toString();
    };
    const QStringList lines{
        QStringLiteral("Déposant : ") + text("deposant_nom"),
        QStringLiteral("Service : ") + text("deposant_service"),
        QStringLiteral("Contact : ") + text("deposant_telephone"),
        QStringLiteral("Équipement : ") + text("marque") + QLatin1Char(' ') + text("modele"),
        QStringLiteral("Réception : ") + text("date_reception").left(10),
        QStringLiteral("Panne : ") + text("description_panne"),
        QStringLiteral("Diagnostic : ") + text("diagnostic"),
        QStringLiteral("Statut : ") + text("statut"),
        QStringLiteral("Coût : %1 FCFA")
            .arg(job.value(QStringLiteral("cout")).toDouble(), 0, 'f', 0)};
    const QStringList copies{QStringLiteral("Exemplaire déposant"),
                             QStringLiteral("Exemplaire service")};
    for (int copy = 0; copy < 2; ++copy) {
        // Each frame is inset by 40 on every side of its half, which leaves a gap of 80 between
        // the two copies where the sheet can be cut.
        const QRect box(page.x() + copy * half + 40, page.y() + 40, half - 80, page.height() - 80);
        // The pen is set again on each pass because the first copy leaves it black for its text.
        painter.setPen(QPen(QColor(0x0B, 0x6E, 0x4F), 4));
        painter.drawRect(box);
        // On the second pass the painter still holds the body font of the first copy, so both size
        // and weight must be set here for the two titles to match.
        QFont title = painter.font();
        title.setPointSize(22);
        title.setBold(true);
        painter.setFont(title);
        painter.drawText(box.adjusted(40, 40, -40, 0), Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("KORVANE — Reçu de maintenance"));
        QFont body = title;
        body.setPointSize(13);
        body.setBold(false);
        painter.setFont(body);
        painter.setPen(Qt::black);
        painter.drawText(box.adjusted(40, 140, -40, 0), Qt::AlignLeft | Qt::AlignTop,
                         number + QStringLiteral("  •  ") + copies[copy]);
        painter.drawText(box.adjusted(40, 240, -40, -40), Qt::AlignLeft | Qt::AlignTop,
                         lines.join(QLatin1Char('\n')));
    }
    // Ending the painter writes the rest of the PDF through the buffer into bytes. Returning
    // before that would hand back an unfinished document.
    painter.end();
    return bytes;
}

// Fills the jobs and their parts only when the jobs table is empty, so a world that already has
// jobs keeps exactly those and gains no parts from here. Dates are relative to the world's clock,
// which keeps the ages of the jobs the same whatever day it shows.
void seedJobs(FakeWorld& world) {
    FakeTable& jobs = world.table(QStringLiteral("maintenances"));
    if (jobs.size() > 0) {
        return;
    }
    const QDateTime now = world.clock().now();
    struct Model {
        const char* marque;
        const char* modele;
    };
    const Model models[] = {{"HP", "ProBook 450 G8"},   {"Dell", "OptiPlex 7090"},
                            {"Epson", "EcoTank L3250"}, {"Lenovo", "ThinkPad E14"},
                            {"APC", "Back-UPS 700"},    {"Canon", "i-SENSYS MF445"}};
    struct Job {
        int model, technician, received, finished;  // days ago; finished < 0: not finished
        const char* statut;
        const char* priorite;
        double cout;
        const char* deposant;
        const char* service;
        const char* panne;
    };
    const Job seeded[] = {
        {0, 3, 50, 47, "livre", "normale", 45000, "Koné Aminata", "Comptabilité",
         "Écran qui scintille"},
        {0, 3, 34, 31, "repare", "haute", 30000, "Traoré Ibrahim", "Informatique",
         "Clavier défaillant"},
        {0, 6, 12, 9, "repare", "normale", 25000, "Bamba Mariam", "Direction",
         "Batterie qui ne charge plus"},
        {1, 6, 40, 38, "livre", "basse", 15000, "Ouattara Serge", "Pharmacie",
         "Ventilateur bruyant"},
        {1, 10, 6, -1, "en_reparation", "haute", 0, "Diallo Fatou", "Urgences", "Ne démarre plus"},
        {2, 10, 27, 25, "repare", "normale", 12000, "Koné Aminata", "Comptabilité",
         "Bourrage papier"},
        {2, 3, 8, -1, "attente_piece", "urgente", 0, "N'Guessan Esther", "Laboratoire",
         "Tête d'impression bouchée"},
        {2, 6, 3, -1, "en_diagnostic", "normale", 0, "Coulibaly Drissa", "Radiologie",
         "Impressions pâles"},
        {3, 10, 20, 16, "livre", "normale", 60000, "Touré Salimata", "Maternité",
         "Disque dur en panne"},
        {3, 3, 2, -1, "recu", "haute", 0, "Adjoumani Paul", "Accueil", "Charnière cassée"},
        {4, 6, 15, 14, "non_reparable", "basse", 0, "Kouamé Brice", "Informatique",
         "Onduleur hors d'usage"},
        {4, 10, 1, -1, "en_attente", "normale", 0, "Yao Koffi", "Informatique", "Alarme continue"},
        {5, 3, 9, 7, "repare", "normale", 35000, "Traoré Ibrahim", "Informatique",
         "Scanner inopérant"},
        {0, 10, 0, -1, "recu", "urgente", 0, "Bamba Mariam", "Direction", "Surchauffe"},
    };
    FakeTable& pieces = world.table(QStringLiteral("maintenance_pieces"));
    for (const Job& job : seeded) {
        // The model index serves twice: it picks the brand and model written on the job, and plus
        // one it is the equipment id. The entries of models must therefore stay in the order of
        // equipment ids 1 to 6. The job's own brand and model remain in the answer when the
        // equipment is not found.
        const Model& model = models[job.model];
        QJsonObject row{{QStringLiteral("equipement_id"), job.model + 1},
                        {QStringLiteral("technicien_id"), job.technician},
                        {QStringLiteral("deposant_nom"), QString::fromUtf8(job.deposant)},
                        {QStringLiteral("deposant_service"), QString::fromUtf8(job.service)},
                        {QStringLiteral("deposant_telephone"), QStringLiteral("+225 27 31 00 00")},
                        {QStringLiteral("description_panne"), QString::fromUtf8(job.panne)},
                        {QStringLiteral("statut"), QLatin1String(job.statut)},
                        {QStringLiteral("priorite"), QLatin1String(job.priorite)},
                        {QStringLiteral("date_reception"), stamp(now, job.received, 9)},
                        {QStringLiteral("cout"), job.cout},
                        {QStringLiteral("marque"), QLatin1String(model.marque)},
                        {QStringLiteral("modele"), QLatin1String(model.modele)},
                        {QStringLiteral("structure_id"), 7}};
        // The QELT agent who followed the job on site, for most of them.
        const auto n = &job - seeded;
        // n is the job's index in seeded, which works because the loop takes each job by
        // reference. Indexes 3, 7 and 11 get no agent at all, and indexes 4 and 9 get a name with
        // an empty contact, so tests meet all three cases.
        if (n % 4 != 3) {
            row.insert(QStringLiteral("agent_qelt_nom"), n % 2 == 0
                                                             ? QStringLiteral("Koné Aminata")
                                                             : QStringLiteral("Ouattara Serge"));
            row.insert(QStringLiteral("agent_qelt_contact"),
                       n % 5 == 4 ? QString() : QStringLiteral("+225 07 00 00 0%1").arg(6 + n % 2));
        }
        // Work starts the day after reception, so a job received today has no start date yet:
        // received 50 days ago gives a start 49 days ago.
        if (job.received > 0) {
            row.insert(QStringLiteral("date_debut"), stamp(now, job.received - 1, 10));
        }
        // Zero would mean finished today; only a negative value leaves the job open, with neither
        // an end date nor a diagnosis in its row.
        if (job.finished >= 0) {
            row.insert(QStringLiteral("date_fin"), stamp(now, job.finished, 16));
            row.insert(QStringLiteral("diagnostic"), QStringLiteral("Pièce remplacée"));
        }
        // The receipt number is built from the id, which is known only once the table has stored
        // the row, hence an insert followed by an update.
        const int id = jobs.insert(row).value(QStringLiteral("id")).toInt();
        jobs.update(id, {{QStringLiteral("numero_recu"), receiptNumber(id)}});
        // Two parts at a quarter of the cost make up half of it: a job at 45000 gets 2 parts at
        // 11250, or 22500. Jobs without a cost get no parts.
        if (job.cout > 0) {
            pieces.insert({{QStringLiteral("maintenance_id"), id},
                           {QStringLiteral("libelle"), QStringLiteral("Pièce de rechange")},
                           {QStringLiteral("reference"), QStringLiteral("PR-%1").arg(id)},
                           {QStringLiteral("quantite"), 2},
                           {QStringLiteral("prix_unitaire"), job.cout / 4},
                           {QStringLiteral("fournisseur"), QStringLiteral("Ivoire Pièces")}});
        }
    }
}

// A job as the server shows it: equipment, technician, site agent and parts joined; the receipt
// number under one of its two spellings and some amounts as text.
QJsonObject presentJob(const FakeWorld& world, QJsonObject job) {
    // The job is received by value, so all the joins and rewrites below shape the answer and leave
    // the stored row as it was.
    const int id = job.value(QStringLiteral("id")).toInt();
    // Since job is not const, the index operator adds a missing key with a null value. A job
    // stored without equipement_id thus shows it as null in the answer and is looked up under id
    // 0; the technician and structure lookups below work the same way.
    if (const auto equipment = world.table(QStringLiteral("equipements"))
                                   .find(idOf(job[QStringLiteral("equipement_id")]))) {
        for (const char* key : {"marque", "modele", "numero_inventaire", "numero_serie"}) {
            const QString k = QLatin1String(key);
            // Without this test a column the equipment lacks would come back undefined, and
            // inserting an undefined value removes the key, which would erase the brand or model
            // recorded on the job.
            if (equipment->contains(k)) {
                job.insert(k, equipment->value(k));
            }
        }
    }
    if (const auto technician =
            world.table(QStringLiteral("users")).find(idOf(job[QStringLiteral("technicien_id")]))) {
        // Here a column the user lacks is simply left out of the answer, because inserting an
        // undefined value removes the key.
        job.insert(QStringLiteral("technicien_nom"), technician->value(QStringLiteral("nom")));
        job.insert(QStringLiteral("technicien_prenom"),
                   technician->value(QStringLiteral("prenom")));
        job.insert(QStringLiteral("technicien_email"), technician->value(QStringLiteral("email")));
        job.insert(QStringLiteral("technicien_telephone"),
                   technician->value(QStringLiteral("telephone")));
    }
    if (const auto structure = world.table(QStringLiteral("structures"))
                                   .find(idOf(job[QStringLiteral("structure_id")]))) {
        // The site's agent when the site names one; otherwise the one the job recorded.
        for (const char* key : {"agent_qelt_nom", "agent_qelt_contact"}) {
            const QString k = QLatin1String(key);
            if (structure->contains(k)) {
                job.insert(k, structure->value(k));
            }
        }
    }
    QJsonArray parts;
    for (QJsonObject part : world.table(QStringLiteral("maintenance_pieces")).rows()) {
        if (part.value(QStringLiteral("maintenance_id")).toInt() == id) {
            // The id decides the form, so a given job answers the same way each time: on an odd id
            // every part has its unit price as text, such as "11250", and on an even id the stored
            // value is kept.
            if (id % 2 == 1) {
                part.insert(
                    QStringLiteral("prix_unitaire"),
                    QString::number(part.value(QStringLiteral("prix_unitaire")).toDouble()));
            }
            parts.append(part);
        }
    }
    // Inserted even when no part matched, so clients get an empty array and not a missing key.
    job.insert(QStringLiteral("pieces"), parts);
    // Taking the key out first ensures that one spelling at most is left. Even ids answer with the
    // cedilla and odd ids without it, whatever the row stores.
    const QJsonValue receipt = job.take(QStringLiteral("numero_recu"));
    job.insert(id % 2 == 0 ? QStringLiteral("numero_reçu") : QStringLiteral("numero_recu"),
               receipt);
    // Ids divisible by 3 show a numeric cost as text; a cost already stored as text is left alone.
    // The quirks combine: id 3 has the plain spelling with text unit prices and text cost, id 6
    // has the cedilla with a text cost, and id 4 has the cedilla alone.
    if (id % 3 == 0 && job.value(QStringLiteral("cout")).isDouble()) {
        job.insert(QStringLiteral("cout"),
                   QString::number(job.value(QStringLiteral("cout")).toDouble()));
    }
    return job;
}

// Who may create, edit and delete jobs: the national administrator everything, the head of
// service creation and edits, the regional administrator deletion only.
void grantMaintenanceRights(FakeWorld& world) {
    FakeTable& users = world.table(QStringLiteral("users"));
    const QString create = permissionOf(MaintenanceAbility::create).toString();
    const QString edit = permissionOf(MaintenanceAbility::edit).toString();
    const QString remove = permissionOf(MaintenanceAbility::remove).toString();
    // The numbers are user ids, so the users must already be in the world when this runs; an id
    // that is not found is skipped without an error.
    const QList<std::pair<int, QStringList>> grants = {
        {1, {create, edit, remove}}, {2, {create, edit}}, {4, {remove}}};
    for (const auto& [id, permissions] : grants) {
        const std::optional<QJsonObject> row = users.find(id);
        if (!row) {
            continue;
        }
        // The new rights are merged into those the user already has. Existing rights are kept, and
        // running this again adds no duplicates. The array is a copy, so it has to be written back
        // to the table.
        QJsonArray all = row->value(QStringLiteral("permissions")).toArray();
        for (const QString& permission : permissions) {
            if (!all.contains(permission)) {
                all.append(permission);
            }
        }
        users.update(id, {{QStringLiteral("permissions"), all}});
    }
}

// Both checks write to the same object, so a request with a bad status and a bad priority can have
// both reported in one answer. The code lists come from the feature's own domain, so there is no
// second list here to keep in step.
QJsonObject maintenanceCodeErrors(const QJsonObject& fields) {
    QJsonObject errors;
    FakeCodedValues::refuseUnknown(errors, fields, QStringLiteral("statut"), maintenanceStatuses);
    FakeCodedValues::refuseUnknown(errors, fields, QStringLiteral("priorite"),
                                   maintenancePriorities);
    return errors;
}

// How long a deletion takes on this server: long enough that deletions sent side by side would
// overlap in the log.
constexpr std::chrono::milliseconds kDeletionTime{20};

// Takes rows as stored, not as presented, so the receipt number is read under its one stored
// spelling. No rows gives the header alone. The columns of the header and of the row pattern below
// must stay in the same order.
QByteArray maintenanceCsv(const QList<QJsonObject>& rows) {
    QByteArray csv = "id;numero_recu;date_reception;deposant;statut;priorite;panne\n";
    for (const QJsonObject& r : rows) {
        const QString receipt = r.value(QStringLiteral("numero_recu")).toString();
        // The six texts go in through a single call, which replaces their markers in one pass.
        // Chained calls would treat a "%3" typed in a depositor's name or a fault description as a
        // marker to fill.
        csv += QStringLiteral("%1;%2;%3;%4;%5;%6;%7\n")
                   .arg(r.value(QStringLiteral("id")).toInt())
                   .arg(receipt, r.value(QStringLiteral("date_reception")).toString().left(10),
                        r.value(QStringLiteral("deposant_nom")).toString(),
                        r.value(QStringLiteral("statut")).toString(),
                        r.value(QStringLiteral("priorite")).toString(),
                        r.value(QStringLiteral("description_panne")).toString())
                   .toUtf8();
    }
    return csv;
}

}  // namespace

// Seeds the world, then registers the jobs resource and its export and receipt routes. The
// handlers hold the world by reference, so it must outlive them, and they see its tables as they
// are when a request comes.
void installMaintenancesModule(FakeModule& module) {
    FakeWorld& world = module.world();
    seedJobs(world);
    grantMaintenanceRights(world);

    FakeResource jobs;
    jobs.path = QStringLiteral("/maintenances");
    jobs.table = QStringLiteral("maintenances");
    jobs.notFound = QStringLiteral("Maintenance introuvable");
    jobs.list.search = {QStringLiteral("deposant_nom"), QStringLiteral("numero_recu"),
                        QStringLiteral("numero_reçu"), QStringLiteral("description_panne")};
    jobs.list.filters = {{QStringLiteral("statut")}, {QStringLiteral("priorite")}};
    jobs.list.orderBy = QStringLiteral("date_reception");
    jobs.list.descending = true;
    // The fourteen seeded jobs fill one page and leave six for a second, so paging can be tested
    // without adding jobs.
    jobs.list.perPage = 8;
    jobs.required = {QStringLiteral("deposant_nom"), QStringLiteral("description_panne")};
    jobs.patch = false;
    // Only the status and priority codes are checked here, and the stored row is ignored, so any
    // known status may follow any other.
    jobs.validate = [](const QJsonObject& fields, const std::optional<QJsonObject>&) {
        return maintenanceCodeErrors(fields);
    };
    jobs.present = [&world](const QJsonObject& row) {
        return presentJob(world, row);
    };
    // A new job is received now, with its receipt number; parts are never taken from the client.
    jobs.beforeStore = [&world](QJsonObject& row, bool creating) {
        // This runs on creation and on edits alike, while the rest of the hook touches new jobs
        // only.
        row.remove(QStringLiteral("pieces"));
        if (creating) {
            // Status and priority are defaults that apply when the key is absent. The reception
            // date and receipt number further down are set outright, replacing whatever the client
            // sent.
            if (!row.contains(QStringLiteral("statut"))) {
                row.insert(QStringLiteral("statut"), QStringLiteral("recu"));
            }
            if (!row.contains(QStringLiteral("priorite"))) {
                row.insert(QStringLiteral("priorite"), QStringLiteral("normale"));
            }
            row.insert(QStringLiteral("date_reception"), world.clock().stamp());
            // The row must already carry its id when this hook runs; without one the number would
            // end in 0000.
            row.insert(QStringLiteral("numero_recu"),
                       receiptNumber(row.value(QStringLiteral("id")).toInt()));
        }
    };
    // Each deletion asked is logged; a delivered job stays.
    jobs.beforeRemove = [&world](const QJsonObject& row,
                                 const RecordedRequest&) -> std::optional<FakeReply> {
        // Real time is used here and not the world's clock, because the log compares when requests
        // actually arrived.
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const bool delivered = row.value(QStringLiteral("statut")).toString() == u"livre";
        // The row is written before the outcome is decided, so refused deletions are logged too,
        // with deleted set to false. The answer time is computed, not measured: a request received
        // at 1000 is logged as answered at 1020. A client that waits for each answer has its next
        // request at 1020 or later, while one received at 1005 shows an overlap.
        world.table(QStringLiteral("maintenance_deletions"))
            .insert({{QStringLiteral("maintenance_id"), row.value(QStringLiteral("id"))},
                     {QStringLiteral("received_ms"), now},
                     {QStringLiteral("answered_ms"), now + kDeletionTime.count()},
                     {QStringLiteral("deleted"), !delivered}});
        // The refusal is held back as long as a success, so that the logged answer time fits both
        // outcomes.
        if (delivered) {
            return FakeReply::failure(
                       409, QStringLiteral("Une maintenance livrée ne peut pas être supprimée"))
                .after(kDeletionTime);
        }
        // No reply from the hook lets the deletion go ahead.
        return std::nullopt;
    };
    // The success answer needs the same delay, or it would leave earlier than the log says.
    jobs.removed = jobs.removed.after(kDeletionTime);
    FakeCrud::install(module, jobs);

    // The jobs of the filters, or only the ids given, in the order of the list.
    module.on("GET", QStringLiteral("/maintenances/export"), [&world](const RecordedRequest& r) {
        // Skipping empty parts matters when ids is absent: splitting an empty string would
        // otherwise give one empty id, the list would count as given, and no job would match it.
        // It also lets "3,,7" mean 3 and 7.
        const QStringList ids = r.queryValue(QStringLiteral("ids"))
                                    .value_or(QString())
                                    .split(QLatin1Char(','), Qt::SkipEmptyParts);
        const QString statut = r.queryValue(QStringLiteral("statut")).value_or(QString());
        const QString priorite = r.queryValue(QStringLiteral("priorite")).value_or(QString());
        const QString search = r.queryValue(QStringLiteral("search")).value_or(QString()).toLower();
        QList<QJsonObject> rows;
        // The loop walks the table and not the ids, so an id given twice yields one row and an
        // unknown id yields none.
        for (const QJsonObject& row : world.table(QStringLiteral("maintenances")).rows()) {
            const QString id = QString::number(row.value(QStringLiteral("id")).toInt());
            // Given ids take over completely and the filters are then ignored. Otherwise the
            // filters add up, an empty one letting every job through: on the seeded jobs,
            // statut=repare keeps four, priorite=normale brings that to three, and search=koné to
            // one. The search ignores case and needs a match in either the depositor's name or the
            // receipt number.
            if (!ids.isEmpty()) {
                if (!ids.contains(id)) {
                    continue;
                }
            } else if ((!statut.isEmpty() && row.value(QStringLiteral("statut")) != statut) ||
                       (!priorite.isEmpty() && row.value(QStringLiteral("priorite")) != priorite) ||
                       (!search.isEmpty() &&
                        !row.value(QStringLiteral("deposant_nom"))
                             .toString()
                             .toLower()
                             .contains(search) &&
                        !row.value(QStringLiteral("numero_recu"))
                             .toString()
                             .toLower()
                             .contains(search))) {
                continue;
            }
            rows.append(row);
        }
        // The PDF does not depend on the rows, so a test of which jobs were exported has to ask
        // for the CSV. Any format other than exactly "pdf", or none, gives the CSV.
        if (r.queryValue(QStringLiteral("format")) == QStringLiteral("pdf")) {
            return FakeFiles::download(FakeFiles::pdf(QStringLiteral("point des maintenances")),
                                       "application/pdf");
        }
        return FakeFiles::download(maintenanceCsv(rows), "text/csv");
    });

    // Answers only the address of the receipt and stores nothing in the world: id 12 gives
    // recu_REC-2026-0012.pdf under the receipts folder.
    module.on(
        "POST", QStringLiteral("/maintenances/:id/receipt"), [&world](const RecordedRequest& r) {
            const int id = r.param(QStringLiteral("id")).toInt();
            if (!world.table(QStringLiteral("maintenances")).find(id)) {
                return FakeReply::failure(404, QStringLiteral("Maintenance introuvable"));
            }
            return FakeReply::envelope(
                QJsonObject{{QStringLiteral("file_url"),
                             QStringLiteral("/uploads/recus/recu_%1.pdf").arg(receiptNumber(id))}});
        });
    module.on("GET", QStringLiteral("/maintenances/:id/receipt"),
              [&world](const RecordedRequest& r) {
                  const int id = r.param(QStringLiteral("id")).toInt();
                  const std::optional<QJsonObject> job =
                      world.table(QStringLiteral("maintenances")).find(id);
                  if (!job) {
                      return FakeReply::failure(404, QStringLiteral("Maintenance introuvable"));
                  }
                  // The receipt is drawn anew on each request, so it shows the job as it stands
                  // now. The number is worked out again from the id because the presented job may
                  // hold it under either spelling.
                  return FakeFiles::download(receiptPdf(presentJob(world, *job), receiptNumber(id)),
                                             "application/pdf");
              });
}
