#pragma once

#include <QString>

// Where the map lives.
struct CartePaths {
    static QString map() { return QStringLiteral("/carte"); }
};
