// The map: the geolocated equipment, interventions and structures, the map's figures and the
// sheets' records of a region and of a structure, all computed from the world's tables at each
// request. Equipment and interventions stand near a geolocated structure (a small offset per
// id, so markers do not pile up). The row "points" of the table "carte_options" (or
// KORVANE_FAKE_MAP_POINTS for the standalone server) asks for that many equipment points in
// all, the extra ones spread over the country, for measuring the map with a large fleet.
#include "support/fake_server/fake_module.h"
#include "support/fake_server/fake_row.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QtMath>

namespace {

using FakeRow::num;
using FakeRow::str;

// Both coordinates must be JSON numbers, so a structure whose latitude is missing, null or stored
// as text is left off the map. An archived structure is refused even when it has coordinates.
bool geolocated(const QJsonObject& structure) {
    return structure.value(QStringLiteral("latitude")).isDouble() &&
           structure.value(QStringLiteral("longitude")).isDouble() &&
           !structure.value(QStringLiteral("archive")).toBool();
}

// Keeps the order of the table. equipmentPoints() and activity() both index this list by equipment
// id modulo its size, so archiving a structure, or giving one its coordinates, can move equipment
// to another structure on the map and in the figures alike.
QList<QJsonObject> geolocatedStructures(const FakeWorld& world) {
    QList<QJsonObject> out;
    for (const QJsonObject& s : world.table(QStringLiteral("structures")).rows()) {
        if (geolocated(s)) {
            out.append(s);
        }
    }
    return out;
}

// A point near `structure`: up to ~2 km away, the same for the same id.
QPair<double, double> near(const QJsonObject& structure, int id, int salt) {
    // The remainder is taken on integers before the conversion to radians. Equipment 1 with salt 1
    // gives 137 + 59 = 196 degrees, while intervention 1 with salt 2 gives 255, so the two markers
    // of one id part even around the same structure.
    const double angle = (id * 137 + salt * 59) % 360 * M_PI / 180.0;
    // In degrees, from 0.004 to 0.004 + 12 * 0.0012 = 0.0184, which is about 2 km of latitude. The
    // lower bound keeps a marker off the structure itself. Id 1 with salt 1 gives 32 % 13 = 6,
    // hence 0.0112.
    const double distance = 0.004 + (id * 31 + salt) % 13 * 0.0012;
    return {structure.value(QStringLiteral("latitude")).toDouble() + distance * qSin(angle),
            structure.value(QStringLiteral("longitude")).toDouble() + distance * qCos(angle)};
}

// An unknown region id gives an empty name instead of an error, so a point still goes out when its
// structure refers to no existing region.
QString regionName(const FakeWorld& world, int regionId) {
    const std::optional<QJsonObject> region = world.table(QStringLiteral("regions")).find(regionId);
    return region ? str(*region, "libelle") : QString();
}

// The table's equipment comes first, then generated points until the wanted total is reached. The
// number of points can therefore exceed the number of rows in the table.
QJsonArray equipmentPoints(const FakeWorld& world) {
    const QList<QJsonObject> structures = geolocatedStructures(world);
    QJsonArray out;
    // Without a geolocated structure the modulo below would divide by zero. The return also skips
    // the extra fleet, so the answer is empty even when "carte_options" asks for points.
    if (structures.isEmpty()) {
        return out;
    }
    for (const QJsonObject& e : world.table(QStringLiteral("equipements")).rows()) {
        const int id = num(e, "id");
        // The place comes from the equipment's id, not from its own structure_id: with 3
        // geolocated structures, equipment 7 goes to index 7 % 3 = 1, the second. The region, city
        // and structure name sent below are those of that place. activity() repeats this rule, so
        // change both together.
        const QJsonObject& at = structures[id % structures.size()];
        const auto [lat, lon] = near(at, id, 1);
        out.append(QJsonObject{
            {QStringLiteral("id"), id},
            {QStringLiteral("type"), QStringLiteral("equipement")},
            {QStringLiteral("libelle"), str(e, "marque") + QLatin1Char(' ') + str(e, "modele")},
            {QStringLiteral("latitude"), lat},
            {QStringLiteral("longitude"), lon},
            {QStringLiteral("sous_titre"), str(e, "numero_inventaire")},
            {QStringLiteral("icone"), QStringLiteral("devices")},
            {QStringLiteral("couleur"), QStringLiteral("#2879C0")},
            {QStringLiteral("etat"), str(e, "etat")},
            {QStringLiteral("region_id"), num(at, "region_id")},
            {QStringLiteral("region"), regionName(world, num(at, "region_id"))},
            {QStringLiteral("ville"), str(at, "ville")},
            {QStringLiteral("data"),
             QJsonObject{{QStringLiteral("structure"), str(at, "libelle")},
                         {QStringLiteral("service"), str(e, "service_utilisateur")},
                         {QStringLiteral("emplacement"), str(e, "emplacement")},
                         {QStringLiteral("numero_serie"), str(e, "numero_serie")}}}});
    }
    // Row 1 is read again at each request, so a test can change the wanted number between two
    // calls. Without that row the number is 0 and nothing is added.
    const std::optional<QJsonObject> options = world.table(QStringLiteral("carte_options")).find(1);
    const int wanted = options ? num(*options, "points") : 0;
    // The extra fleet: a grid over the country with a little disorder, ids after the table's.
    int id = 100000;
    // The wanted number is a total, not a supplement: 40 points from the table and 100 wanted give
    // 60 extra ones. If the table already gives that many or more, the loop does not run and no
    // point is cut.
    while (out.size() < wanted) {
        const int n = id - 100000;
        // The multiplication scatters neighbouring n and the remainder is read in thousandths of a
        // degree. n = 0 stands at 4.6, -8.4 and n = 1 at 4.6 + 2.119 = 6.719, -8.4 + 3.929 =
        // -4.471. Nothing is random, so two requests give the same points.
        const double lat = 4.6 + (n * 7919 % 5800) / 1000.0;
        const double lon = -8.4 + (n * 104729 % 5600) / 1000.0;
        // A generated point has no region, city, subtitle, icon or colour key, and its data is an
        // empty object. A reader of this list has to accept points without those keys.
        out.append(QJsonObject{{QStringLiteral("id"), id},
                               {QStringLiteral("type"), QStringLiteral("equipement")},
                               {QStringLiteral("libelle"), QStringLiteral("Poste %1").arg(n + 1)},
                               {QStringLiteral("latitude"), lat},
                               {QStringLiteral("longitude"), lon},
                               {QStringLiteral("etat"), QStringLiteral("bon")},
                               {QStringLiteral("data"), QJsonObject{}}});
        ++id;
    }
    return out;
}

// Unlike equipment, an intervention stands near the structure named by its own structure_id.
QJsonArray interventionPoints(const FakeWorld& world) {
    const QList<QJsonObject> structures = geolocatedStructures(world);
    QJsonArray out;
    for (const QJsonObject& i : world.table(QStringLiteral("interventions")).rows()) {
        const std::optional<QJsonObject> structure =
            world.table(QStringLiteral("structures")).find(num(i, "structure_id"));
        // An intervention whose structure is unknown, archived or without coordinates has no place
        // and is dropped. The total_interventions figure counts this list, so it leaves those out
        // too. The existence test must come first because the second test dereferences the
        // structure.
        if (!structure || !geolocated(*structure)) {
            continue;
        }
        const int id = num(i, "id");
        const auto [lat, lon] = near(*structure, id, 2);
        // The date sent in data is the first ten characters of the stored one, so
        // "2025-03-01T10:00:00Z" goes out as "2025-03-01".
        out.append(QJsonObject{
            {QStringLiteral("id"), id},
            {QStringLiteral("type"), QStringLiteral("intervention")},
            {QStringLiteral("libelle"), str(i, "description")},
            {QStringLiteral("latitude"), lat},
            {QStringLiteral("longitude"), lon},
            {QStringLiteral("sous_titre"), str(*structure, "libelle")},
            {QStringLiteral("etat"), str(i, "statut")},
            {QStringLiteral("region_id"), num(*structure, "region_id")},
            {QStringLiteral("data"),
             QJsonObject{{QStringLiteral("type"), str(i, "type")},
                         {QStringLiteral("date"), str(i, "date_intervention").left(10)}}}});
    }
    return out;
}

// Structures are sent at their exact coordinates, without the offset that near() adds for the
// other two kinds of points.
QJsonArray structurePoints(const FakeWorld& world) {
    QJsonArray out;
    for (const QJsonObject& s : geolocatedStructures(world)) {
        // Phone and email are passed on as raw JSON values, so a stored null stays null. Qt drops
        // a key whose value is undefined, so a field missing from the row is missing from the
        // point as well.
        QJsonObject p{{QStringLiteral("id"), num(s, "id")},
                      {QStringLiteral("type"), QStringLiteral("structure")},
                      {QStringLiteral("libelle"), str(s, "libelle")},
                      {QStringLiteral("latitude"), s.value(QStringLiteral("latitude"))},
                      {QStringLiteral("longitude"), s.value(QStringLiteral("longitude"))},
                      {QStringLiteral("sous_titre"), str(s, "ville")},
                      {QStringLiteral("type_structure"), str(s, "type")},
                      {QStringLiteral("code"), str(s, "code")},
                      {QStringLiteral("ville"), str(s, "ville")},
                      {QStringLiteral("region_id"), num(s, "region_id")},
                      {QStringLiteral("region"), regionName(world, num(s, "region_id"))},
                      {QStringLiteral("telephone"), s.value(QStringLiteral("telephone"))},
                      {QStringLiteral("email"), s.value(QStringLiteral("email"))},
                      {QStringLiteral("data"), QJsonObject{}}};
        // These contact keys are copied only when they hold text. A null or absent one is left out
        // of the point instead of being sent as null.
        for (const char* key :
             {"responsable_nom", "agent_qelt_nom", "agent_qelt_contact", "agent_qelt_email"}) {
            const QJsonValue v = s.value(QLatin1String(key));
            if (v.isString()) {
                p.insert(QLatin1String(key), v);
            }
        }
        out.append(p);
    }
    return out;
}

// The statuses listed here are the ones that count as in progress; another value, an empty one
// included, counts as closed. The region and structure sheets and the global figures share this
// test, so a new status has to be added here once.
bool openMaintenance(const QJsonObject& m) {
    const QString s = str(m, "statut");
    return s == u"recu" || s == u"en_attente" || s == u"en_diagnostic" || s == u"en_reparation" ||
           s == u"attente_piece";
}

// Today comes from the world's clock, not from the machine, so the figure follows the time a test
// has set. The year is compared as well as the month, otherwise March of last year would count in
// March of this year. A missing or unreadable date gives an invalid QDate and does not count.
bool thisMonth(const FakeWorld& world, const QJsonObject& intervention) {
    const QDate at =
        QDate::fromString(str(intervention, "date_intervention").left(10), Qt::ISODate);
    const QDate today = world.clock().now().date();
    return at.isValid() && at.year() == today.year() && at.month() == today.month();
}

// The activity figures of the structures kept by `keep`.
QJsonObject activity(const FakeWorld& world, const std::function<bool(int)>& keep) {
    // Equipment counts where the map places it.
    const QList<QJsonObject> placed = geolocatedStructures(world);
    // Only rows of the table are counted here; the generated points that equipmentPoints() may add
    // never enter the figures of a region or a structure.
    int equipements = 0;
    for (const QJsonObject& e : world.table(QStringLiteral("equipements")).rows()) {
        // Same modulo as in equipmentPoints(), so that a sheet's figure agrees with the markers
        // seen around the structure. When nothing is geolocated there is no placement to follow,
        // and the equipment's own structure_id is used, which also avoids a modulo by zero.
        const int at = placed.isEmpty() ? num(e, "structure_id")
                                        : num(placed[num(e, "id") % placed.size()], "id");
        equipements += keep(at) ? 1 : 0;
    }
    int maintenances = 0;
    for (const QJsonObject& m : world.table(QStringLiteral("maintenances")).rows()) {
        // The conditional applies to the whole "and": a row adds 1 when it is open and its
        // structure is kept. Maintenances, tickets and interventions are attributed by their
        // structure_id, with no need for coordinates.
        maintenances += openMaintenance(m) && keep(num(m, "structure_id")) ? 1 : 0;
    }
    int tickets = 0;
    for (const QJsonObject& t : world.table(QStringLiteral("tickets")).rows()) {
        tickets += str(t, "statut") == u"ouvert" && keep(num(t, "structure_id")) ? 1 : 0;
    }
    int interventions = 0;
    for (const QJsonObject& i : world.table(QStringLiteral("interventions")).rows()) {
        interventions += thisMonth(world, i) && keep(num(i, "structure_id")) ? 1 : 0;
    }
    return {{QStringLiteral("equipements"), equipements},
            {QStringLiteral("maintenances_en_cours"), maintenances},
            {QStringLiteral("tickets_ouverts"), tickets},
            {QStringLiteral("interventions_mois"), interventions}};
}

}  // namespace

