// The structures referential: its list (search, type and status filters, pages of 15), figures,
// creation, update, archiving, import, template and export. An archived structure stays in the
// table (the accounts that point at it keep a name to show) but leaves the lists. A technician
// lists only the structure of the account.
#include "features/auth/domain/user_roles.h"
#include "features/structures/domain/structure_abilities.h"
#include "features/structures/domain/structure_coded_values.h"
#include "support/fake_server/fake_crud.h"
#include "support/fake_server/fake_files.h"
#include "support/fake_server/fake_module.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace {

// Seeding, the CRUD resource, the import and the archiving step all write to this one table, while
// the lists, figures and export read it afresh on each request, so a change shows in the next
// answer. Rows stay in their stored form: region and technician names are added to the copies that
// presentStructure returns, and the archive flag is taken off those copies.
const QString kTable = QStringLiteral("structures");

// Plain literals that rowOf turns into a stored row. The char fields are read as Latin-1 and the
// char16_t ones as UTF-16, so accented text belongs in the latter. Absent text is written as an
// empty literal, never as a null pointer.
struct SeededStructure {
    int id;
    const char* code;
    const char16_t* libelle;
    const char* type;
    const char16_t* ville;
    // A key into the "regions" table, resolved when a structure is presented and not while
    // seeding.
    int regionId;
    // An empty name is stored as a JSON null with its key kept, unlike an empty agent, whose keys
    // are left out.
    const char16_t* responsable;
    const char16_t* agent;  // the QELT agent typed on the structure; empty for none
    double latitude;
    double longitude;
    // Stored as the number 1 or 0, because the figures and the CSV read it with toInt(), which
    // gives 0 for a JSON boolean.
    bool actif;
};

// Id 7, the regional hospital the accounts point at, is in the shared rows already; its details
// are filled in here.
const SeededStructure kSeeded[] = {
    {7, "CHR-BKE", u"Centre hospitalier régional", "etablissement", u"Bouaké", 2, u"Dr Konan Amani",
     u"", 7.6906, -5.0303, true},
    {1, "DREN-ABJ1", u"DREN Abidjan 1", "dren", u"Abidjan", 1, u"Kouadio Jean", u"Ahoua Serge",
     5.3600, -4.0083, true},
    {2, "DREN-BKE", u"DREN Bouaké", "dren", u"Bouaké", 2, u"Traoré Mamadou", u"Koné Issa", 7.6939,
     -5.0308, true},
    {3, "LYC-CLA", u"Lycée classique d'Abidjan", "etablissement", u"Cocody", 1,
     u"Mme Yapi Clarisse", u"Ahoua Serge", 5.3470, -3.9870, true},
    {4, "LYC-SCI-YAM", u"Lycée scientifique de Yamoussoukro", "etablissement", u"Yamoussoukro", 2,
     u"M. Gnagne Paul", u"", 6.8276, -5.2893, true},
    {5, "SRV-INF", u"Service informatique central", "service", u"Plateau", 1, u"Diabaté Awa",
     u"Bakayoko Ali", 5.3237, -4.0197, true},
    {6, "DIR-RH", u"Direction des ressources humaines", "direction", u"Plateau", 1,
     u"Ouattara Nadège", u"", 5.3250, -4.0210, true},
    {8, "COL-MOD-BKE", u"Collège moderne de Bouaké", "etablissement", u"Bouaké", 2,
     u"M. Soro Drissa", u"Koné Issa", 7.6850, -5.0200, true},
    {9, "EPP-ADJ", u"École primaire d'Adjamé", "etablissement", u"Adjamé", 1, u"Mme Koffi Rose",
     u"", 5.3660, -4.0230, false},
    {10, "SRV-MAINT", u"Service de maintenance", "service", u"Bouaké", 2, u"Yao Bernard",
     u"Koné Issa", 7.6900, -5.0350, true},
    {11, "DIR-PLAN", u"Direction de la planification", "direction", u"Cocody", 1, u"Kacou Évelyne",
     u"", 5.3560, -3.9900, true},
    {12, "LYC-MOD-KHG", u"Lycée moderne de Korhogo", "etablissement", u"Korhogo", 2,
     u"M. Silué Adama", u"", 9.4580, -5.6290, true},
    {13, "COL-YOP", u"Collège de Yopougon", "etablissement", u"Yopougon", 1, u"Mme Aka Estelle",
     u"Ahoua Serge", 5.3450, -4.0760, true},
    {14, "CAF-BKE", u"Centre d'animation et de formation", "etablissement", u"Bouaké", 2, u"", u"",
     7.7000, -5.0100, false},
    {15, "SRV-EXAM", u"Service des examens", "service", u"Plateau", 1, u"Bamba Fanta", u"", 5.3200,
     -4.0150, true},
    {16, "LYC-SAS", u"Lycée Sainte-Marie", "etablissement", u"Cocody", 1, u"Sœur Agnès",
     u"Bakayoko Ali", 5.3510, -3.9800, true},
    {17, "EPP-KATI", u"École primaire de Katiola", "etablissement", u"Katiola", 2,
     u"M. Coulibaly Sidiki", u"", 8.1370, -5.1010, true},
    {18, "DREN-ABJ2", u"DREN Abidjan 2", "dren", u"Abobo", 1, u"Kouamé Hervé", u"", 5.4160, -4.0160,
     true},
};

