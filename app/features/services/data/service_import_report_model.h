#pragma once

#include "features/services/domain/service.h"

#include <optional>

class JsonValue;

// The report of a services import. Counts are numbers (their integer part) or null, 0 when
// missing; "tronque" is true only as the boolean true; "erreurs" is a list (or null) whose
// non-object elements are skipped, each error's "ligne" and "message" read as printed text.
// A count or "erreurs" of another kind makes the report unreadable (none).
class ServiceImportReportModel {
  public:
    static std::optional<ServiceImportReport> fromJson(const JsonValue& json);
};
