/*
 * Builds the inventory's addresses: detail(12) gives /equipements/12 and edit(12) gives
 * /equipements/12/modifier, which the route patterns declared by the module must keep matching.
 */
#pragma once

#include <QString>

// The locations of the equipment inventory.
struct EquipmentPaths {
    static QString list() { return QStringLiteral("/equipements"); }
    static QString create() { return QStringLiteral("/equipements/nouveau"); }
    static QString detail(int id) { return list() + QLatin1Char('/') + QString::number(id); }
    static QString edit(int id) { return detail(id) + QStringLiteral("/modifier"); }
};
