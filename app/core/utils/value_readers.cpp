/*
 * Reads loosely typed values as flags, numbers or text without failing: what cannot be read gives
 * a fallback, nothing, zero or empty text. The QVariant overloads first pass a wrapped QJsonValue
 * to the JSON overload, then handle null, native types and finally text. Both kinds share the same
 * text helpers, so a string reads the same from either source.
 */
#include "core/utils/value_readers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMetaType>
#include <QString>

#include <cmath>

namespace {

// Letter case is ignored but spaces are not: "TRUE" is true, while " true" and "yes" give the
// fallback.
bool textAsBool(const QString& text, bool fallback) {
    const QString lower = text.toLower();
    if (lower == u"true" || lower == u"1") {
        return true;
    }
    if (lower == u"false" || lower == u"0") {
        return false;
    }
    return fallback;
}

bool isDigit(QChar c) {
    // Only ASCII digits pass; QChar::isDigit() would also accept those of other scripts.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Checked by hand before converting: Qt's own parsing also takes "nan", "inf" and, depending on the
// locale, group separators.
bool isDecimal(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        ++i;
    }
    // Counts digits on both sides of the dot together, so "5." and ".5" are accepted and a lone
    // "." or "-" is not.
    qsizetype digits = 0;
    while (i < n && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
            ++i;
        }
        qsizetype exponent = 0;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++exponent;
        }
        // An exponent mark needs at least one digit after it: "1e5" passes, "1e" and "1e+" do not.
        if (exponent == 0) {
            return false;
        }
    }
    // Anything left over refuses the text: "12px" stops at index 2 of 4, and "1,5" stops at the
    // comma.
    return i == n;
}

std::optional<double> textAsDouble(const QString& text) {
    const QString trimmed = text.trimmed();
    if (!isDecimal(trimmed)) {
        return std::nullopt;
    }
    bool ok = false;
    // QString::toDouble always reads the C locale.
    const double number = trimmed.toDouble(&ok);
    // The shape alone does not bound the size: "1e999" passes isDecimal() but is too large for a
    // double, so it gives nothing.
    if (!ok || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

// Bool is left out of the list, so each caller decides what a flag means: asBool() takes it as it
// is, asDoubleOrNull() refuses it.
bool isNumber(const QVariant& value) {
    switch (value.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
    }
}

bool isJson(const QVariant& value) {
    return value.metaType() == QMetaType::fromType<QJsonValue>();
}

}  // namespace

bool asBool(const QJsonValue& value, bool fallback) {
    switch (value.type()) {
        case QJsonValue::Bool:
            return value.toBool();
        case QJsonValue::Double:
            // Any number other than zero is true, including 0.5 and -1.
            return value.toDouble() != 0.0;
        case QJsonValue::String:
            return textAsBool(value.toString(), fallback);
        default:  // nothing, or an array or object, whose text is never a flag
            return fallback;
    }
}

bool asBool(const QVariant& value, bool fallback) {
    // Unwrapped before the other tests so that a JSON array or object held in a variant gives the
    // fallback, just as it does when passed directly.
    if (isJson(value)) {
        return asBool(value.toJsonValue(), fallback);
    }
    if (value.isNull()) {
        return fallback;
    }
    if (value.metaType().id() == QMetaType::Bool) {
        return value.toBool();
    }
    if (isNumber(value)) {
        return value.toDouble() != 0.0;
    }
    // A type with no text form converts to an empty string, which matches no flag and gives the
    // fallback.
    return textAsBool(value.toString(), fallback);
}

std::optional<double> asDoubleOrNull(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::Double:
            return value.toDouble();
        case QJsonValue::String:
            return textAsDouble(value.toString());
        default:  // nothing, a boolean, an array or an object
            return std::nullopt;
    }
}

std::optional<double> asDoubleOrNull(const QVariant& value) {
    if (isJson(value)) {
        return asDoubleOrNull(value.toJsonValue());
    }
    if (value.isNull()) {
        return std::nullopt;
    }
    if (isNumber(value)) {
        return value.toDouble();
    }
    // Keeps the answer the same as for a JSON boolean: a flag is not read as 0 or 1.
    if (value.metaType().id() == QMetaType::Bool) {
        return std::nullopt;
    }
    return textAsDouble(value.toString());
}

double asDouble(const QJsonValue& value) {
    // An unreadable value and a real zero look alike here; a caller that must tell them apart
    // needs asDoubleOrNull().
    return asDoubleOrNull(value).value_or(0.0);
}

double asDouble(const QVariant& value) {
    return asDoubleOrNull(value).value_or(0.0);
}

QString asText(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::String:
            return value.toString();
        case QJsonValue::Double: {
            const double number = value.toDouble();
            // Whole numbers print without a fraction or exponent, so 12.0 gives "12". The bound is
            // 2^53: below it a double holds every integer exactly, and the cast to qint64 cannot
            // overflow.
            if (std::floor(number) == number && std::fabs(number) < 9.007199254740992e15) {
                return QString::number(static_cast<qint64>(number));
            }
            // Uses the fewest digits that still read back as the same double, so 0.1 gives "0.1"
            // and not a long tail.
            return QString::number(number, 'g', QLocale::FloatingPointShortest);
        }
        case QJsonValue::Bool:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QJsonValue::Array:
            // Arrays and objects become their JSON text on one line, without added spaces:
            // "[1,2]".
            return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
        case QJsonValue::Object:
            return QString::fromUtf8(
                QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
        // Null and a missing value both leave the switch and give an empty string, not the word
        // "null".
        case QJsonValue::Null:
        case QJsonValue::Undefined:
            break;
    }
    return {};
}
