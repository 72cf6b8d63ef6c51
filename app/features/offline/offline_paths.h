#pragma once

#include <QString>

// The location of the offline settings page.
struct OfflinePaths {
    static QString settings() { return QStringLiteral("/parametres/offline"); }
};
