#pragma once

#include <QString>

// The locations of the software catalogue.
struct SoftwarePaths {
    static QString list() { return QStringLiteral("/documents/logiciels"); }
    // The form: creates, or edits the entry handed along.
    static QString create() { return QStringLiteral("/documents/logiciels/nouveau"); }
};
