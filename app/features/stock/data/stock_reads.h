#pragma once

#include "core/json/json_writes.h"

#include "core/json/json_value.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// The stock server's loose values, read over JsonValue. Null counts as absent everywhere. Its
// integers are stricter than JsonValue::integer(): a JSON real such as 4.0 is not one, and text
// must hold decimal digits only.
struct StockReads {
    // A JSON integer, or text holding one; none when absent or unreadable.
    static std::optional<int> optionalInt(const JsonValue& value);
    // As optionalInt, 0 when absent or unreadable.
    static int intOrZero(const JsonValue& value) { return optionalInt(value).value_or(0); }
    // A number, or text holding a decimal number with a point ("12,5" is not one); none otherwise.
    static std::optional<double> optionalReal(const JsonValue& value) { return value.number(); }
    // As optionalReal, 0 when absent or unreadable.
    static double real(const JsonValue& value) { return value.number().value_or(0); }
    // Absent reads as true; false only for false, 0, "false" or "0" (any case).
    static bool flag(const JsonValue& value) { return value.flag(true); }
    // An ISO-8601 date-time; none when absent or unreadable.
    static std::optional<QDateTime> date(const std::optional<QString>& text);
    // The counts of an import report: a number's integer part (12.9 gives 12), or trimmed text
    // holding an integer; none otherwise.
    static std::optional<int> count(const JsonValue& value);

    // Writes the value under `key` when there is one; leaves the key out otherwise.
    template <typename T>
    static void insertIf(QJsonObject& json, QLatin1StringView key, const std::optional<T>& value) {
        JsonWrites::insertIf(json, key, value);
    }
};
