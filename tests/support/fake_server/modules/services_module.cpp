// The services referential: the departments of the seeded structures, their paged list with a
// search and the status filter, the figures, creation, update, deletion, the import with its
// report, the template and the export.
#include "features/services/domain/service_abilities.h"
#include "support/fake_server/fake_crud.h"
#include "support/fake_server/fake_module.h"
#include "support/fake_server/fake_row.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

using FakeRow::num;
using FakeRow::str;

// A boolean is taken as it is and a number is active unless it is 0. A row without the key, or
// with null, counts as active because toInt() falls back to 1.
bool active(const QJsonObject& row) {
    const QJsonValue v = row.value(QStringLiteral("actif"));
    return v.isBool() ? v.toBool() : v.toInt(1) != 0;
}

// Does nothing when the table already has rows, so services placed there beforehand are kept. The
// structures must be in the world before this runs, since the departments are created once for
// each of them.
void seedServices(FakeWorld& world) {
    FakeTable& services = world.table(QStringLiteral("services"));
    if (services.size() > 0) {
        return;
    }
    // The position in this list matters: the one at index 6 is seeded as inactive. A null head
    // means a department without a responsible person.
    const QList<std::tuple<const char*, const char16_t*, const char16_t*>> departments = {
        {"INF", u"Informatique", u"Kouadio Jean"},
        {"CPT", u"Comptabilité", u"Aka Marie"},
        {"URG", u"Urgences", u"Dr Bamba Ali"},
        {"LAB", u"Laboratoire", u"Dr Koné Awa"},
        {"DIR", u"Direction", u"N'Dri Paul"},
        {"PHA", u"Pharmacie", nullptr},
        {"ACC", u"Accueil", nullptr}};
    for (const QJsonObject& structure : world.table(QStringLiteral("structures")).rows()) {
        int n = 0;
        for (const auto& [code, libelle, head] : departments) {
            // n restarts at 0 for each structure and grows by one per department, so the seventh,
            // ACC, is the inactive one. Two structures give 14 services, 12 of them active.
            QJsonObject row{{QStringLiteral("structure_id"), structure.value(QStringLiteral("id"))},
                            {QStringLiteral("code"), QLatin1String(code)},
                            {QStringLiteral("libelle"), QString::fromUtf16(libelle)},
                            {QStringLiteral("actif"), n++ != 6}};
            // The key is left out, not set to null, when there is no head.
            if (head) {
                row.insert(QStringLiteral("responsable_nom"), QString::fromUtf16(head));
            }
            services.insert(row);
        }
    }
}

// Works on a copy, so the stored row keeps its own form. The answer always has actif as a boolean,
// whatever the table holds, and gains the names and codes of the structure and of its region.
QJsonObject presentedService(FakeWorld& world, const QJsonObject& row) {
    QJsonObject out = row;
    out.insert(QStringLiteral("actif"), active(row));
    const std::optional<QJsonObject> structure =
        world.table(QStringLiteral("structures")).find(num(row, "structure_id"));
    // Typed as QJsonValue so that both branches of the conditionals below have the same type. A
    // service whose structure is not found is sent with null in these fields.
    const QJsonValue null(QJsonValue::Null);
    out.insert(QStringLiteral("structure"),
               structure ? structure->value(QStringLiteral("libelle")) : null);
    out.insert(QStringLiteral("structure_code"),
               structure ? structure->value(QStringLiteral("code")) : null);
    // The region is reached through the structure, so a service without a known structure has no
    // region either.
    const std::optional<QJsonObject> region =
        structure ? world.table(QStringLiteral("regions")).find(num(*structure, "region_id"))
                  : std::nullopt;
    out.insert(QStringLiteral("region_id"), region ? region->value(QStringLiteral("id")) : null);
    out.insert(QStringLiteral("region"), region ? region->value(QStringLiteral("libelle")) : null);
    out.insert(QStringLiteral("region_code"),
               region ? region->value(QStringLiteral("code")) : null);
    return out;
}

// A CSV of services: "code;libelle;responsable_nom" rows after a header line.
QJsonObject imported(FakeWorld& world, const QByteArray& bytes) {
    FakeTable& services = world.table(QStringLiteral("services"));
    const QList<QByteArray> lines = bytes.split('\n');
    int created = 0;
    // Starts on the header and is raised before any test, blank lines included, so an error names
    // the line as a text editor numbers it: the first line after the header is 2.
    int lineNo = 1;
    QJsonArray errors;
    // Index 0, the header, is skipped without being checked, so a file that starts directly with
    // data loses its first row.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        ++lineNo;
        // Trimming also removes the carriage return that ends each line of a file written on
        // Windows.
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        if (line.isEmpty()) {
            continue;
        }
        const QStringList cells = line.split(u';');
        // The size is tested first because cells[1] does not exist on a line without a semicolon.
        // A rejected line is reported and the import goes on with the next one.
        if (cells.size() < 2 || cells[0].trimmed().isEmpty() || cells[1].trimmed().isEmpty()) {
            errors.append(QJsonObject{
                {QStringLiteral("ligne"), lineNo},
                {QStringLiteral("message"), QStringLiteral("Code et libellé obligatoires")}});
            continue;
        }
        // The file has no structure column, so the service gets structure_id 0. Codes are put in
        // capitals: "inf" is stored as "INF". No existing code is looked up, so each accepted line
        // creates a row and mis_a_jour stays 0.
        QJsonObject row{{QStringLiteral("structure_id"), 0},
                        {QStringLiteral("code"), cells[0].trimmed().toUpper()},
                        {QStringLiteral("libelle"), cells[1].trimmed()},
                        {QStringLiteral("actif"), true}};
        if (cells.size() > 2 && !cells[2].trimmed().isEmpty()) {
            row.insert(QStringLiteral("responsable_nom"), cells[2].trimmed());
        }
        services.insert(row);
        ++created;
    }
    // total_lignes counts the lines after the header, blank and rejected ones included, so it can
    // be higher than created rows and errors together.
    return {{QStringLiteral("crees"), created},  {QStringLiteral("mis_a_jour"), 0},
            {QStringLiteral("erreurs"), errors}, {QStringLiteral("total_lignes"), lineNo - 1},
            {QStringLiteral("limite"), 1000},    {QStringLiteral("tronque"), false}};
}

}  // namespace

