#pragma once

#include <QString>

// The locations of the structures referential.
struct StructurePaths {
    static QString list() { return QStringLiteral("/parametres/structures"); }
};
