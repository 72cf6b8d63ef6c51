/*
 * Looks up one key at a time in the record and turns its value into a C++ type, noting the key
 * when the value cannot be taken. An empty optional means either absent or refused, and only ok()
 * tells the two apart. The integer read goes through the real one and so inherits its checks.
 */
#include "core/json/field_reader.h"

#include <cmath>
#include <limits>

std::optional<QString> FieldReader::text(std::string_view key) {
    const JsonValue value = record_[key];
    if (value.isAbsent()) {
        return std::nullopt;
    }
    if (!value.isText()) {
        refuse(key);
        return std::nullopt;
    }
    return value.string();
}

std::optional<int> FieldReader::whole(std::string_view key) {
    const std::optional<double> read = real(key);
    if (!read) {
        return std::nullopt;
    }
    // Truncating first lets 2147483647.9 pass as 2147483647, while 2147483648 is refused. The
    // range check must precede the cast, which is undefined for a double outside int.
    const double truncated = std::trunc(*read);
    if (truncated > std::numeric_limits<int>::max() ||
        truncated < std::numeric_limits<int>::min()) {
        refuse(key);
        return std::nullopt;
    }
    return static_cast<int>(truncated);
}

std::optional<double> FieldReader::real(std::string_view key) {
    const JsonValue value = record_[key];
    if (value.isAbsent()) {
        return std::nullopt;
    }
    const std::optional<double> number = value.isNumber() ? value.number() : std::nullopt;
    if (!number || !std::isfinite(*number)) {
        refuse(key);
        return std::nullopt;
    }
    return number;
}

bool FieldReader::activeFlag(std::string_view key) {
    const JsonValue value = record_[key];
    if (value.isBool()) {
        return value.boolean().value_or(true);
    }
    if (value.isNumber()) {
        return value.number().value_or(1.0) != 0.0;
    }
    if (value.isText()) {
        // Servers that send their flags as text say "0" or "false" for an inactive row.
        const QString flag = value.string().value_or(QString()).trimmed().toLower();
        return flag != u"0" && flag != u"false";
    }
    if (!value.isAbsent()) {
        refuse(key);
    }
    return true;
}

void FieldReader::refuse(std::string_view key) {
    // Later refusals leave the first key in place.
    if (refusedKey_.isEmpty()) {
        refusedKey_ = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
    }
}
