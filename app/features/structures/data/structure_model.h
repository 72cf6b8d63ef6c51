#pragma once

#include "core/json/json_value.h"
#include "features/structures/domain/structure.h"

#include <QJsonObject>

#include <tl/expected.hpp>

// A structure as the server writes it, read leniently:
// - ids and the region id: a number or a text holding one ("12,7" reads 12), truncated;
// - latitude and longitude: the same, kept as reals ("5,3456" reads 5.3456);
// - "actif": a boolean as is, a number true unless 0, the texts "0" and "false" false, anything
//   else (other texts, null, missing) true;
// - text keys: a JSON string or null; any other kind is a type mismatch that refuses the whole
//   structure (its description is the error).
class StructureModel {
  public:
    static tl::expected<Structure, QString> fromJson(const JsonValue& json);
    // A row of /users/regions: its id (none: the row is skipped) and the first of "libelle",
    // "nom" and "code" that is text.
    static std::optional<StructureRegion> regionFromJson(const JsonValue& row);
    // The keys the server stores: "id" only when known, "code", "libelle" and "actif" (1 or 0)
    // always, the other fields only when set; never the names the server joins.
    static QJsonObject toJson(const Structure& structure);

    // The lenient readers, also used by the form and the region list.
    static std::optional<double> number(const JsonValue& value);
    static std::optional<int> wholeNumber(const JsonValue& value);
    static bool flag(const JsonValue& value);
    // A decimal typed by a person or sent as text: trimmed, "," read as "."; none when blank or
    // not a number.
    static std::optional<double> parseDecimal(const QString& text);
};
