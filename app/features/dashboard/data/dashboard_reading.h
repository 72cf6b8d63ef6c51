#pragma once

#include "core/json/json_value.h"

#include <QString>

// The dashboard's two rules for numbers in the server's loose JSON, and its rule for texts. Every
// dashboard record is read through them, so a value of the wrong kind is never an error:
//
//   integer: missing or null 0; an integer as is; a real truncated toward zero; anything else in
//            its text form parsed as a decimal integer, 0 when that fails ("12" 12, "12.5" 0,
//            true 0);
//   real:    missing or null 0.0; a number as is; text parsed as a decimal number, 0.0 when that
//            fails (also for "nan" and "inf");
//   text:    the value's text form, the empty text when missing or null.
class DashboardReading {
  public:
    static qint64 integer(const JsonValue& value);
    static double real(const JsonValue& value);
    static QString text(const JsonValue& value);
    // The text form, or none when the value is missing or null.
    static std::optional<QString> optionalText(const JsonValue& value);
};