QJsonObject rowOf(const SeededStructure& s) {
    QJsonObject row{{QStringLiteral("id"), s.id},
                    {QStringLiteral("code"), QString::fromLatin1(s.code)},
                    {QStringLiteral("libelle"), QString::fromUtf16(s.libelle)},
                    {QStringLiteral("type"), QString::fromLatin1(s.type)},
                    {QStringLiteral("ville"), QString::fromUtf16(s.ville)},
                    {QStringLiteral("region_id"), s.regionId},
                    {QStringLiteral("telephone"),
                     QStringLiteral("+225 27 31 00 %1").arg(s.id, 2, 10, QLatin1Char('0'))},
                    {QStringLiteral("email"),
                     QString::fromLatin1(s.code).toLower() + QStringLiteral("@korvane.example")},
                    {QStringLiteral("latitude"), s.latitude},
                    {QStringLiteral("longitude"), s.longitude},
                    {QStringLiteral("actif"), s.actif ? 1 : 0}};
    // The key is present in either case: a structure without a person in charge answers null, not
    // a missing field.
    const QString responsable = QString::fromUtf16(s.responsable);
    row.insert(QStringLiteral("responsable_nom"),
               responsable.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(responsable));
    const QString agent = QString::fromUtf16(s.agent);
    // Without an agent, the three agent_qelt keys do not exist in the row at all. These typed
    // details are separate from the agent_nom, agent_telephone and agent_email that
    // presentStructure joins from the accounts.
    if (!agent.isEmpty()) {
        row.insert(QStringLiteral("agent_qelt_nom"), agent);
        row.insert(QStringLiteral("agent_qelt_contact"),
                   QStringLiteral("+225 07 11 22 %1").arg(s.id, 2, 10, QLatin1Char('0')));
        row.insert(QStringLiteral("agent_qelt_email"),
                   agent.section(QLatin1Char(' '), 0, 0).toLower() +
                       QStringLiteral(".qelt@korvane.example"));
    }
    return row;
}

// A row without the key counts as not archived, since toBool() on a missing value is false. Seeded
// and newly imported rows have no such key; only archiving adds it.
bool isArchived(const QJsonObject& row) {
    return row.value(QStringLiteral("archive")).toBool();
}

// Brings an id to text whether it was stored as a number or as a string, so that 7 and "7" compare
// equal. A missing or null id becomes "0".
QString idText(const QJsonValue& value) {
    return value.isString() ? value.toString() : QString::number(value.toInt());
}

// The region's name and the technician of the structure (an active account with the role
// "agent" attached to it), joined as the server does when it answers.
QJsonObject presentStructure(FakeWorld& world, QJsonObject row) {
    // A missing region_id reads as 0, and a region that is not found is no error: the answer then
    // carries a null region_nom.
    const std::optional<QJsonObject> region =
        world.table(QStringLiteral("regions")).find(row.value(QStringLiteral("region_id")).toInt());
    row.insert(QStringLiteral("region_nom"),
               region ? region->value(QStringLiteral("libelle")) : QJsonValue(QJsonValue::Null));
    // Kept as text for the comparison below, because an account may hold its structure_id in
    // either form.
    const QString id = idText(row.value(QStringLiteral("id")));
    // The first account that passes all three tests gives its details and ends the loop, so table
    // order decides when a structure has several technicians. If none passes, the three agent keys
    // are not added.
    for (const QJsonObject& u : world.table(QStringLiteral("users")).rows()) {
        if (u.value(QStringLiteral("role_code")).toString() != userRoleCode(UserRole::viewer) ||
            idText(u.value(QStringLiteral("structure_id"))) != id ||
            u.value(QStringLiteral("actif")).toInt() != 1) {
            continue;
        }
        row.insert(QStringLiteral("agent_nom"), u.value(QStringLiteral("prenom")).toString() +
                                                    QLatin1Char(' ') +
                                                    u.value(QStringLiteral("nom")).toString());
        row.insert(QStringLiteral("agent_telephone"), u.value(QStringLiteral("telephone")));
        row.insert(QStringLiteral("agent_email"), u.value(QStringLiteral("email")));
        break;
    }
    // The flag is internal to the table. Since it is gone from the result, isArchived has to be
    // asked about the stored row, before this function runs on it.
    row.remove(QStringLiteral("archive"));
    return row;
}

