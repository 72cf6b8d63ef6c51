#pragma once

#include <QString>

// The locations of the supplier directory.
struct SupplierPaths {
    static QString list() { return QStringLiteral("/parametres/fournisseurs"); }
};
