/*
 * Turns the JSON of an import answer into a ServiceImportReport. The four counts and the kind of
 * the error list are checked together before anything is filled in, so a caller gets a whole
 * report or none.
 */
#include "features/services/data/service_import_report_model.h"

#include "core/json/json_value.h"

#include <cmath>

namespace {

// Absent gives 0, so an empty result means only that the value was present and unusable, such as
// the text "12".
std::optional<int> countOf(const JsonValue& value) {
    if (value.isAbsent()) {
        return 0;
    }
    const std::optional<double> number = value.isNumber() ? value.number() : std::nullopt;
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined; 12.9 passes and becomes 12, while 3000000000 gives none.
    if (!number || !std::isfinite(*number) || std::abs(*number) > 2147483647.0) {
        return std::nullopt;
    }
    return static_cast<int>(std::trunc(*number));
}

}  // namespace

std::optional<ServiceImportReport> ServiceImportReportModel::fromJson(const JsonValue& json) {
    const std::optional<int> crees = countOf(json["crees"]);
    const std::optional<int> misAJour = countOf(json["mis_a_jour"]);
    const std::optional<int> totalLignes = countOf(json["total_lignes"]);
    const std::optional<int> limite = countOf(json["limite"]);
    const JsonValue erreurs = json["erreurs"];
    if (!crees || !misAJour || !totalLignes || !limite ||
        (!erreurs.isAbsent() && !erreurs.isArray())) {
        return std::nullopt;
    }
    ServiceImportReport report;
    report.crees = *crees;
    report.misAJour = *misAJour;
    report.totalLignes = *totalLignes;
    report.limite = *limite;
    report.tronque = json["tronque"].boolean() == std::optional<bool>(true);
    for (const JsonValue& error : erreurs) {
        if (error.isObject()) {
            report.erreurs.append({error["ligne"].text(), error["message"].text()});
        }
    }
    return report;
}
