/*
 * Turns one JSON value into a number or a text without ever reporting a failure. The integer path
 * branches on the kind of value, since whole numbers are parsed from their digits while reals go
 * through DashboardNumbers, which clamps them to the 64-bit range.
 */
#include "features/dashboard/data/dashboard_reading.h"

#include "features/dashboard/domain/dashboard_numbers.h"

qint64 DashboardReading::integer(const JsonValue& value) {
    switch (value.kind()) {
        case JsonKind::missing:
        case JsonKind::null:
            return 0;
        case JsonKind::real:
            return DashboardNumbers::truncated(value.number().value_or(0));
        case JsonKind::integer: {
            // Printed in full, so that 64-bit values keep every digit.
            bool ok = false;
            const qint64 whole = value.text().toLongLong(&ok, 10);
            // A whole number too long for 64 bits fails the parse and falls back to its real form.
            return ok ? whole : DashboardNumbers::truncated(value.number().value_or(0));
        }
        default: {
            bool ok = false;
            const qint64 parsed = value.text().trimmed().toLongLong(&ok, 10);
            return ok ? parsed : 0;
        }
    }
}

double DashboardReading::real(const JsonValue& value) {
    // Booleans, lists and objects stop here, so true gives 0.0.
    if (!value.isNumber() && !value.isText()) {
        return 0.0;
    }
    return value.number().value_or(0.0);
}

QString DashboardReading::text(const JsonValue& value) {
    return value.text();
}

std::optional<QString> DashboardReading::optionalText(const JsonValue& value) {
    if (value.isAbsent()) {
        return std::nullopt;
    }
    return value.text();
}
