#pragma once

#include "core/errors/result.h"
#include "features/map/domain/carte_point.h"

class JsonValue;

// A map point from the server's JSON. The id is an integer or decimal text (anything else is 0);
// coordinates are numbers or decimal text (0 otherwise); "region_id" is an integer or decimal text
// (none otherwise); a text field that holds anything but text or null refuses the point.
class CartePointModel {
  public:
    static Result<CartePoint> fromJson(const JsonValue& json);
};
