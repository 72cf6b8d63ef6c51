/*
 * Builds the addresses used to navigate to the intervention screens; their segments must match the
 * route patterns declared in `declareInterventionsModule`.
 */
#pragma once

#include <QString>

// The locations of the interventions.
struct InterventionPaths {
    static QString list() { return QStringLiteral("/interventions"); }
    static QString create() { return QStringLiteral("/interventions/nouveau"); }
    static QString detail(int id) { return list() + QLatin1Char('/') + QString::number(id); }
    // For id 7 this gives "/interventions/7/modifier".
    static QString edit(int id) { return detail(id) + QStringLiteral("/modifier"); }
};
