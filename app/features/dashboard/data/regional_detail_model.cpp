/*
 * Builds a region's detail from its JSON object in one pass: the totals are read directly, and
 * each list goes through one row template that takes a small reader for its row type. All values
 * pass through DashboardReading, so a bad value becomes a default and the decoding as a whole has
 * no failure to report.
 */
#include "features/dashboard/data/regional_detail_model.h"

#include "features/dashboard/data/dashboard_reading.h"

namespace {

using R = DashboardReading;

// Row must be default-constructible. The result has one row per element, in the order sent: an
// element that is not an object becomes a blank row instead of being skipped, so an object
// followed by the number 5 gives two rows, the second one empty.
template <typename Row, typename Read>
QList<Row> regionalRowsOf(const JsonValue& list, Read read) {
    QList<Row> rows;
    for (const JsonValue& element : list) {
        rows.append(element.isObject() ? read(element) : Row{});
    }
    return rows;
}

// The label's key differs per breakdown while the count is under "total" in each. With key
// "statut", an element holding "en_panne" and the text "12" gives the key "en_panne" and the total
// 12.
QList<RegionalDetail::Count> countsOf(const JsonValue& list, std::string_view key) {
    return regionalRowsOf<RegionalDetail::Count>(list, [key](const JsonValue& r) {
        return RegionalDetail::Count{R::text(r[key]), R::integer(r["total"])};
    });
}

}  // namespace

RegionalDetail RegionalDetailModel::fromJson(const JsonValue& d) {
    RegionalDetail out;
    out.totalEquipements = R::integer(d["total_equipements"]);
    out.totalMaintenances = R::integer(d["total_maintenances"]);
    out.totalTickets = R::integer(d["total_tickets"]);
    out.totalStructures = R::integer(d["total_structures"]);
    out.structuresActives = R::integer(d["structures_actives"]);
    out.structuresInactives = R::integer(d["structures_inactives"]);
    out.repartitionEtat = countsOf(d["repartition_etat"], "statut");
    out.repartitionCategorie = countsOf(d["repartition_categorie"], "categorie");
    out.structuresParType = countsOf(d["structures_par_type"], "structure_type");
    out.equipements =
        regionalRowsOf<RegionalDetail::Equipment>(d["equipements"], [](const JsonValue& r) {
            // The fields are filled by position and are all texts, so a swapped pair would still
            // compile; keep this order the same as in the struct.
            return RegionalDetail::Equipment{R::text(r["marque"]), R::text(r["modele"]),
                                             R::text(r["numero_inventaire"]),
                                             R::text(r["categorie"]), R::text(r["etat"])};
        });
    out.maintenances =
        regionalRowsOf<RegionalDetail::Maintenance>(d["maintenances"], [](const JsonValue& r) {
            return RegionalDetail::Maintenance{R::text(r["marque"]), R::text(r["modele"]),
                                               R::text(r["description_panne"]),
                                               R::text(r["statut"])};
        });
    out.tickets = regionalRowsOf<RegionalDetail::Ticket>(d["tickets"], [](const JsonValue& r) {
        return RegionalDetail::Ticket{R::text(r["marque"]),        R::text(r["modele"]),
                                      R::text(r["sujet"]),         R::text(r["declarant_prenom"]),
                                      R::text(r["declarant_nom"]), R::text(r["description"]),
                                      R::text(r["statut"])};
    });
    out.structures =
        regionalRowsOf<RegionalDetail::Structure>(d["structures"], [](const JsonValue& r) {
            return RegionalDetail::Structure{R::text(r["libelle"]), R::text(r["code"]),
                                             R::text(r["ville"]), R::text(r["type"])};
        });
    return out;
}
