/*
 * Builds each job's location on list(), so detail(12) is "/maintenances/12" and edit(12) is
 * "/maintenances/12/modifier"; the texts must agree with the route patterns declared in
 * maintenances_module.cpp.
 */
#pragma once

#include <QString>

// The locations of the maintenance jobs.
struct MaintenancePaths {
    static QString list() { return QStringLiteral("/maintenances"); }
    static QString create() { return QStringLiteral("/maintenances/nouveau"); }
    static QString detail(int id) { return list() + QLatin1Char('/') + QString::number(id); }
    static QString edit(int id) { return detail(id) + QStringLiteral("/modifier"); }
};
