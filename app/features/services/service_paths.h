#pragma once

#include <QString>

// The location of the services referential (a full-window screen opened from the settings).
struct ServicePaths {
    static QString list() { return QStringLiteral("/parametres/services"); }
};
