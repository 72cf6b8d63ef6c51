#pragma once

#include "core/json/json_value.h"
#include "features/dashboard/domain/regional_detail.h"

// The decoding of a region's detail (`data` of /dashboard/regional/{id}); a missing list reads as
// empty, numbers and texts leniently (DashboardReading).
class RegionalDetailModel {
  public:
    static RegionalDetail fromJson(const JsonValue& data);
};
