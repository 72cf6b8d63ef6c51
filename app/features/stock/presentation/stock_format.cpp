/*
 * Writes displayed numbers through the default locale and form fields through the C locale. What
 * fieldText() puts in a field is therefore text parse() can read back, while number()'s text may
 * carry a comma and grouping that parse() refuses.
 */
#include "features/stock/presentation/stock_format.h"

#include <QLocale>

#include <cmath>

QString StockFormat::number(double value) {
    // Rounded to two decimals first, so that 2.999 reads "3" and not "3,00".
    const double rounded = std::round(value * 100.0) / 100.0;
    QString text = QLocale().toString(rounded, 'f', 2);
    const QString mark = QLocale().decimalPoint();
    if (text.endsWith(mark + QStringLiteral("00"))) {
        // The mark's length comes from the locale: 7 is "7,00" here and loses three characters,
        // while 2.5 is "2,50" and loses just its last zero.
        text.chop(mark.size() + 2);
    } else if (text.contains(mark) && text.endsWith(u'0')) {
        text.chop(1);
    }
    // A small negative such as -0.001 rounds to minus zero, which would read "-0" once its
    // decimals are gone.
    if (text == QStringLiteral("-0")) {
        text = QStringLiteral("0");
    }
    return text;
}

QString StockFormat::amount(double value) {
    QString text = QLocale().toString(std::round(value), 'f', 0);
    if (text == QStringLiteral("-0")) {
        text = QStringLiteral("0");
    }
    return text + QStringLiteral(" FCFA");
}

QString StockFormat::money(double value) {
    return number(value) + QStringLiteral(" FCFA");
}

QString StockFormat::fieldText(double value) {
    return QString::number(value, 'f', 2);
}

std::optional<double> StockFormat::parse(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    // No digit grouping either: "1,000" is as unreadable as "12,5".
    QLocale reader = QLocale::c();
    reader.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = reader.toDouble(trimmed, &ok);
    // Qt reads "inf" and "nan" without an error, so ok alone would let them through.
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}
