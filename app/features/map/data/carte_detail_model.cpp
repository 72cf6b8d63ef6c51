/*
 * Turns the decoded JSON of a region, a structure or the region list into the map's domain
 * records. Each part is read on its own, so a missing region object still leaves the counts and
 * contacts to be read. Counts go through CarteStatsModel::count, while optional texts go through
 * one of three helpers that differ in what they let through: JSON text alone, any present value,
 * or trimmed and non-blank.
 */
#include "features/map/data/carte_detail_model.h"

#include "core/json/json_value.h"
#include "features/map/data/carte_stats_model.h"

namespace {

// A number is not converted: 12 gives none here, where presentText gives its text form.
std::optional<QString> textOrNone(const JsonValue& value) {
    return value.isText() ? value.string() : std::nullopt;
}

// Blank text is kept, since CarteRegionContact::displayName drops blank parts itself.
std::optional<QString> presentText(const JsonValue& value) {
    return value.isAbsent() ? std::nullopt : std::optional<QString>(value.text());
}

}  // namespace

std::optional<QString> CarteDetailModel::nonBlank(const JsonValue& value) {
    if (value.isAbsent()) {
        return std::nullopt;
    }
    const QString text = value.text().trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

CarteRegionDetail CarteDetailModel::region(const JsonValue& data) {
    CarteRegionDetail detail;
    const JsonValue region = data["region"];
    if (region.isObject()) {
        CarteRegionDetail::Region r;
        r.libelle = region["libelle"].text();
        const std::optional<QString> chefLieu = textOrNone(region["chef_lieu"]);
        if (chefLieu && !chefLieu->isEmpty()) {
            r.chefLieu = chefLieu;
        }
        // Left unset when the server gave no region object, which tells that case apart from a
        // region with an empty libelle.
        detail.region = r;
    }
    const JsonValue stats = data["stats"];  // not an object: every count reads missing, so 0
    detail.structures = CarteStatsModel::count(stats["structures"]);
    detail.equipements = CarteStatsModel::count(stats["equipements"]);
    detail.maintenancesEnCours = CarteStatsModel::count(stats["maintenances_en_cours"]);
    detail.ticketsOuverts = CarteStatsModel::count(stats["tickets_ouverts"]);
    detail.interventionsMois = CarteStatsModel::count(stats["interventions_mois"]);
    for (const JsonValue& c : data["contacts"]) {
        if (!c.isObject()) {
            continue;
        }
        CarteRegionContact contact;
        // Stored as read, without trimming or case change, and contactOfRole compares it exactly.
        contact.roleCode = c["role_code"].text();
        contact.prenom = presentText(c["prenom"]);
        contact.nom = presentText(c["nom"]);
        contact.fonction = textOrNone(c["fonction"]);
        contact.telephone = textOrNone(c["telephone"]);
        contact.email = textOrNone(c["email"]);
        detail.contacts.append(contact);
    }
    return detail;
}

CarteStructureDetail CarteDetailModel::structure(const JsonValue& data) {
    CarteStructureDetail detail;
    const JsonValue chef = data["chef"];
    const JsonValue agent = data["agent"];
    const JsonValue stats = data["stats"];
    // chef and agent are not checked for being objects: a key read from another shape counts as
    // missing, and nonBlank then gives none.
    detail.chefNom = nonBlank(chef["nom"]);
    detail.agentNom = nonBlank(agent["nom"]);
    detail.agentContact = nonBlank(agent["contact"]);
    detail.agentEmail = nonBlank(agent["email"]);
    detail.equipements = CarteStatsModel::count(stats["equipements"]);
    detail.maintenancesEnCours = CarteStatsModel::count(stats["maintenances_en_cours"]);
    detail.ticketsOuverts = CarteStatsModel::count(stats["tickets_ouverts"]);
    detail.interventionsMois = CarteStatsModel::count(stats["interventions_mois"]);
    return detail;
}

QHash<QString, int> CarteDetailModel::regionCodes(const QList<JsonValue>& regions) {
    QHash<QString, int> codes;
    for (const JsonValue& region : regions) {
        if (!region.isObject()) {
            continue;
        }
        const JsonValue code = region["code"];
        const JsonValue id = region["id"];
        // For example " ab1 " becomes "AB1", so a lookup must use the trimmed upper-case code.
        const QString key = code.isAbsent() ? QString() : code.text().trimmed().toUpper();
        if (key.isEmpty() || !id.isInteger()) {
            continue;
        }
        const std::optional<int> value = id.integer();
        // An integer that integer() cannot give as an int is skipped instead of being stored as 0.
        if (value) {
            codes.insert(key, *value);
        }
    }
    return codes;
}
