#pragma once

#include "features/map/domain/carte_stats.h"

class JsonValue;

// The map's figures from the server's JSON; reading them never fails.
class CarteStatsModel {
  public:
    static CarteStats fromJson(const JsonValue& json);
    // A loose count: an integer as is, a real cut toward zero, decimal integer text; 0 otherwise
    // ("12.5", true, null, a missing key).
    static int count(const JsonValue& value);
};