// The handlers keep a reference to the world, so it must outlive the module's routes.
void installMapModule(FakeModule& module) {
    FakeWorld& world = module.world();
    // An unset or non-numeric variable reads as 0 and inserts nothing, which leaves a test free to
    // fill "carte_options" itself. The row takes id 1 because equipmentPoints() looks up that id.
    const int wanted = qEnvironmentVariableIntValue("KORVANE_FAKE_MAP_POINTS");
    if (wanted > 0) {
        world.table(QStringLiteral("carte_options"))
            .insert({{QStringLiteral("id"), 1}, {QStringLiteral("points"), wanted}});
    }
    module.on("GET", QStringLiteral("/carte/equipements"), [&world](const RecordedRequest&) {
        return FakeReply::envelope(equipmentPoints(world));
    });
    module.on("GET", QStringLiteral("/carte/interventions"), [&world](const RecordedRequest&) {
        return FakeReply::envelope(interventionPoints(world));
    });
    module.on("GET", QStringLiteral("/carte/structures"), [&world](const RecordedRequest&) {
        return FakeReply::envelope(structurePoints(world));
    });
    module.on("GET", QStringLiteral("/carte/stats"), [&world](const RecordedRequest&) {
        int maintenances = 0;
        for (const QJsonObject& m : world.table(QStringLiteral("maintenances")).rows()) {
            maintenances += openMaintenance(m) ? 1 : 0;
        }
        int ongoing = 0;
        for (const QJsonObject& i : world.table(QStringLiteral("interventions")).rows()) {
            ongoing += str(i, "statut") == u"en_cours" ? 1 : 0;
        }
        // total_equipements counts the points, generated ones included, and
        // total_equipements_global the rows of the table. With 40 rows, a geolocated structure and
        // 100 points wanted they are 100 and 40; with no geolocated structure, 0 and 40.
        return FakeReply::envelope(QJsonObject{
            {QStringLiteral("total_equipements"), int(equipmentPoints(world).size())},
            {QStringLiteral("total_interventions"), int(interventionPoints(world).size())},
            {QStringLiteral("total_structures"), int(structurePoints(world).size())},
            {QStringLiteral("total_equipements_global"),
             int(world.table(QStringLiteral("equipements")).size())},
            {QStringLiteral("maintenances_en_cours"), maintenances},
            {QStringLiteral("interventions_en_cours"), ongoing}});
    });
    module.on("GET", QStringLiteral("/carte/region/:id"), [&world](const RecordedRequest& r) {
        const int regionId = r.param(QStringLiteral("id")).toInt();
        const std::optional<QJsonObject> region =
            world.table(QStringLiteral("regions")).find(regionId);
        if (!region) {
            return FakeReply::failure(404, QStringLiteral("Région introuvable"));
        }
        // Structures without coordinates belong to the region too; only archived ones are left
        // out. The "structures" figure can thus be higher than the number of the region's markers.
        QSet<int> inRegion;
        for (const QJsonObject& s : world.table(QStringLiteral("structures")).rows()) {
            if (num(s, "region_id") == regionId && !s.value(QStringLiteral("archive")).toBool()) {
                inRegion.insert(num(s, "id"));
            }
        }
        QJsonObject stats = activity(world, [&](int id) { return inRegion.contains(id); });
        stats.insert(QStringLiteral("structures"), int(inRegion.size()));
        QJsonArray contacts;
        for (const QJsonObject& u : world.table(QStringLiteral("users")).rows()) {
            const QString role = str(u, "role_code");
            // A contact must belong to the region, hold one of the two roles and have actif stored
            // as the number 1. toInt() gives 0 for a JSON boolean, so a user seeded with true
            // would not be listed.
            if (num(u, "region_id") != regionId || u.value(QStringLiteral("actif")).toInt() != 1 ||
                (role != u"admin_regional" && role != u"chef_service")) {
                continue;
            }
            contacts.append(
                QJsonObject{{QStringLiteral("role_code"), role},
                            {QStringLiteral("prenom"), u.value(QStringLiteral("prenom"))},
                            {QStringLiteral("nom"), u.value(QStringLiteral("nom"))},
                            {QStringLiteral("fonction"), u.value(QStringLiteral("fonction"))},
                            {QStringLiteral("telephone"), u.value(QStringLiteral("telephone"))},
                            {QStringLiteral("email"), u.value(QStringLiteral("email"))}});
        }
        // A region without a chief town shows its own name in that place, so the field is not sent
        // empty when the name is known.
        const QString chefLieu = str(*region, "chef_lieu");
        return FakeReply::envelope(QJsonObject{
            {QStringLiteral("region"),
             QJsonObject{{QStringLiteral("libelle"), str(*region, "libelle")},
                         {QStringLiteral("chef_lieu"), chefLieu.isEmpty()
                                                           ? QJsonValue(str(*region, "libelle"))
                                                           : QJsonValue(chefLieu)}}},
            {QStringLiteral("stats"), stats},
            {QStringLiteral("contacts"), contacts}});
    });
    module.on("GET", QStringLiteral("/carte/structure/:id"), [&world](const RecordedRequest& r) {
        const int structureId = r.param(QStringLiteral("id")).toInt();
        const std::optional<QJsonObject> s =
            world.table(QStringLiteral("structures")).find(structureId);
        // Existence is the only condition: an archived structure, or one without coordinates,
        // still has its sheet although it has no marker.
        if (!s) {
            return FakeReply::failure(404, QStringLiteral("Structure introuvable"));
        }
        // The prefix is removed on the way out: agent_qelt_nom becomes nom. A structure with no
        // agent details gives an empty object, not null.
        QJsonObject agent;
        for (const char* key : {"nom", "contact", "email"}) {
            const QJsonValue v = s->value(QStringLiteral("agent_qelt_") + QLatin1String(key));
            if (v.isString()) {
                agent.insert(QLatin1String(key), v);
            }
        }
        return FakeReply::envelope(QJsonObject{
            {QStringLiteral("chef"),
             QJsonObject{{QStringLiteral("nom"), s->value(QStringLiteral("responsable_nom"))}}},
            {QStringLiteral("agent"), agent},
            {QStringLiteral("stats"),
             activity(world, [structureId](int id) { return id == structureId; })}});
    });
}
