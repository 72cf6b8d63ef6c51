/*
 * Converts the statistics JSON into plain int figures, with every value going through count(),
 * which CarteDetailModel uses as well. The three totals may come under either of two keys.
 */
#include "features/map/data/carte_stats_model.h"

#include "core/json/json_value.h"

#include <cmath>
#include <limits>

namespace {

// The fallback is used only when the first key is absent: a first key holding "abc" gives 0 even
// if the fallback holds 12.
int firstCount(const JsonValue& json, const char* key, const char* fallback) {
    const JsonValue value = json[key];
    return CarteStatsModel::count(value.isAbsent() ? json[fallback] : value);
}

}  // namespace

int CarteStatsModel::count(const JsonValue& value) {
    if (value.isInteger()) {
        return value.integer().value_or(0);
    }
    if (value.isReal()) {
        // Cut before the range test, so -3.7 gives -3 and 2147483647.9 still fits. The test must
        // come before the cast, since converting an out-of-range double to int is undefined; NaN
        // fails it and gives 0.
        const double real = std::trunc(value.number().value_or(0.0));
        if (real >= double(std::numeric_limits<int>::min()) &&
            real <= double(std::numeric_limits<int>::max())) {
            return int(real);
        }
        return 0;
    }
    if (value.isText()) {
        bool ok = false;
        const int parsed = value.string()->trimmed().toInt(&ok, 10);
        return ok ? parsed : 0;
    }
    return 0;
}

CarteStats CarteStatsModel::fromJson(const JsonValue& json) {
    CarteStats stats;
    stats.totalEquipements = firstCount(json, "total_equipements", "equipements_geolocalises");
    stats.totalInterventions =
        firstCount(json, "total_interventions", "interventions_geolocalisees");
    stats.totalStructures = firstCount(json, "total_structures", "structures_geolocalisees");
    stats.maintenancesEnCours = count(json["maintenances_en_cours"]);
    stats.interventionsEnCours = count(json["interventions_en_cours"]);
    return stats;
}
