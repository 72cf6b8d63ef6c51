// The dashboard and the server's analyses, computed on every request from the shared world's
// tables (equipements, maintenances, tickets, interventions, regions, structures, users and, when
// they exist, formations), so that its figures agree with what the other screens list.
#include "support/fake_server/fake_module.h"
#include "support/fake_server/fake_row.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace {

using FakeRow::num;
using FakeRow::str;

using Rows = QList<QJsonObject>;

// Parses a row's timestamp, with milliseconds first and then without. A missing or malformed field
// gives an invalid date-time, which callers have to expect. The result is in UTC, so date() on it
// is the UTC day; text without an offset is read as local time before the conversion.
QDateTime stampOf(const QJsonObject& row, const char* key) {
    const QString text = str(row, key);
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid()) {
        at = QDateTime::fromString(text, Qt::ISODate);
    }
    return at.toUTC();
}

// Only the year and month of `month` are read, so callers may pass any day in it. An invalid
// timestamp belongs to no month.
bool sameMonth(const QDateTime& at, const QDate& month) {
    return at.isValid() && at.date().year() == month.year() && at.date().month() == month.month();
}

// Rounds to one decimal, halves away from zero: 71.43 gives 71.4 and 87.46 gives 87.5.
double round1(double value) {
    return std::round(value * 10.0) / 10.0;
}

// The statuses of a job still in the workshop. The counts of ongoing and closed jobs all rest on
// this one set, so a new status that means ongoing work has to be added here.
const QSet<QString>& openMaintenanceStatuses() {
    static const QSet<QString> open{
        QStringLiteral("recu"), QStringLiteral("en_attente"), QStringLiteral("en_diagnostic"),
        QStringLiteral("en_reparation"), QStringLiteral("attente_piece")};
    return open;
}

// Closed means not listed as open, so "non_reparable", an unknown status and a missing one all
// count as closed.
bool isClosedMaintenance(const QJsonObject& m) {
    return !openMaintenanceStatuses().contains(str(m, "statut"));
}

// Hours from reception to the end of the repair, for the repaired and delivered jobs.
std::optional<double> repairHours(const QJsonObject& m) {
    const QString statut = str(m, "statut");
    // Other closed jobs, such as "non_reparable", have no repair to time and stay out of the mean.
    if (statut != u"repare" && statut != u"livre") {
        return std::nullopt;
    }
    const QDateTime from = stampOf(m, "date_reception");
    const QDateTime to = stampOf(m, "date_fin");
    // A missing date, or an end before the reception, gives no duration at all, so that it neither
    // adds a zero nor a negative figure to the mean.
    if (!from.isValid() || !to.isValid() || to < from) {
        return std::nullopt;
    }
    // Received at 09:00 and finished at 16:00 three days later gives 79 hours; nights and weekends
    // are included.
    return from.secsTo(to) / 3600.0;
}

// Mean repair time in hours over the jobs repairHours can time. `count` receives the number of
// those jobs, not the number of rows passed. The result is 0.0 when there are none, so a caller
// that must tell "no data" from a zero mean has to look at `count`.
double mttrOf(const Rows& maintenances, int* count = nullptr) {
    double sum = 0;
    int n = 0;
    for (const QJsonObject& m : maintenances) {
        if (const std::optional<double> hours = repairHours(m)) {
            sum += *hours;
            ++n;
        }
    }
    if (count) {
        *count = n;
    }
    return n == 0 ? 0.0 : round1(sum / n);
}

// What the server joins: names of rows pointed at by id.
class Joins {
  public:
    // Keeps a reference, so a Joins must not outlive its world. Nothing is cached: each call reads
    // the tables as they are.
    explicit Joins(const FakeWorld& world) : world_(world) {}

    // Goes through the const table lookup, so a table nobody has created reads as empty and the
    // join finds nothing.
    std::optional<QJsonObject> row(const char* table, int id) const {
        return world_.table(QLatin1String(table)).find(id);
    }
    // The name written on the equipment wins over the category row it points at, and that row's
    // "libelle" wins over its "nom". "Autre" is for equipment with neither a name nor a known
    // category.
    QString categoryOf(const QJsonObject& equipment) const {
        if (const QString name = str(equipment, "categorie"); !name.isEmpty()) {
            return name;
        }
        if (const auto category = row("categories", num(equipment, "categorie_id"))) {
            const QString libelle = str(*category, "libelle");
            return libelle.isEmpty() ? str(*category, "nom") : libelle;
        }
        return QStringLiteral("Autre");
    }
    // Answers 0 for no region. Tables give out ids from 1, so 0 matches no region row and such
    // work is left out of the regional figures.
    int regionOfStructure(int structureId) const {
        const auto structure = row("structures", structureId);
        return structure ? num(*structure, "region_id") : 0;
    }
    // A region set on the equipment itself wins; the structure is consulted only when there is
    // none.
    int regionOfEquipment(const QJsonObject& equipment) const {
        const int region = num(equipment, "region_id");
        return region > 0 ? region : regionOfStructure(num(equipment, "structure_id"));
    }
    // The structure recorded on the job comes first, then the equipment's region. A job at a
    // structure of region 2 on equipment of region 1 therefore counts for region 2.
    int regionOfMaintenance(const QJsonObject& m) const {
        if (const int region = regionOfStructure(num(m, "structure_id")); region > 0) {
            return region;
        }
        const auto equipment = row("equipements", num(m, "equipement_id"));
        return equipment ? regionOfEquipment(*equipment) : 0;
    }
    // A ticket belongs to the region of its creator's structure, even when it names equipment
    // located elsewhere.
    int regionOfTicket(const QJsonObject& t) const {
        return regionOfStructure(num(t, "createur_structure_id"));
    }
    int regionOfIntervention(const QJsonObject& i) const {
        return regionOfStructure(num(i, "structure_id"));
    }
    // The equipment's brand and model as a job shows them: its own copy, else the equipment's.
    std::pair<QString, QString> model(const QJsonObject& job) const {
        QString marque = str(job, "marque");
        QString modele = str(job, "modele");
        // The fallback needs both fields empty. A job with a brand but no model keeps its own
        // pair, so that the two halves never come from different rows.
        if (marque.isEmpty() && modele.isEmpty()) {
            if (const auto equipment = row("equipements", num(job, "equipement_id"))) {
                marque = str(*equipment, "marque");
                modele = str(*equipment, "modele");
            }
        }
        return {marque, modele};
    }

