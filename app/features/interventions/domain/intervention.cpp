/*
 * Builds the display texts of an intervention's duration and technician, with a fixed text when
 * the data is missing.
 */
#include "features/interventions/domain/intervention.h"

QString Intervention::dureeFormatted() const {
    if (!dureeMinutes) {
        return QStringLiteral("\u2014");
    }
    const int minutes = *dureeMinutes;
    const int hours = minutes / 60;  // truncated towards zero
    // In C++ `%` keeps the sign of its left side, so 60 is added and the remainder taken again to
    // land in 0 to 59: 135 gives 2 and 15, hence "2h 15min"; 60 gives "1h 0min".
    const int rest = ((minutes % 60) + 60) % 60;
    if (hours <= 0) {
        return QString::number(rest) + QStringLiteral("min");
    }
    return QString::number(hours) + QStringLiteral("h ") + QString::number(rest) +
           QStringLiteral("min");
}

QString Intervention::technicienComplet() const {
    if (technicienPrenom && technicienNom) {
        return *technicienPrenom + QLatin1Char(' ') + *technicienNom;
    }
    if (technicienNom) {
        return *technicienNom;
    }
    if (technicienPrenom) {
        return *technicienPrenom;
    }
    return QStringLiteral("Non assigné");
}
