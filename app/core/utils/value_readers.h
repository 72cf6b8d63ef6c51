#pragma once

#include <QJsonValue>
#include <QString>
#include <QVariant>

#include <optional>

// Lenient readers of loose server values: a flag or a number may arrive as a boolean, a number or
// text. They never fail; any other input gives the fallback, nothing or 0.0.
//
// Text is read with the C locale whatever the default locale: "1,5" is not a number.

// true/false, a number (true when not zero), or the text "true"/"1"/"false"/"0" in any case (not
// trimmed); anything else gives the fallback.
bool asBool(const QJsonValue& value, bool fallback = false);
bool asBool(const QVariant& value, bool fallback = false);

// A number, or a text holding a decimal number (optional sign, decimal point and exponent,
// surrounding white space allowed). Non-finite values (nan, inf, overflow) and hexadecimal are
// not numbers.
std::optional<double> asDoubleOrNull(const QJsonValue& value);
std::optional<double> asDoubleOrNull(const QVariant& value);

// asDoubleOrNull, or 0.0.
double asDouble(const QJsonValue& value);
double asDouble(const QVariant& value);

// Any value as the server would print it: text as is, a whole number without decimals ("7"), other
// numbers in their shortest form, booleans as "true"/"false", lists and objects as compact JSON;
// null and absent give the empty text.
QString asText(const QJsonValue& value);
