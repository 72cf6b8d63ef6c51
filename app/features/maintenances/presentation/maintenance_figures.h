#pragma once

#include <QString>

#include <optional>

// How the maintenance screens write and read amounts (FCFA): whole numbers, no thousands
// separator, whatever the locale.
class MaintenanceFigures {
  public:
    // "1501 FCFA" for 1500.6; "—" for a value that is not a finite number.
    static QString amount(double value);
    // The whole number alone ("1501"); empty without a value or for a non-finite one.
    static QString costText(const std::optional<double>& value);
    // A point as decimal separator, surrounding spaces ignored; none when empty, unreadable or
    // not finite ("1e999", "nan").
    static std::optional<double> parseCost(const QString& text);
    // The cost a form sends from what the field holds: the original value when the text is still
    // the one it was opened with (rounding for display must not change a stored cost), else the
    // text as read.
    static std::optional<double> costToSend(const QString& text,
                                            const std::optional<double>& original);
};
