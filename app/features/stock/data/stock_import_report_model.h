#pragma once

#include "core/json/json_value.h"
#include "features/stock/domain/stock_import_report.h"

// An import report as the server sends it. Always read: counts as numbers (their integer part)
// or text, 0 when unreadable; error lines from the objects of "erreurs" (other elements skipped);
// truncated only when "tronque" is the boolean true.
struct StockImportReportModel {
    static StockImportReport fromJson(const JsonValue& json);
};