  private:
    const FakeWorld& world_;
};

// One figure this month against last month, with the change in percent. 6 after 4 gives 50.0 and
// "hausse"; 0 after 4 gives -100.0 and "baisse". After a zero month the division is impossible, so
// a rise is shown as 100.0 and zero after zero as 0.0 and "stable".
QJsonObject metric(int current, int previous) {
    const double variation =
        previous == 0 ? (current > 0 ? 100.0 : 0.0) : (current - previous) * 100.0 / previous;
    const QString tendance = current > previous   ? QStringLiteral("hausse")
                             : current < previous ? QStringLiteral("baisse")
                                                  : QStringLiteral("stable");
    return {{QStringLiteral("current"), current},
            {QStringLiteral("previous"), previous},
            {QStringLiteral("variation"), round1(variation)},
            {QStringLiteral("tendance"), tendance}};
}

// Takes a std::function so that capturing lambdas and plain functions such as isClosedMaintenance
// can both be passed.
int countIn(const Rows& rows, const std::function<bool(const QJsonObject&)>& keep) {
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), keep));
}

// Rows grouped by a text, largest group first (then by name), as {key: …, "total": n}.
QJsonArray grouped(const Rows& rows, const char* key,
                   const std::function<QString(const QJsonObject&)>& of) {
    // The map yields the names in order and the stable sort keeps that order among equal totals,
    // so the answer is the same on each run: bon 3, neuf 2, moyen 2 comes out as bon, moyen, neuf.
    std::map<QString, int> counts;
    for (const QJsonObject& row : rows) {
        ++counts[of(row)];
    }
    std::vector<std::pair<QString, int>> sorted(counts.begin(), counts.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    QJsonArray out;
    for (const auto& [name, total] : sorted) {
        out.append(QJsonObject{{QLatin1String(key), name}, {QStringLiteral("total"), total}});
    }
    return out;
}

// A structure without a type counts as an establishment, both in the regional cards and in the
// detail of a region.
QString structureType(const QJsonObject& structure) {
    const QString type = str(structure, "type");
    return type.isEmpty() ? QStringLiteral("etablissement") : type;
}

// Builds the whole dashboard answer in one pass over copies of the tables, block by block:
// headline figures, maintenance summary, ticket trend, failing models, regions, technicians and
// the monthly comparison. The time is read from the world's clock once, so all blocks agree on
// what today is. It stores nothing.
QJsonObject dashboardOf(const FakeWorld& world) {
    const Joins joins(world);
    const QDateTime now = world.clock().now();
    const QDate today = now.date();
    // Starting from the first of the month keeps addMonths from having to shorten the day; in
    // January it steps to December of the year before.
    const QDate previousMonth = QDate(today.year(), today.month(), 1).addMonths(-1);
    const Rows equipments = world.table(QStringLiteral("equipements")).rows();
    const Rows maintenances = world.table(QStringLiteral("maintenances")).rows();
    const Rows tickets = world.table(QStringLiteral("tickets")).rows();
    const Rows interventions = world.table(QStringLiteral("interventions")).rows();
    const Rows users = world.table(QStringLiteral("users")).rows();
    const Rows formations = world.table(QStringLiteral("formations")).rows();

    // "resolu" and "ferme" are both out of the open count, as is any other status.
    const auto openTicket = [](const QJsonObject& t) {
        const QString s = str(t, "statut");
        return s == u"ouvert" || s == u"en_cours";
    };
    const auto openMaintenance = [](const QJsonObject& m) {
        return !isClosedMaintenance(m);
    };
    // Returns a test for one month. The month is captured by value because the test outlives this
    // call's parameter. The status is not looked at, so planned and cancelled visits of the month
    // count too.
    const auto interventionIn = [](const QDate& month) {
        return [month](const QJsonObject& i) {
            return sameMonth(stampOf(i, "date_intervention"), month);
        };
    };

    // Headline figures.
    QJsonArray modules;
    // Appends to `modules` by reference. All calls must come before `general` is built, since that
    // object takes a copy of the array as it is then.
    const auto module = [&](const char* code, const QString& label, qsizetype total) {
        modules.append(QJsonObject{{QStringLiteral("code"), QLatin1String(code)},
                                   {QStringLiteral("label"), label},
                                   {QStringLiteral("total"), static_cast<int>(total)}});
    };
    module("equipements", QStringLiteral("Équipements"), equipments.size());
    module("maintenances", QStringLiteral("Maintenances"), maintenances.size());
    module("tickets", QStringLiteral("Tickets"), tickets.size());
    module("interventions", QStringLiteral("Interventions"), interventions.size());
    module("formations", QStringLiteral("Formations"), formations.size());
    module("utilisateurs", QStringLiteral("Utilisateurs"), users.size());

    // Six months back from this very moment, not a calendar half-year. There is no upper bound, so
    // courses already scheduled for later are included.
    const QDateTime semester = now.addMonths(-6);
    const QJsonObject general{
        {QStringLiteral("total_equipements"), static_cast<int>(equipments.size())},
        {QStringLiteral("maintenances_en_cours"), countIn(maintenances, openMaintenance)},
        {QStringLiteral("tickets_ouverts"), countIn(tickets, openTicket)},
        {QStringLiteral("interventions_mois"), countIn(interventions, interventionIn(today))},
        {QStringLiteral("formations_semestre"),
         countIn(formations,
                 [&](const QJsonObject& f) { return stampOf(f, "date_debut") >= semester; })},
        {QStringLiteral("agents_actifs"),
         countIn(users, [](const QJsonObject& u) { return num(u, "actif") == 1; })},
        {QStringLiteral("mttr_moyen"), mttrOf(maintenances)},
        {QStringLiteral("equipements_critiques"), countIn(equipments,
                                                          [](const QJsonObject& e) {
                                                              // Equipment under maintenance is not critical by
                                                              // this test; the two listed conditions are.
                                                              const QString s = str(e, "etat");
                                                              return s == u"mauvais" ||
                                                                     s == u"hors_service";
                                                          })},
        {QStringLiteral("maintenances_prevues"),
         countIn(interventions,
                 [](const QJsonObject& i) {
                     // No date is checked: a preventive visit still marked as planned counts even
                     // when its day has passed.
                     return str(i, "type") == u"preventive" && str(i, "statut") == u"planifiee";
                 })},
        {QStringLiteral("interventions_aujourdhui"),
         countIn(interventions,
                 [&](const QJsonObject& i) {
                     // Compares days, so the hour of the visit does not matter, and neither does
                     // its status. A row without a readable date has a null day, which equals no
                     // real one.
                     return stampOf(i, "date_intervention").date() == today;
                 })},
        {QStringLiteral("modules"), modules},
    };

    // The maintenance summary.
    QJsonObject byStatus;
    QJsonObject byPriority;
    double cost = 0;
    for (const QJsonObject& m : maintenances) {
        // A status not seen yet reads as 0 and becomes 1. Jobs without a status gather under an
        // empty key, so that the counts still add up to the total.
        byStatus[str(m, "statut")] = byStatus.value(str(m, "statut")).toInt() + 1;
        byPriority[str(m, "priorite")] = byPriority.value(str(m, "priorite")).toInt() + 1;
        cost += m.value(QStringLiteral("cout")).toDouble();
    }
    const QJsonObject synthesis{
        {QStringLiteral("total"), static_cast<int>(maintenances.size())},
        {QStringLiteral("en_cours"), countIn(maintenances, openMaintenance)},
        {QStringLiteral("cloturees"), countIn(maintenances, isClosedMaintenance)},
        {QStringLiteral("ce_mois"), countIn(maintenances,
                                            [&](const QJsonObject& m) {
                                                // Counted by the month of reception, whether the job
                                                // is still open or not.
                                                return sameMonth(stampOf(m, "date_reception"),
                                                                 today);
                                            })},
        {QStringLiteral("cout_total"), cost},
        {QStringLiteral("mttr_moyen"), mttrOf(maintenances)},
        {QStringLiteral("by_status"), byStatus},
        {QStringLiteral("by_priority"), byPriority},
    };

    // Tickets of each of the last 30 days.
    QJsonArray trend;
    // From 29 days ago down to 0 gives 30 entries, oldest first and today last. Days without
    // tickets still get an entry with zeros, so the series has no gaps.
    for (int back = 29; back >= 0; --back) {
        const QDate day = today.addDays(-back);
        // Compares only the day. A ticket without the date asked for has a null day and so falls
        // on none of them.
        const auto on = [&day](const QJsonObject& t, const char* key) {
            return stampOf(t, key).date() == day;
        };
        trend.append(QJsonObject{
            {QStringLiteral("date"), day.toString(Qt::ISODate)},
            {QStringLiteral("total"),
             countIn(tickets, [&](const QJsonObject& t) { return on(t, "date_creation"); })},
            {QStringLiteral("resolus"), countIn(tickets,
                                                [&](const QJsonObject& t) {
                                                    // The ticket's present status decides the column, so
                                                    // one that was resolved and then closed is counted
                                                    // under "fermes" only. Both columns use the
                                                    // resolution date.
                                                    return str(t, "statut") == u"resolu" &&
                                                           on(t, "date_resolution");
                                                })},
            {QStringLiteral("fermes"), countIn(tickets, [&](const QJsonObject& t) {
                 return str(t, "statut") == u"ferme" && on(t, "date_resolution");
             })}});
    }

    // The models that failed most, with their mean repair time.
    std::map<std::pair<QString, QString>, std::pair<int, Rows>> failures;
    for (const QJsonObject& m : maintenances) {
        // Grouped by brand and model together, through the join that falls back on the equipment.
        // Jobs where neither is known form one group with two empty names.
        auto& entry = failures[joins.model(m)];
        ++entry.first;
        entry.second.append(m);
    }
    std::vector<std::pair<std::pair<QString, QString>, std::pair<int, Rows>>> ranked(
        failures.begin(), failures.end());
    // Equal counts keep the map's order, by brand and then model, so the cut to eight below does
    // not vary between calls.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.second.first > b.second.first; });
    QJsonArray topPannes;
    for (const auto& [model, entry] : ranked) {
        // The groups are already ranked, so stopping here drops the models with the fewest
        // failures.
        if (topPannes.size() == 8) {
            break;
        }
        // Tells how many of the group's jobs could be timed. With the sample rows below, the first
        // model has 4 failures of which 3 were timed at 79 hours, so it shows a total of 4 and a
        // mean of 79.0.
        int repaired = 0;
        const double hours = mttrOf(entry.second, &repaired);
        QJsonObject row{{QStringLiteral("marque"), model.first},
                        {QStringLiteral("modele"), model.second},
                        {QStringLiteral("total_pannes"), entry.first}};
        // mttrOf answers 0.0 when no job could be timed; null keeps that apart from an instant
        // repair.
        row.insert(QStringLiteral("duree_moyenne_reparation"),
                   repaired > 0 ? QJsonValue(hours) : QJsonValue(QJsonValue::Null));
        topPannes.append(row);
    }

    // One card per region.
    QJsonArray regional;
    // The regions table drives the loop, so a region without any activity still gets its card,
    // filled with zeros.
    for (const QJsonObject& region : world.table(QStringLiteral("regions")).rows()) {
        const int id = num(region, "id");
        // Collected once per region, because the total, the active count and the counts by type
        // below all use the same list.
        Rows structures;
        for (const QJsonObject& s : world.table(QStringLiteral("structures")).rows()) {
            if (num(s, "region_id") == id) {
                structures.append(s);
            }
        }
        // Goes through structureType, so structures without a type are counted as establishments.
        // A type other than the four asked for below shows only in the total.
        const auto ofType = [&](const QString& type) {
            return countIn(structures,
                           [&](const QJsonObject& s) { return structureType(s) == type; });
        };
        regional.append(QJsonObject{
            {QStringLiteral("id"), id},
            {QStringLiteral("region"), str(region, "libelle")},
            {QStringLiteral("code"), str(region, "code")},
            {QStringLiteral("total_equipements"),
             countIn(equipments,
                     [&](const QJsonObject& e) { return joins.regionOfEquipment(e) == id; })},
            {QStringLiteral("maintenances_en_cours"),
             countIn(maintenances,
                     [&](const QJsonObject& m) {
                         // The status is tested first, which spares closed jobs the table lookups
                         // of the join.
                         return !isClosedMaintenance(m) && joins.regionOfMaintenance(m) == id;
                     })},
            {QStringLiteral("tickets_ouverts"), countIn(tickets,
                                                        [&](const QJsonObject& t) {
                                                            // Uses the same open test as the headline figure.
                                                            // Tickets whose creator has no known region are in
                                                            // the headline but on no card, so the cards may add
                                                            // up to less.
                                                            return openTicket(t) &&
                                                                   joins.regionOfTicket(t) == id;
                                                        })},
            {QStringLiteral("interventions_mois"),
             countIn(interventions,
                     [&](const QJsonObject& i) {
                         // Same month test as the headline's "interventions_mois", narrowed to
                         // this region.
                         return interventionIn(today)(i) && joins.regionOfIntervention(i) == id;
                     })},
            {QStringLiteral("total_structures"), static_cast<int>(structures.size())},
            {QStringLiteral("structures_actives"),
             countIn(structures,
                     [](const QJsonObject& s) {
                         // A structure that does not carry the field counts as active, unlike a
                         // user, who must have it set to 1 to count as an active agent.
                         return !s.contains(QStringLiteral("actif")) || num(s, "actif") == 1;
                     })},
            {QStringLiteral("structures_etablissement"), ofType(QStringLiteral("etablissement"))},
            {QStringLiteral("structures_dren"), ofType(QStringLiteral("dren"))},
            {QStringLiteral("structures_service"), ofType(QStringLiteral("service"))},
            {QStringLiteral("structures_direction"), ofType(QStringLiteral("direction"))},
        });
    }

    // Every technician with work, the most finished work first.
    QJsonArray technicians;
    // One technician's tally. `done` counts closed repair jobs and `interventions` finished
    // visits, `ongoing` takes in both kinds of open work, and `repaired` keeps the closed jobs for
    // the mean repair time.
    struct Work {
        int done = 0;
        int interventions = 0;
        int ongoing = 0;
        Rows repaired;
    };
    // Keyed by the technician's id, which later settles the order between people with equal
    // totals.
    std::map<int, Work> work;
    for (const QJsonObject& m : maintenances) {
        // An id of 0 stands for a job given to nobody, which belongs to no one's tally.
        if (const int id = num(m, "technicien_id"); id > 0) {
            Work& w = work[id];
            if (isClosedMaintenance(m)) {
                ++w.done;
                // Holds all closed jobs, the irreparable ones included; mttrOf leaves out those
                // without a repair time.
                w.repaired.append(m);
            } else {
                ++w.ongoing;
            }
        }
    }
    for (const QJsonObject& i : interventions) {
        if (const int id = num(i, "technicien_id"); id > 0) {
            // Creates the entry before the status is looked at, so a technician with nothing but
            // planned or cancelled visits is still listed, with zeros.
            Work& w = work[id];
            if (str(i, "statut") == u"terminee") {
                // Finished and running visits are counted; other statuses add to neither figure.
                ++w.interventions;
            } else if (str(i, "statut") == u"en_cours") {
                ++w.ongoing;
            }
        }
    }
    std::vector<std::pair<int, Work>> people(work.begin(), work.end());
    // Ranked by closed jobs and finished visits together. Equal sums stay in id order, as the map
    // delivered them.
    std::stable_sort(people.begin(), people.end(), [](const auto& a, const auto& b) {
        return a.second.done + a.second.interventions > b.second.done + b.second.interventions;
    });
    for (const auto& [id, w] : people) {
        // The work may name an id that is not in the users table. The person is then listed with
        // empty names, and the figures are kept.
        const auto user = joins.row("users", id);
        const int finished = w.done + w.interventions;
        // Zero for a technician whose visits are all planned or cancelled, hence the guard on the
        // rate below. With the sample rows, technician 3 has 3 closed jobs, 2 finished visits and
        // 2 open jobs: 5 of 7 gives 71.4.
        const int all = finished + w.ongoing;
        technicians.append(QJsonObject{
            {QStringLiteral("nom"), user ? str(*user, "nom") : QString()},
            {QStringLiteral("prenom"), user ? str(*user, "prenom") : QString()},
            {QStringLiteral("maintenances_terminees"), w.done},
            {QStringLiteral("interventions_realisees"), w.interventions},
            {QStringLiteral("en_cours"), w.ongoing},
            {QStringLiteral("taux_achevement"), all == 0 ? 0.0 : round1(finished * 100.0 / all)},
            {QStringLiteral("duree_moyenne"), mttrOf(w.repaired)},
        });
    }

    // This month against the last.
    const auto monthly = [&](const Rows& rows, const char* key,
                             const std::function<bool(const QJsonObject&)>& keep) {
        // Counts the rows that pass `keep` and whose date under `key` falls in the given month.
        // The caller picks the date field, so the same ticket can count as created in one month
        // and as resolved in another.
        const auto in = [&](const QDate& month) {
            return countIn(rows, [&](const QJsonObject& r) {
                return keep(r) && sameMonth(stampOf(r, key), month);
            });
        };
        // The running month is set against the whole of the previous one, so early in a month the
        // figures tend to show a fall.
        return metric(in(today), in(previousMonth));
    };
    // For figures that count all rows of the month, whatever their status.
    const auto any = [](const QJsonObject&) {
        return true;
    };
    const QJsonObject comparison{
        {QStringLiteral("maintenances"), monthly(maintenances, "date_reception", any)},
        {QStringLiteral("tickets_crees"), monthly(tickets, "date_creation", any)},
        {QStringLiteral("tickets_resolus"), monthly(tickets, "date_resolution",
                                                    [](const QJsonObject& t) {
                                                        // Closed tickets count as resolved here, whereas the
                                                        // 30-day trend above keeps the two apart.
                                                        return str(t, "statut") == u"resolu" ||
                                                               str(t, "statut") == u"ferme";
                                                    })},
        {QStringLiteral("interventions"), monthly(interventions, "date_intervention", any)},
        {QStringLiteral("formations"), monthly(formations, "date_debut", any)},
    };

    // Turns a field name into the function `grouped` expects. Only the pointer is kept, so the
    // name must stay alive while the result is used, as a string literal does.
    const auto byKey = [](const char* key) {
        return [key](const QJsonObject& row) {
            return str(row, key);
        };
    };
    // The two unread counts at the end are constants and do not follow from any table; the other
    // entries are computed above.
    return {
        {QStringLiteral("general"), general},
        {QStringLiteral("maintenances"), synthesis},
        {QStringLiteral("equipements_par_etat"), grouped(equipments, "statut", byKey("etat"))},
        {QStringLiteral("equipements_par_categorie"),
         grouped(equipments, "categorie",
                 [&joins](const QJsonObject& e) { return joins.categoryOf(e); })},
        {QStringLiteral("tendance_tickets"), trend},
        {QStringLiteral("top_pannes"), topPannes},
        {QStringLiteral("stats_regionales"), regional},
        {QStringLiteral("performance_techniciens"), technicians},
        {QStringLiteral("comparaison_mensuelle"), comparison},
        {QStringLiteral("notifications_non_lues"), 3},
        {QStringLiteral("messages_non_lus"), 1},
    };
}

// The latest rows first, at most `count`.
Rows latest(Rows rows, const char* stampKey, int count) {
    // Sorts its own copy, since `rows` is passed by value, and leaves rows with the same timestamp
    // in the order they came in, which is id order for rows read from a table.
    std::stable_sort(rows.begin(), rows.end(),
                     [stampKey](const QJsonObject& a, const QJsonObject& b) {
                         return stampOf(a, stampKey) > stampOf(b, stampKey);
                     });
    // A list shorter than `count` is returned whole.
    return rows.mid(0, count);
}

// The detail behind one regional card, or nothing when the region does not exist, which the route
// turns into a 404. Rows are assigned to the region through the same Joins methods as on the
// dashboard, so that both screens place a row in the same region.
std::optional<QJsonObject> regionalDetailOf(const FakeWorld& world, int regionId) {
    if (!world.table(QStringLiteral("regions")).find(regionId)) {
        return std::nullopt;
    }
    const Joins joins(world);
    Rows equipments, maintenances, tickets, structures;
    for (const QJsonObject& e : world.table(QStringLiteral("equipements")).rows()) {
        if (joins.regionOfEquipment(e) == regionId) {
            equipments.append(e);
        }
    }
    for (const QJsonObject& m : world.table(QStringLiteral("maintenances")).rows()) {
        // Closed jobs are kept as well, so the total here can exceed the ongoing count on the
        // region's card.
        if (joins.regionOfMaintenance(m) == regionId) {
            maintenances.append(m);
        }
    }
    for (const QJsonObject& t : world.table(QStringLiteral("tickets")).rows()) {
        if (joins.regionOfTicket(t) == regionId) {
            tickets.append(t);
        }
    }
    for (const QJsonObject& s : world.table(QStringLiteral("structures")).rows()) {
        if (num(s, "region_id") == regionId) {
            structures.append(s);
        }
    }
    // Same rule as on the regional card: no "actif" field means active. The inactive count below
    // is the remainder, so the two add up to the total.
    const int active = countIn(structures, [](const QJsonObject& s) {
        return !s.contains(QStringLiteral("actif")) || num(s, "actif") == 1;
    });

    QJsonArray equipmentRows, maintenanceRows, ticketRows, structureRows;
    // Only the rows sent are cut to 20, in id order; the totals and breakdowns below still use the
    // full lists.
    for (const QJsonObject& e : equipments.mid(0, 20)) {
        equipmentRows.append(
            QJsonObject{{QStringLiteral("marque"), str(e, "marque")},
                        {QStringLiteral("modele"), str(e, "modele")},
                        {QStringLiteral("numero_inventaire"), str(e, "numero_inventaire")},
                        {QStringLiteral("categorie"), joins.categoryOf(e)},
                        {QStringLiteral("etat"), str(e, "etat")}});
    }
    for (const QJsonObject& m : latest(maintenances, "date_reception", 20)) {
        // A job that carries no brand and model of its own shows those of its equipment.
        const auto [marque, modele] = joins.model(m);
        maintenanceRows.append(
            QJsonObject{{QStringLiteral("marque"), marque},
                        {QStringLiteral("modele"), modele},
                        {QStringLiteral("description_panne"), str(m, "description_panne")},
                        {QStringLiteral("statut"), str(m, "statut")}});
    }
    for (const QJsonObject& t : latest(tickets, "date_creation", 20)) {
        // The join reads the same fields on a ticket as on a repair job, so a ticket shows its
        // equipment's brand and model through "equipement_id".
        const auto [marque, modele] = joins.model(t);
        // The declarant's names come from the copies kept on the ticket, so a later change to the
        // users table does not reach them.
        ticketRows.append(
            QJsonObject{{QStringLiteral("marque"), marque},
                        {QStringLiteral("modele"), modele},
                        {QStringLiteral("sujet"), str(t, "sujet")},
                        {QStringLiteral("declarant_prenom"), str(t, "createur_prenom")},
                        {QStringLiteral("declarant_nom"), str(t, "createur_nom")},
                        {QStringLiteral("description"), str(t, "description")},
                        {QStringLiteral("statut"), str(t, "statut")}});
    }
    // The structures are listed in full, without the limit of 20.
    for (const QJsonObject& s : structures) {
        structureRows.append(QJsonObject{{QStringLiteral("libelle"), str(s, "libelle")},
                                         {QStringLiteral("code"), str(s, "code")},
                                         {QStringLiteral("ville"), str(s, "ville")},
                                         {QStringLiteral("type"), structureType(s)}});
    }
    const auto byKey = [](const char* key) {
        return [key](const QJsonObject& row) {
            return str(row, key);
        };
    };
    // The sizes are those of the region's full lists: a region with 35 tickets answers a total of
    // 35 beside 20 ticket rows.
    return QJsonObject{
        {QStringLiteral("total_equipements"), static_cast<int>(equipments.size())},
        {QStringLiteral("total_maintenances"), static_cast<int>(maintenances.size())},
        {QStringLiteral("total_tickets"), static_cast<int>(tickets.size())},
        {QStringLiteral("total_structures"), static_cast<int>(structures.size())},
        {QStringLiteral("structures_actives"), active},
        {QStringLiteral("structures_inactives"), static_cast<int>(structures.size()) - active},
        {QStringLiteral("repartition_etat"), grouped(equipments, "statut", byKey("etat"))},
        {QStringLiteral("repartition_categorie"),
         grouped(equipments, "categorie",
                 [&joins](const QJsonObject& e) { return joins.categoryOf(e); })},
        {QStringLiteral("structures_par_type"),
         grouped(structures, "structure_type", structureType)},
        {QStringLiteral("equipements"), equipmentRows},
        {QStringLiteral("maintenances"), maintenanceRows},
        {QStringLiteral("tickets"), ticketRows},
        {QStringLiteral("structures"), structureRows},
    };
}

// Models whose failures came back within the last `months` months.
QJsonArray recurringFailuresOf(const FakeWorld& world, int months) {
    const Joins joins(world);
    // A window that slides with the world's clock, not one made of whole calendar months.
    const QDateTime since = world.clock().now().addMonths(-months);
    std::map<std::pair<QString, QString>, int> counts;
    std::map<std::pair<QString, QString>, QString> categories;
    for (const QJsonObject& m : world.table(QStringLiteral("maintenances")).rows()) {
        if (stampOf(m, "date_reception") < since) {
            continue;
        }
        const auto model = joins.model(m);
        ++counts[model];
        if (const auto equipment = joins.row("equipements", num(m, "equipement_id"))) {
            // Each job whose equipment is known overwrites the entry, so the last one in id order
            // decides the category of its model. A model whose jobs all lack known equipment has
            // no entry and is answered with a null category.
            categories[model] = joins.categoryOf(*equipment);
        }
    }
    QJsonArray out;
    for (const auto& [model, total] : counts) {
        // One failure within the window is not a recurrence, even if the same model failed
        // earlier. What remains comes out by brand and model, not by count.
        if (total < 2) {
            continue;
        }
        out.append(QJsonObject{
            {QStringLiteral("categorie"), categories.count(model) ? QJsonValue(categories[model])
                                                                  : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("marque"), model.first},
            {QStringLiteral("modele"), model.second},
            {QStringLiteral("total"), total}});
    }
    return out;
}

// Equipment whose open jobs or repeated failures call for attention.
QJsonArray predictiveAlertsOf(const FakeWorld& world) {
    // Judges by model, not by single machine: two different machines of one model, each repaired
    // once, make two jobs for that model. No time limit applies, unlike in recurringFailuresOf.
    const Joins joins(world);
    std::map<std::pair<QString, QString>, std::pair<int, int>> load;  // all jobs, open jobs
    for (const QJsonObject& m : world.table(QStringLiteral("maintenances")).rows()) {
        auto& entry = load[joins.model(m)];
        ++entry.first;
        if (!isClosedMaintenance(m)) {
            ++entry.second;
        }
    }
    QJsonArray out;
    for (const auto& [model, entry] : load) {
        const auto [all, open] = entry;
        // A model with a single job is left out, even while that job is open.
        if (all < 2) {
            continue;
        }
        // Three jobs in all, or two open at once, make the risk high. Two jobs with at most one
        // open stay at the medium level. In the sample rows, the third model has 3 jobs and is
        // high, while the fourth has 2 with 1 open and is medium.
        const bool high = all >= 3 || open >= 2;
        out.append(QJsonObject{
            {QStringLiteral("marque"), model.first},
            {QStringLiteral("modele"), model.second},
            {QStringLiteral("recommendation"),
             high ? QStringLiteral("Prévoir un remplacement : %1 pannes enregistrées").arg(all)
                  : QStringLiteral("Planifier une révision préventive")},
            {QStringLiteral("risk_level"),
             high ? QStringLiteral("élevé") : QStringLiteral("moyen")}});
    }
    return out;
}

// Sample equipment, repair work, help-desk tickets and interventions, so that the dashboard has
// figures before the equipment, maintenance, ticket and intervention subsystems seed their own.
// Each table is filled only while it is empty; the subsystem that owns it takes its rows over.
void seedInterimDashboardActivity(FakeWorld& world) {
    const QDateTime now = world.clock().now();
    // A timestamp some days before the clock's date, at a full hour in UTC; a negative number of
    // days lies in the future. Dates relative to the clock keep the sample rows inside the
    // dashboard's windows whenever it is run.
    const auto at = [&now](int daysAgo, int hour = 9) {
        // The three zeros after the milliseconds are literal text, so the fraction has six digits,
        // as in 09:00:00.000000Z.
        return QDateTime(now.date().addDays(-daysAgo), QTime(hour, 0), Qt::UTC)
            .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz000Z"));
    };
    struct Model {
        QString marque, modele;
    };
    // Items, jobs and the equipment ids below refer to these by position. Reordering the list
    // changes what they all mean.
    const QList<Model> models = {{QStringLiteral("HP"), QStringLiteral("ProBook 450 G8")},
                                 {QStringLiteral("Dell"), QStringLiteral("OptiPlex 7090")},
                                 {QStringLiteral("Epson"), QStringLiteral("EcoTank L3250")},
                                 {QStringLiteral("Lenovo"), QStringLiteral("ThinkPad E14")},
                                 {QStringLiteral("APC"), QStringLiteral("Back-UPS 700")},
                                 {QStringLiteral("Canon"), QStringLiteral("i-SENSYS MF445")}};

    // The equipment first, so that the repair jobs' and tickets' equipment ids (1 to 6) are the
    // six models above.
    FakeTable& equipments = world.table(QStringLiteral("equipements"));
    if (equipments.size() == 0) {
        struct Item {
            // Position in `models`.
            int model;
            const char* categorie;
            const char* etat;
            int region;  // 0: in structure 7 (Bouaké)
        };
        // The first six entries must stay in the order of `models`: a new table numbers its rows
        // from 1, which is what makes the equipment id of model k equal to k + 1. Entries may be
        // added freely after them.
        const QList<Item> items = {
            {0, "Ordinateurs portables", "bon", 0},
            {1, "Ordinateurs", "en_maintenance", 0},
            {2, "Imprimantes", "mauvais", 0},
            {3, "Ordinateurs portables", "bon", 1},
            {4, "Onduleurs", "hors_service", 1},
            {5, "Imprimantes", "moyen", 0},
            {0, "Ordinateurs portables", "neuf", 1},
            {1, "Ordinateurs", "bon", 1},
            {1, "Ordinateurs", "bon", 0},
            {3, "Ordinateurs portables", "moyen", 1},
            {2, "Imprimantes", "bon", 1},
            {4, "Onduleurs", "bon", 0},
            {0, "Ordinateurs portables", "reserve", 1},
            {5, "Imprimantes", "en_maintenance", 1},
            {1, "Ordinateurs", "neuf", 0},
            {3, "Ordinateurs portables", "bon", 0},
            {1, "Ordinateurs", "mauvais", 1},
            {0, "Ordinateurs portables", "bon", 1},
        };
        int n = 0;
        for (const Item& item : items) {
            const Model& m = models[item.model];
            // The pairs are evaluated in order, so `n` is already raised when the acquisition date
            // reads it. The first row gets number 0001 and 437 days ago, the second 0002 and 474
            // days ago.
            QJsonObject row{{QStringLiteral("marque"), m.marque},
                            {QStringLiteral("modele"), m.modele},
                            {QStringLiteral("numero_inventaire"),
                             QStringLiteral("QELT-%1").arg(++n, 4, 10, QLatin1Char('0'))},
                            {QStringLiteral("categorie"), QLatin1String(item.categorie)},
                            {QStringLiteral("etat"), QLatin1String(item.etat)},
                            {QStringLiteral("date_acquisition"), at(400 + 37 * n)}};
            // Sets one of the two links and not both, so the samples exercise both ways
            // regionOfEquipment finds a region: directly, or through structure 7.
            if (item.region > 0) {
                row.insert(QStringLiteral("region_id"), item.region);
            } else {
                row.insert(QStringLiteral("structure_id"), 7);
            }
            equipments.insert(row);
        }
    }

    FakeTable& maintenances = world.table(QStringLiteral("maintenances"));
    if (maintenances.size() == 0) {
        struct Job {
            // `received` must not be smaller than `finished`, or the job would end before it began
            // and repairHours would leave it out.
            int model, technician, received, finished;  // days ago; finished < 0: not finished
            const char* statut;
            const char* priorite;
            double cout;
            const char* panne;
        };
        // The technicians 3, 6 and 10 are ids in the users table; an id without a row there would
        // be shown without a name. An open status goes with -1 in the fourth column.
        const QList<Job> jobs = {
            {0, 3, 50, 47, "livre", "normale", 45000, "Écran qui scintille"},
            {0, 3, 34, 31, "repare", "haute", 30000, "Clavier défaillant"},
            {0, 6, 12, 9, "repare", "normale", 25000, "Batterie qui ne charge plus"},
            {1, 6, 40, 38, "livre", "basse", 15000, "Ventilateur bruyant"},
            {1, 10, 6, -1, "en_reparation", "haute", 0, "Ne démarre plus"},
            {2, 10, 27, 25, "repare", "normale", 12000, "Bourrage papier"},
            {2, 3, 8, -1, "attente_piece", "urgente", 0, "Tête d'impression bouchée"},
            {2, 6, 3, -1, "en_diagnostic", "normale", 0, "Impressions pâles"},
            {3, 10, 20, 16, "livre", "normale", 60000, "Disque dur en panne"},
            {3, 3, 2, -1, "recu", "haute", 0, "Charnière cassée"},
            {4, 6, 15, 14, "non_reparable", "basse", 0, "Onduleur hors d'usage"},
            {4, 10, 1, -1, "en_attente", "normale", 0, "Alarme continue"},
            {5, 3, 9, 7, "repare", "normale", 35000, "Scanner inopérant"},
            {0, 10, 0, -1, "recu", "urgente", 0, "Surchauffe"},
        };
        for (const Job& job : jobs) {
            const Model& m = models[job.model];
            // The brand and model are copied onto the job, so Joins::model does not need the
            // equipment row. The fault text is decoded as UTF-8 because of its accents, while the
            // codes are plain ASCII and can be read as Latin-1.
            QJsonObject row{{QStringLiteral("equipement_id"), job.model + 1},
                            {QStringLiteral("technicien_id"), job.technician},
                            {QStringLiteral("deposant_nom"), QStringLiteral("Service courrier")},
                            {QStringLiteral("description_panne"), QString::fromUtf8(job.panne)},
                            {QStringLiteral("statut"), QLatin1String(job.statut)},
                            {QStringLiteral("priorite"), QLatin1String(job.priorite)},
                            {QStringLiteral("date_reception"), at(job.received)},
                            {QStringLiteral("cout"), job.cout},
                            {QStringLiteral("marque"), m.marque},
                            {QStringLiteral("modele"), m.modele},
                            {QStringLiteral("structure_id"), 7}};
            // Repairs end at 16:00 and start at 09:00, so even one finished on the day it arrived
            // would have a positive duration of 7 hours. Unfinished jobs carry no end date at all.
            if (job.finished >= 0) {
                row.insert(QStringLiteral("date_fin"), at(job.finished, 16));
            }
            maintenances.insert(row);
        }
    }

    FakeTable& tickets = world.table(QStringLiteral("tickets"));
    if (tickets.size() == 0) {
        // Runs in parallel with `categories`: the same index picks the subject and its category,
        // so both lists must keep the same length and order.
        const QStringList subjects = {QStringLiteral("Imprimante hors ligne"),
                                      QStringLiteral("Pas d'accès à Internet"),
                                      QStringLiteral("Mot de passe de messagerie"),
                                      QStringLiteral("Écran noir au démarrage"),
                                      QStringLiteral("Logiciel de paie bloqué"),
                                      QStringLiteral("Réseau lent au service des urgences")};
        const QStringList categories = {QStringLiteral("imprimante"), QStringLiteral("internet"),
                                        QStringLiteral("logiciel"),   QStringLiteral("materiel"),
                                        QStringLiteral("logiciel"),   QStringLiteral("reseau")};
        // Days ago of each ticket's creation, and of its resolution (-1: still open).
        const QList<std::pair<int, int>> days = {
            {29, 27}, {27, 26}, {25, 22}, {24, -1}, {21, 20}, {19, 17}, {18, 18}, {16, 14},
            {14, -1}, {12, 11}, {11, 9},  {9, 8},   {8, -1},  {6, 5},   {5, 3},   {4, -1},
            {3, 2},   {2, -1},  {1, -1},  {1, 0},   {0, -1},  {38, 35}, {45, 44}, {33, 30}};
        int n = 0;
        for (const auto& [created, resolved] : days) {
            // Takes the index from the old value of `n`, then raises it. `k` therefore cycles
            // through 0 to 5, while `n` is the ticket's number from 1 for the status choices
            // below: ticket 7 has k = 0 and n = 7.
            const int k = n++ % subjects.size();
            // Everything but the dates and status follows from `k`: the technician alternates
            // between 3 and 6, the equipment id runs from 1 to 6 and the hour of creation from 8
            // to 13.
            QJsonObject row{{QStringLiteral("utilisateur_id"), 2},
                            {QStringLiteral("technicien_id"), k % 2 == 0 ? 3 : 6},
                            {QStringLiteral("categorie"), categories[k]},
                            {QStringLiteral("sujet"), subjects[k]},
                            {QStringLiteral("description"), subjects[k]},
                            {QStringLiteral("priorite"), QStringLiteral("normale")},
                            {QStringLiteral("date_creation"), at(created, 8 + k)},
                            {QStringLiteral("createur_nom"), QStringLiteral("Traoré")},
                            {QStringLiteral("createur_prenom"), QStringLiteral("Ibrahim")},
                            {QStringLiteral("createur_structure_id"), 7},
                            {QStringLiteral("equipement_id"), k + 1}};
            // Tested with >= because 0 means resolved today. Every third ticket, if resolved, is
            // closed as well: ticket 3 is "ferme", tickets 1 and 2 are "resolu".
            if (resolved >= 0) {
                row.insert(QStringLiteral("statut"),
                           n % 3 == 0 ? QStringLiteral("ferme") : QStringLiteral("resolu"));
                // At 17:00, later than the latest creation hour of 13:00, so a ticket resolved on
                // the day it was opened still has its dates in order.
                row.insert(QStringLiteral("date_resolution"), at(resolved, 17));
            } else {
                // Among the unresolved tickets the even numbers are in progress: ticket 4 is
                // "en_cours" and ticket 9 is "ouvert".
                row.insert(QStringLiteral("statut"),
                           n % 2 == 0 ? QStringLiteral("en_cours") : QStringLiteral("ouvert"));
            }
            tickets.insert(row);
        }
    }

    FakeTable& interventions = world.table(QStringLiteral("interventions"));
    if (interventions.size() == 0) {
        struct Visit {
            // A negative `daysAgo` is a visit still to come.
            int technician, daysAgo;
            const char* type;
            const char* statut;
        };
        // Covers the cases the dashboard tells apart: finished, running and cancelled visits, and
        // planned preventive ones today and three days ahead for "maintenances_prevues".
        const QList<Visit> visits = {
            {3, 40, "preventive", "terminee"},     {6, 35, "corrective", "terminee"},
            {10, 31, "installation", "terminee"},  {3, 20, "corrective", "terminee"},
            {6, 1, "corrective", "terminee"},      {10, 0, "urgence", "en_cours"},
            {3, 0, "preventive", "planifiee"},     {6, -3, "preventive", "planifiee"},
            {10, -8, "installation", "planifiee"}, {3, 45, "corrective", "annulee"},
        };
        for (const Visit& v : visits) {
            interventions.insert(QJsonObject{
                {QStringLiteral("technicien_id"), v.technician},
                {QStringLiteral("structure_id"), 7},
                {QStringLiteral("type"), QLatin1String(v.type)},
                {QStringLiteral("description"), QStringLiteral("Visite du parc informatique")},
                {QStringLiteral("date_intervention"), at(v.daysAgo)},
                {QStringLiteral("statut"), QLatin1String(v.statut)}});
        }
    }
}

}  // namespace

