/*
 * Builds the addresses of the user screens, which must stay in step with the route patterns
 * declared in users_module.cpp.
 */
#pragma once

#include "shared/navigation/app_paths.h"

#include <QString>

// The locations of user administration, the profile and the settings.
struct UserPaths {
    static QString list() { return QStringLiteral("/utilisateurs"); }
    static QString create() { return QStringLiteral("/utilisateurs/nouveau"); }
    static QString detail(int id) { return list() + QLatin1Char('/') + QString::number(id); }
    // Adds to detail(), which adds to list(): edit(7) gives "/utilisateurs/7/modifier".
    static QString edit(int id) { return detail(id) + QStringLiteral("/modifier"); }
    static QString profileEdit() { return QStringLiteral("/profile/modifier"); }
    static QString settings() { return AppPaths::settings(); }
};
