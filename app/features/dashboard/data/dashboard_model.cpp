/*
 * Decodes the dashboard's data into a DashboardModel. fromJson first checks the two sections that
 * may fail the whole answer, then fills the entity section by section. Small readers turn one
 * object each into a row, rowsOf applies them to lists, countsOf collects keyed totals, and
 * DashboardReading converts the single fields.
 */
#include "features/dashboard/data/dashboard_model.h"

#include "features/dashboard/data/dashboard_answer.h"
#include "features/dashboard/data/dashboard_reading.h"

namespace {

using R = DashboardReading;

// One row per element of a list, in order; an element that is not an object reads as an empty
// row, so the count stays the server's. Anything but a list is no rows.
template <typename Row, typename Read>
QList<Row> rowsOf(const JsonValue& list, Read read) {
    // A list of one valid object and the number 7 gives two rows, the second with default fields.
    QList<Row> rows;
    if (!list.isArray()) {
        return rows;
    }
    rows.reserve(list.size());
    for (const JsonValue& element : list) {
        rows.append(element.isObject() ? read(element) : Row{});
    }
    return rows;
}

// QMap sorts by key, so the order in which the server sent the counts is not kept.
QMap<QString, qint64> countsOf(const JsonValue& object) {
    QMap<QString, qint64> counts;
    for (const auto& [key, value] : object.members()) {
        counts.insert(key, R::integer(value));
    }
    return counts;
}

// Also receives a missing or null general, which fromJson lets through; each field then falls back
// to the lenient reading.
KpiEntity kpiOf(const JsonValue& g) {
    KpiEntity k;
    k.totalEquipements = R::integer(g["total_equipements"]);
    k.maintenancesEnCours = R::integer(g["maintenances_en_cours"]);
    k.ticketsOuverts = R::integer(g["tickets_ouverts"]);
    k.interventionsMois = R::integer(g["interventions_mois"]);
    k.formationsSemestre = R::integer(g["formations_semestre"]);
    k.agentsActifs = R::integer(g["agents_actifs"]);
    k.mttrMoyen = R::real(g["mttr_moyen"]);
    k.equipementsCritiques = R::integer(g["equipements_critiques"]);
    k.maintenancesPrevues = R::integer(g["maintenances_prevues"]);
    k.interventionsAujourdhui = R::integer(g["interventions_aujourdhui"]);
    // Unlike rowsOf, this drops an element that is not an object: one valid module and the number
    // 5 give one module, not two.
    for (const JsonValue& module : g["modules"]) {
        if (module.isObject()) {
            k.modules.append(DashboardModel::moduleStatOf(module));
        }
    }
    return k;
}

StatusCount statusOf(const JsonValue& r) {
    // Filled by position, as in categoryOf and trendOf: reordering the struct's fields without
    // changing this would mix up values, and fields of the same type would do so silently.
    return {R::text(r["statut"]), R::integer(r["total"])};
}

CategoryCount categoryOf(const JsonValue& r) {
    return {R::text(r["categorie"]), R::integer(r["total"])};
}

TicketTrendPoint trendOf(const JsonValue& r) {
    return {R::text(r["date"]), R::integer(r["total"]), R::integer(r["resolus"]),
            R::integer(r["fermes"])};
}

FailureRanking failureOf(const JsonValue& r) {
    FailureRanking f;
    f.marque = R::text(r["marque"]);
    f.modele = R::text(r["modele"]);
    f.totalPannes = R::integer(r["total_pannes"]);
    // Set only when the server sent a value, so a missing or null average leaves the field at its
    // default instead of going through R::real.
    const JsonValue duree = r["duree_moyenne_reparation"];
    if (!duree.isAbsent()) {
        f.dureeMoyenneReparation = R::real(duree);
    }
    return f;
}

// Each count comes from its own key. Nothing checks that the structure counts by kind add up to
// total_structures.
RegionStats regionOf(const JsonValue& r) {
    RegionStats s;
    s.id = R::integer(r["id"]);
    s.region = R::text(r["region"]);
    s.code = R::text(r["code"]);
    s.totalEquipements = R::integer(r["total_equipements"]);
    s.maintenancesEnCours = R::integer(r["maintenances_en_cours"]);
    s.ticketsOuverts = R::integer(r["tickets_ouverts"]);
    s.interventionsMois = R::integer(r["interventions_mois"]);
    s.totalStructures = R::integer(r["total_structures"]);
    s.structuresActives = R::integer(r["structures_actives"]);
    s.structuresEtablissement = R::integer(r["structures_etablissement"]);
    s.structuresDren = R::integer(r["structures_dren"]);
    s.structuresService = R::integer(r["structures_service"]);
    s.structuresDirection = R::integer(r["structures_direction"]);
    return s;
}

// The completion rate and average duration are taken as sent, not recomputed from the counts
// beside them.
TechnicianPerformance technicianOf(const JsonValue& r) {
    TechnicianPerformance t;
    t.nom = R::text(r["nom"]);
    t.prenom = R::text(r["prenom"]);
    t.maintenancesTerminees = R::integer(r["maintenances_terminees"]);
    t.interventionsRealisees = R::integer(r["interventions_realisees"]);
    t.enCours = R::integer(r["en_cours"]);
    t.tauxAchevement = R::real(r["taux_achevement"]);
    t.dureeMoyenne = R::real(r["duree_moyenne"]);
    return t;
}

// A metric that is not an object reads as an empty one (0, 0, 0, "stable").
MonthlyMetric metricOf(const JsonValue& r) {
    MonthlyMetric m;
    m.current = R::integer(r["current"]);
    m.previous = R::integer(r["previous"]);
    m.variation = R::real(r["variation"]);
    // A missing or null trend keeps the field's default; anything else is taken as its text, with
    // no check against known trends.
    const JsonValue tendance = r["tendance"];
    if (!tendance.isAbsent()) {
        m.tendance = tendance.text();
    }
    return m;
}

// Gate for the two strict sections: an object, null or a missing key passes, while a list, number
// or string fails the whole decoding.
bool objectOrNothing(const JsonValue& value) {
    return value.isObject() || value.isAbsent();
}

}  // namespace

