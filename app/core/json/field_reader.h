#pragma once

#include "core/json/json_value.h"

#include <QString>

#include <optional>
#include <string_view>

// Reads the fields of one record strictly, the way a list that must not show a wrong value reads
// them: a missing or null field gives none (or its fallback), a value of the expected kind gives
// the value, and a value of any other kind spoils the whole record. The reads go on after a
// spoiled one, so a mapper writes its fields in a row and asks once at the end:
//
//   FieldReader fields(json);
//   s.code = fields.text("code").value_or(QString());
//   s.regionId = fields.whole("region_id");
//   s.actif = fields.activeFlag("actif");
//   if (!fields.ok()) { return std::nullopt; }   // fields.refusedKey() names the first culprit
class FieldReader {
  public:
    explicit FieldReader(JsonValue record) : record_(std::move(record)) {}

    // A JSON string; none for missing or null.
    std::optional<QString> text(std::string_view key);
    QString text(std::string_view key, const QString& fallback) {
        return text(key).value_or(fallback);
    }
    // A JSON number's integer part, within an int; none for missing or null. Text is refused.
    std::optional<int> whole(std::string_view key);
    // A JSON number as it is; none for missing or null. Text is refused.
    std::optional<double> real(std::string_view key);
    // Whether a record is active: missing or null is active; a boolean, a number (0 is inactive)
    // or a text ("0" and "false", in any case and spacing, are inactive) as written; a list or an
    // object spoils the record.
    bool activeFlag(std::string_view key);

    bool ok() const { return refusedKey_.isEmpty(); }
    // The first field whose kind was refused, empty when none was.
    const QString& refusedKey() const { return refusedKey_; }

  private:
    void refuse(std::string_view key);

    JsonValue record_;
    QString refusedKey_;
};
