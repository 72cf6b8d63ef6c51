#pragma once

#include "features/map/domain/carte_details.h"

#include <QHash>
#include <QList>
#include <QString>

class JsonValue;

// The sheets' records and the region table from the server's JSON; reading never fails: a part
// of the wrong shape reads as empty and an unreadable count as 0.
class CarteDetailModel {
  public:
    static CarteRegionDetail region(const JsonValue& data);
    static CarteStructureDetail structure(const JsonValue& data);
    // Code (trimmed, upper case) to id, for regions whose code is not blank and whose id is an
    // integer; a later region with the same code wins.
    static QHash<QString, int> regionCodes(const QList<JsonValue>& regions);
    // A value's trimmed text form, none when absent or blank.
    static std::optional<QString> nonBlank(const JsonValue& value);
};
