#pragma once

#include <QString>

#include <optional>

// How the stock screens write and read numbers. Quantities, prices and an article's stock value
// read in the French way ("1 250,5", at most two decimals, no trailing zeros); the statistics'
// total value in whole francs; a form field shows two decimals with a point, which is also the
// only decimal mark it reads back.
class StockFormat {
  public:
    // 1250.5 → "1 250,5", 7 → "7", 2.456 → "2,46" (the default locale's grouping and mark).
    static QString number(double value);
    // 3750 → "3 750 FCFA"; rounded to the franc.
    static QString amount(double value);
    // 8.25 → "8,25 FCFA": a price or a value, written as number() writes it.
    static QString money(double value);
    // 12 → "12.00": what a number field of a form starts with.
    static QString fieldText(double value);
    // The text of a number field read with a point as decimal mark, surrounding spaces ignored;
    // none when it is blank or not a number ("12,5", "abc", "1e", "inf").
    static std::optional<double> parse(const QString& text);
    // Whether the field holds anything but spaces.
    static bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }
};