void installServicesModule(FakeModule& module) {
    FakeWorld& world = module.world();
    seedServices(world);
    // The national administrator manages the referential.
    FakeTable& users = world.table(QStringLiteral("users"));
    const QString manage = permissionOf(ServiceAbility::manage).toString();
    // Without user 1 nothing is granted. The permission is added to the existing list, which is
    // then written back whole, and the test before it avoids a duplicate if the user already has
    // it.
    if (std::optional<QJsonObject> admin = users.find(1)) {
        QJsonArray permissions = admin->value(QStringLiteral("permissions")).toArray();
        if (!permissions.contains(manage)) {
            permissions.append(manage);
            users.update(1, {{QStringLiteral("permissions"), permissions}});
        }
    }
    // Shared by the import and by the creation, update and deletion set further down; the figures,
    // the template and the export are registered without it.
    const FakeAccess managing{manage, {}};

    module.on("GET", QStringLiteral("/services/stats"), [&world](const RecordedRequest&) {
        int actifs = 0;
        const QList<QJsonObject> rows = world.table(QStringLiteral("services")).rows();
        for (const QJsonObject& row : rows) {
            actifs += active(row) ? 1 : 0;
        }
        // The inactive figure is obtained by subtraction, so both parts always add up to the
        // total.
        const int total = static_cast<int>(rows.size());
        return FakeReply::envelope(QJsonObject{{QStringLiteral("total"), total},
                                               {QStringLiteral("actifs"), actifs},
                                               {QStringLiteral("inactifs"), total - actifs}});
    });
    // The columns are those that imported() reads, in the same order; change the two together.
    module.on("GET", QStringLiteral("/services/template"), [](const RecordedRequest&) {
        return FakeReply::raw(200, "code;libelle;responsable_nom\n", "text/csv");
    });
    module.on("GET", QStringLiteral("/services/export"), [&world](const RecordedRequest& r) {
        QByteArray csv = "code;libelle;structure;actif\n";
        for (const QJsonObject& row : world.table(QStringLiteral("services")).rows()) {
            const QJsonObject shown = presentedService(world, row);
            csv += (str(shown, "code") + u';' + str(shown, "libelle") + u';' +
                    str(shown, "structure") + u';' + (active(row) ? u'1' : u'0') + u'\n')
                       .toUtf8();
        }
        // "pdf" gets a short fixed text that stands for a document and holds no service. Any other
        // format, or none, gets the CSV built above.
        const bool pdf = r.queryValue(QStringLiteral("format")) == QStringLiteral("pdf");
        return pdf ? FakeReply::raw(200, "%PDF-1.4\n% Services\n%%EOF\n", "application/pdf")
                   : FakeReply::raw(200, csv, "text/csv");
    });
    module.on(
        "POST", QStringLiteral("/services/import"),
        [&world](const RecordedRequest& r) {
            const std::optional<RecordedPart> file = r.part(QStringLiteral("fichier"));
            // A missing part and an empty file get the same 422. A file with only its header
            // passes and reports no creation.
            if (!file || file->bytes.isEmpty()) {
                return FakeReply::failure(422, QStringLiteral("Fichier requis"));
            }
            return FakeReply::envelope(imported(world, file->bytes));
        },
        managing);

    FakeResource services;
    services.path = QStringLiteral("/services");
    services.table = QStringLiteral("services");
    services.notFound = QStringLiteral("Service introuvable");
    // The search also covers the responsible person's name, which is absent from the rows seeded
    // without a head.
    services.list.search = {QStringLiteral("code"), QStringLiteral("libelle"),
                            QStringLiteral("responsable_nom")};
    services.list.filters = {{QStringLiteral("actif")}, {QStringLiteral("structure_id")}};
    services.list.perPage = 15;
    services.required = {QStringLiteral("code"), QStringLiteral("libelle")};
    // The generic routes send their rows through presentedService(), the function that the export
    // uses too, so the structure shown is found the same way in both.
    services.present = [&world](const QJsonObject& row) {
        return presentedService(world, row);
    };
    services.create = managing;
    services.update = managing;
    services.remove = managing;
    FakeCrud::install(module, services);
}
