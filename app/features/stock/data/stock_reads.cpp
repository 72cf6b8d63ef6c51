/*
 * Reads the integers and dates that the stock models share, answering none instead of a guess.
 * optionalInt and count both hand text to intOfText but differ on JSON reals: 4.0 is none for the
 * first and 4 for the second.
 */
#include "features/stock/data/stock_reads.h"

#include <cmath>
#include <limits>

namespace {

std::optional<int> intOfText(const QString& text) {
    bool ok = false;
    // Text is trimmed first, so " 12 " gives 12; "12.5" or "2147483648" clears ok and gives none.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

std::optional<int> StockReads::optionalInt(const JsonValue& value) {
    if (value.isAbsent()) {
        return std::nullopt;
    }
    if (value.isInteger()) {
        return value.integer();
    }
    if (value.isText()) {
        return intOfText(value.text());
    }
    return std::nullopt;  // reals (4.0 included), flags, lists and objects
}

std::optional<QDateTime> StockReads::date(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) {
        return std::nullopt;
    }
    QDateTime parsed = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        parsed = QDateTime::fromString(*text, Qt::ISODate);
    }
    return parsed.isValid() ? std::optional<QDateTime>(parsed) : std::nullopt;
}

std::optional<int> StockReads::count(const JsonValue& value) {
    if (value.isNumber()) {
        // Truncates toward zero, -12.9 to -12, and tests the range before the cast, which is
        // undefined for a double outside int.
        const double number = std::trunc(value.number().value_or(0));
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    if (value.isText()) {
        return intOfText(value.text());
    }
    return std::nullopt;
}
