#pragma once

#include <QString>

// The locations of the screens still to come (placeholders until their features land; each moves
// to its feature's paths header then).
struct PendingPaths {
    static QString formations() { return QStringLiteral("/formations"); }
    static QString calendar() { return QStringLiteral("/calendrier"); }
    static QString reports() { return QStringLiteral("/rapports"); }
    static QString dataExport() { return QStringLiteral("/export"); }
    static QString documents() { return QStringLiteral("/documents"); }
    static QString forum() { return QStringLiteral("/forum"); }
    static QString tutorials() { return QStringLiteral("/tutoriels"); }
    static QString archives() { return QStringLiteral("/archives"); }
};
