/*
 * Turns an import's JSON into a report field by field, so a malformed count costs a zero and a
 * malformed error line only itself: the read as a whole has no way to fail.
 */
#include "features/stock/data/stock_import_report_model.h"

#include "features/stock/data/stock_reads.h"

StockImportReport StockImportReportModel::fromJson(const JsonValue& json) {
    StockImportReport r;
    r.crees = StockReads::count(json["crees"]).value_or(0);
    r.misAJour = StockReads::count(json["mis_a_jour"]).value_or(0);
    for (const JsonValue& line : json["erreurs"]) {
        if (line.isObject()) {
            r.erreurs.append({line["ligne"].text(), line["message"].text()});
        }
    }
    r.totalLignes = StockReads::count(json["total_lignes"]).value_or(0);
    r.limite = StockReads::count(json["limite"]).value_or(0);
    r.tronque = json["tronque"].boolean().value_or(false);
    return r;
}