// Expects an object; kpiOf filters out the other kinds before calling it.
ModuleStat DashboardModel::moduleStatOf(const JsonValue& object) {
    return {R::text(object["code"]), R::text(object["label"]), R::integer(object["total"])};
}

// Totals, costs and averages are read independently, so by_status is not reconciled with total.
MaintenanceSynthesis DashboardModel::maintenanceSynthesisOf(const JsonValue& m) {
    MaintenanceSynthesis s;
    s.total = R::integer(m["total"]);
    s.enCours = R::integer(m["en_cours"]);
    s.cloturees = R::integer(m["cloturees"]);
    s.ceMois = R::integer(m["ce_mois"]);
    s.coutTotal = R::real(m["cout_total"]);
    s.mttrMoyen = R::real(m["mttr_moyen"]);
    s.byStatus = countsOf(m["by_status"]);
    s.byPriority = countsOf(m["by_priority"]);
    return s;
}

// Both checks come before anything is filled in, so a failure names the faulty section and no
// partly decoded model is returned.
Result<DashboardModel> DashboardModel::fromJson(const JsonValue& data) {
    const JsonValue general = data["general"];
    if (!objectOrNothing(general)) {
        return fail(DashboardAnswer::malformed(QStringLiteral("general mal formé")));
    }
    const JsonValue comparison = data["comparaison_mensuelle"];
    if (!objectOrNothing(comparison)) {
        return fail(DashboardAnswer::malformed(QStringLiteral("comparaison_mensuelle mal formée")));
    }

    DashboardModel model;
    // Refers to the entity inside the model, so filling it fills what is returned.
    DashboardEntity& e = model.entity;
    e.general = kpiOf(general);
    const JsonValue maintenances = data["maintenances"];
    // Missing or of another kind, this section simply stays at its defaults, where general would
    // fail.
    if (maintenances.isObject()) {
        e.maintenances = maintenanceSynthesisOf(maintenances);
    }
    e.equipementsParEtat = rowsOf<StatusCount>(data["equipements_par_etat"], statusOf);
    e.equipementsParCategorie =
        rowsOf<CategoryCount>(data["equipements_par_categorie"], categoryOf);
    e.tendanceTickets = rowsOf<TicketTrendPoint>(data["tendance_tickets"], trendOf);
    e.topPannes = rowsOf<FailureRanking>(data["top_pannes"], failureOf);
    e.statsRegionales = rowsOf<RegionStats>(data["stats_regionales"], regionOf);
    e.performanceTechniciens =
        rowsOf<TechnicianPerformance>(data["performance_techniciens"], technicianOf);
    // Keys are stored as the server names them, so a metric unknown to this code is kept too.
    for (const auto& [key, value] : comparison.members()) {
        e.comparaisonMensuelle.insert(key, metricOf(value));
    }
    // These two counters sit beside the entity, so toEntity() leaves them out; a caller needing
    // them must read the model.
    model.notificationsNonLues = R::integer(data["notifications_non_lues"]);
    model.messagesNonLus = R::integer(data["messages_non_lus"]);
    return model;
}
