#pragma once

#include <QString>

// The dashboard's location: the home screen every sign-in leads to.
struct DashboardPaths {
    static QString home() { return QStringLiteral("/dashboard"); }
};