// The rows a request may see: not archived; a technician's own structure only.
QList<QJsonObject> visibleRows(FakeWorld& world, const RecordedRequest& r) {
    // Empty means no restriction. It stays so when nobody is signed in, when the account has no
    // row, and for roles other than the technician's.
    std::optional<QString> only;
    if (const std::optional<int> account = world.accounts().signedIn(r)) {
        const std::optional<QJsonObject> user = world.table(QStringLiteral("users")).find(*account);
        if (user &&
            user->value(QStringLiteral("role_code")).toString() == userRoleCode(UserRole::viewer)) {
            // A technician without a structure gets "0" here, which matches none of the seeded
            // ids, so the list comes out empty instead of unrestricted.
            only = idText(user->value(QStringLiteral("structure_id")));
        }
    }
    QList<QJsonObject> rows;
    for (const QJsonObject& row : world.table(kTable).rows()) {
        // Both tests read the stored row; after presentStructure the archive flag would no longer
        // be there to test.
        if (isArchived(row) || (only && idText(row.value(QStringLiteral("id"))) != *only)) {
            continue;
        }
        // Rows are presented before the query sees them, so the list, the figures and the export
        // work on rows that already carry the joined names.
        rows.append(presentStructure(world, row));
    }
    return rows;
}

// The first four columns are those importCsv reads, in the same order, so an exported file can be
// imported again. The fifth, actif, is ignored there. With no rows the result is the header alone.
QByteArray structureCsv(const QList<QJsonObject>& rows) {
    QByteArray csv = "code;libelle;type;ville;actif\n";
    for (const QJsonObject& s : rows) {
        // The four texts fill %1 to %4 in a single call, which leaves %5 for the number.
        csv += QStringLiteral("%1;%2;%3;%4;%5\n")
                   .arg(s.value(QStringLiteral("code")).toString(),
                        s.value(QStringLiteral("libelle")).toString(),
                        s.value(QStringLiteral("type")).toString(),
                        s.value(QStringLiteral("ville")).toString())
                   .arg(s.value(QStringLiteral("actif")).toInt())
                   .toUtf8();
    }
    return csv;
}

// An import: "code;libelle;type;ville" rows after a header; a known code updates its structure,
// a row without code or name is refused.
FakeReply importCsv(FakeWorld& world, const RecordedRequest& r) {
    const std::optional<RecordedPart> file = r.part(QStringLiteral("fichier"));
    // A missing part and an empty file get the same refusal, before the table is touched.
    if (!file || file->bytes.isEmpty()) {
        return FakeReply::failure(422, QStringLiteral("Aucun fichier reçu"));
    }
    // Lines are written to the live table one by one. A refused line is reported and skipped; it
    // does not undo the lines before it or stop those after it.
    FakeTable& table = world.table(kTable);
    const QStringList lines = QString::fromUtf8(file->bytes).split(QLatin1Char('\n'));
    int created = 0;
    int updated = 0;
    int total = 0;
    QJsonArray errors;
    for (int i = 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        // Blank lines, such as the one after a final newline, are not counted. The trimming above
        // also removes the carriage return of Windows line ends.
        if (line.isEmpty()) {
            continue;
        }
        // Counted before the row is checked, so the total equals created plus updated plus refused
        // rows.
        ++total;
        const QStringList cells = line.split(QLatin1Char(';'));
        // QStringList::value() gives an empty string for a missing cell, so a short row is handled
        // without an index check. The code is put in upper case before the lookup: "lyc-cla" finds
        // LYC-CLA.
        const QString code = cells.value(0).trimmed().toUpper();
        const QString libelle = cells.value(1).trimmed();
        if (code.isEmpty() || libelle.isEmpty()) {
            errors.append(QJsonObject{
                {QStringLiteral("ligne"), i + 1},
                {QStringLiteral("message"), QStringLiteral("Code et libellé obligatoires")}});
            continue;
        }
        // Only the columns of the file and actif are set. An imported row is always active, so
        // importing the code of an inactive structure sets its actif back to 1.
        QJsonObject row{{QStringLiteral("code"), code},
                        {QStringLiteral("libelle"), libelle},
                        {QStringLiteral("type"), cells.value(2).trimmed().toLower()},
                        {QStringLiteral("ville"), cells.value(3).trimmed()},
                        {QStringLiteral("actif"), 1}};
        // The table is read again for each line, so a code repeated in one file creates its
        // structure the first time and updates it the second: one created, one updated.
        std::optional<int> existing;
        for (const QJsonObject& s : table.rows()) {
            if (s.value(QStringLiteral("code")).toString() == code) {
                existing = s.value(QStringLiteral("id")).toInt();
            }
        }
        if (existing) {
            // The optional is read without a test because the id was just taken from a row of this
            // same table.
            QJsonObject stored = *table.find(*existing);
            // Overlays the imported keys on the stored row. What the file does not carry, such as
            // the phone, the coordinates or the person in charge, is kept.
            for (auto it = row.begin(); it != row.end(); ++it) {
                stored.insert(it.key(), it.value());
            }
            table.replace(*existing, stored);
            ++updated;
        } else {
            // The new row takes its id from the table before it goes in; an updated one keeps its
            // own.
            row.insert(QStringLiteral("id"), table.nextId());
            table.insert(row);
            ++created;
        }
    }
    // limite and tronque are fixed values of the answer, not results of the loop above, which
    // reads every line.
    return FakeReply::envelope(QJsonObject{{QStringLiteral("crees"), created},
                                           {QStringLiteral("mis_a_jour"), updated},
                                           {QStringLiteral("erreurs"), errors},
                                           {QStringLiteral("total_lignes"), total},
                                           {QStringLiteral("limite"), 1000},
                                           {QStringLiteral("tronque"), false}});
}

}  // namespace