// Fills the sample tables once, at installation, and then adds the routes. A module installed
// earlier that has filled one of these tables keeps its rows, since seeding skips a table that is
// not empty. The handlers hold the world by reference and compute their answers anew on each
// request.
void installDashboardModule(FakeModule& module) {
    FakeWorld& world = module.world();
    seedInterimDashboardActivity(world);

    module.on("GET", QStringLiteral("/dashboard"),
              [&world](const RecordedRequest&) { return FakeReply::envelope(dashboardOf(world)); });
    module.on("GET", QStringLiteral("/dashboard/regional/:id"), [&world](const RecordedRequest& r) {
        // An id that is not a number becomes 0, which is no row's id, and so ends in the same 404
        // as an unknown region.
        const std::optional<QJsonObject> detail =
            regionalDetailOf(world, r.param(QStringLiteral("id")).toInt());
        return detail ? FakeReply::envelope(*detail)
                      : FakeReply::failure(404, QStringLiteral("Région introuvable"));
    });
    module.on("GET", QStringLiteral("/ai/panne-recurrentes"), [&world](const RecordedRequest& r) {
        // A missing, unreadable, zero or negative value falls back to six months.
        const int months = r.queryValue(QStringLiteral("months")).value_or(QString()).toInt();
        return FakeReply::envelope(recurringFailuresOf(world, months > 0 ? months : 6));
    });
    module.on("GET", QStringLiteral("/ai/maintenance-predictive"),
              [&world](const RecordedRequest&) {
                  return FakeReply::envelope(predictiveAlertsOf(world));
              });
    module.on("GET", QStringLiteral("/ai/mttr"), [&world](const RecordedRequest&) {
        // Receives the number of jobs that could be timed, so "total_maintenances" may be smaller
        // than the table. The 14 sample jobs contain 7 such repairs, 505 hours in all, which gives
        // 72.1.
        int count = 0;
        const double hours = mttrOf(world.table(QStringLiteral("maintenances")).rows(), &count);
        return FakeReply::envelope(QJsonObject{{QStringLiteral("mttr_hours"), hours},
                                               {QStringLiteral("total_maintenances"), count}});
    });
}
