/*
 * Converts costs between numbers and the text of labels and form fields; costToSend compares a
 * field's text with costText, so a change of format there also changes what counts as untouched.
 */
#include "features/maintenances/presentation/maintenance_figures.h"

#include <QLocale>

#include <cmath>

QString MaintenanceFigures::amount(double value) {
    if (!std::isfinite(value)) {
        return QStringLiteral("—");
    }
    return QString::number(std::llround(value)) + QStringLiteral(" FCFA");
}

QString MaintenanceFigures::costText(const std::optional<double>& value) {
    if (!value || !std::isfinite(*value)) {
        return {};
    }
    return QString::number(std::llround(*value));
}

std::optional<double> MaintenanceFigures::parseCost(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> MaintenanceFigures::costToSend(const QString& text,
                                                     const std::optional<double>& original) {
    // A stored 1500.6 opens as "1501"; left alone it is returned as 1500.6, while "1502" is parsed
    // and returned as 1502.
    if (original && std::isfinite(*original) && text.trimmed() == costText(original)) {
        return original;
    }
    return parseCost(text);
}