// Seeds first, then registers the routes. The handlers keep a reference to the world, which must
// therefore outlive them. Accounts and regions are looked up per request, so later changes to them
// show in the answers.
void installStructuresModule(FakeModule& module) {
    FakeWorld& world = module.world();
    FakeTable& table = world.table(kTable);
    for (const SeededStructure& seeded : kSeeded) {
        const QJsonObject row = rowOf(seeded);
        // A row that already has this id is replaced and not inserted a second time, which is how
        // id 7 receives its details.
        if (table.find(seeded.id)) {
            table.replace(seeded.id, row);
        } else {
            table.insert(row);
        }
    }

    FakeResource structures;
    structures.path = QStringLiteral("/structures");
    structures.table = kTable;
    structures.notFound = QStringLiteral("Structure introuvable");
    // Fields the free-text search looks into. The export reuses this query, so a change here
    // alters both the list and the exported rows.
    structures.list.search = {QStringLiteral("code"), QStringLiteral("libelle"),
                              QStringLiteral("ville"), QStringLiteral("responsable_nom")};
    structures.list.filters = {{QStringLiteral("type")}, {QStringLiteral("actif")}};
    structures.list.orderBy = QStringLiteral("libelle");
    structures.list.perPage = 15;
    structures.required = {QStringLiteral("code"), QStringLiteral("libelle")};
    // A code names one structure only.
    structures.validate = [&world](const QJsonObject& fields,
                                   const std::optional<QJsonObject>& stored) {
        QJsonObject errors;
        const QString code = fields.value(QStringLiteral("code")).toString().trimmed();
        // The row's own id on an update, 0 on a creation. Sending LYC-CLA back for structure 3
        // passes, while the same code on structure 4 is refused.
        const int self = stored ? stored->value(QStringLiteral("id")).toInt() : 0;
        // Goes through the stored rows and not the visible ones, so the code of an archived
        // structure stays taken.
        for (const QJsonObject& row : world.table(kTable).rows()) {
            // An empty code is not compared, so an update that leaves the code out raises no
            // duplicate error.
            if (!code.isEmpty() && row.value(QStringLiteral("code")).toString() == code &&
                row.value(QStringLiteral("id")).toInt() != self) {
                errors.insert(QStringLiteral("code"),
                              QJsonArray{QStringLiteral("Ce code est déjà utilisé.")});
            }
        }
        // A type, when sent, is one of the referential's.
        const QJsonValue type = fields.value(QStringLiteral("type"));
        // A missing, null or non-text type is passed over; only a text is looked up.
        if (type.isString() && !structureTypes.find(type.toString())) {
            errors.insert(QStringLiteral("type"),
                          QJsonArray{QStringLiteral("Le type sélectionné est invalide.")});
        }
        return errors;
    };
    structures.beforeStore = [](QJsonObject& row, bool creating) {
        // Without this default, a structure created with no actif would read as 0 and count as
        // inactive in the figures. An update leaves the stored value alone.
        if (creating && !row.contains(QStringLiteral("actif"))) {
            row.insert(QStringLiteral("actif"), 1);
        }
        // Names the server joins are never stored from a body.
        for (const char* joined : {"region_nom", "agent_nom", "agent_telephone", "agent_email"}) {
            // A client may send back a whole row it received. Storing agent_nom would keep showing
            // an old technician once the structure has none, as presentStructure only overwrites
            // the name when it finds one.
            row.remove(QString::fromLatin1(joined));
        }
    };
    structures.present = [&world](const QJsonObject& row) {
        return presentStructure(world, row);
    };
    // Archiving keeps the row, out of the lists.
    structures.beforeRemove = [&world](const QJsonObject& row,
                                       const RecordedRequest&) -> std::optional<FakeReply> {
        // Works on a copy of the row: the flag hides it from visibleRows, and actif at 0 marks it
        // inactive for whatever still reads the table directly.
        QJsonObject archived = row;
        archived.insert(QStringLiteral("archive"), true);
        archived.insert(QStringLiteral("actif"), 0);
        world.table(kTable).replace(row.value(QStringLiteral("id")).toInt(), archived);
        // This hook answers by itself with a success message, and the row stays in the table under
        // its id.
        return FakeReply::json(
            200, QJsonObject{{QStringLiteral("success"), true},
                             {QStringLiteral("message"), QStringLiteral("Structure archivée")}});
    };
    structures.create = {permissionOf(StructureAbility::create).toString(), {}};
    structures.update = {permissionOf(StructureAbility::edit).toString(), {}};
    structures.remove = {permissionOf(StructureAbility::remove).toString(), {}};
    // A copy for the handlers below to capture by value: the resource is local to this function
    // and is gone when requests arrive.
    const FakeListQuery query = structures.list;
    FakeCrud::install(module, structures);

    // In place of the plain list: archived rows left out, a technician's own structure only.
    module.on("GET", QStringLiteral("/structures"), [&world, query](const RecordedRequest& r) {
        // Hidden rows are dropped before search, filters and pages apply, so they cannot count in
        // the total or leave gaps in a page.
        return query.answer(visibleRows(world, r), r);
    });
    // Counts the rows the account may see, so a technician gets figures for one structure at most.
    // The search and filters of the list play no part.
    module.on("GET", QStringLiteral("/structures/stats"), [&world](const RecordedRequest& r) {
        int actifs = 0;
        QJsonObject parType;
        const QList<QJsonObject> rows = visibleRows(world, r);
        for (const QJsonObject& row : rows) {
            actifs += row.value(QStringLiteral("actif")).toInt() == 1 ? 1 : 0;
            const QString type = row.value(QStringLiteral("type")).toString();
            // A type not met yet reads as 0, so its first row stores 1. Types without any visible
            // row have no key in par_type.
            parType.insert(type, parType.value(type).toInt() + 1);
        }
        // The inactive count is what remains, so both counts always add up to the total: 18 rows
        // with 16 active give 2 inactive.
        return FakeReply::envelope(QJsonObject{{QStringLiteral("total"), rows.size()},
                                               {QStringLiteral("actifs"), actifs},
                                               {QStringLiteral("inactifs"), rows.size() - actifs},
                                               {QStringLiteral("par_type"), parType}});
    });
    // The header has the four columns importCsv reads. Imported unchanged, this file creates
    // nothing and reports a total of 0.
    module.on("GET", QStringLiteral("/structures/template"), [](const RecordedRequest&) {
        return FakeFiles::download("code;libelle;type;ville\n", "text/csv");
    });
    module.on(
        "GET", QStringLiteral("/structures/export"), [&world, query](const RecordedRequest& r) {
            // Only the exact value "pdf" selects the PDF; a missing or different format falls
            // through to CSV.
            if (r.queryValue(QStringLiteral("format")) == QStringLiteral("pdf")) {
                return FakeFiles::download(FakeFiles::pdf(QStringLiteral("liste des structures")),
                                           "application/pdf");
            }
            // Uses the list's own query on the same visible rows, so the file follows the search
            // and filters of the request.
            return FakeFiles::download(structureCsv(query.select(visibleRows(world, r), r)),
                                       "text/csv");
        });
    // Guarded by the creation right, which covers the whole file, rows that update a known code
    // included.
    module.on("POST", QStringLiteral("/structures/import"),
              [&world](const RecordedRequest& r) { return importCsv(world, r); },
              {permissionOf(StructureAbility::create).toString(), {}});
}
