/*
 * Writes numbers as short text that does not depend on the locale: counts are scaled to thousands
 * or millions, other values keep just the digits they need.
 */
#include "features/dashboard/presentation/dashboard_formats.h"

#include <charconv>
#include <cmath>

namespace {

// For n = 1250 the value is 1.25: times ten is 12.5, rounded 13, so compact() gives "1.3k".
QString oneDecimal(double value) {
    // Halves go away from zero, as people round.
    const double rounded = std::round(value * 10.0) / 10.0;
    return QString::number(rounded, 'f', 1);
}

}  // namespace

QString DashboardFormats::compact(qint64 n) {
    if (n >= 1000000) {
        return oneDecimal(static_cast<double>(n) / 1000000.0) + QLatin1Char('M');
    }
    if (n >= 1000) {
        return oneDecimal(static_cast<double>(n) / 1000.0) + QLatin1Char('k');
    }
    return QString::number(n);
}

QString DashboardFormats::shortestDecimal(double value) {
    // Infinity and NaN have no decimal form and are written as zero.
    if (!std::isfinite(value)) {
        return QStringLiteral("0.0");
    }
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, error == std::errc() ? end - buffer : 0);
    // to_chars() writes 2 as "2", so ".0" is added; an exponent form such as "1e+20" is left as it
    // is.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) {
        text += QStringLiteral(".0");
    }
    return text;
}
