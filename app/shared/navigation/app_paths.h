#pragma once

#include <QString>

// The locations that pages of any feature lead to (after sign-in, the bell, the profile badge, back
// from a settings screen).
// A feature's own locations are in its paths header (e.g. features/users/user_paths.h); the route
// test checks every one of them against the route table.
struct AppPaths {
    static QString login() { return QStringLiteral("/login"); }
    static QString mfa() { return QStringLiteral("/mfa"); }
    static QString dashboard() { return QStringLiteral("/dashboard"); }
    static QString password() { return QStringLiteral("/password"); }
    static QString profile() { return QStringLiteral("/profile"); }
    static QString notifications() { return QStringLiteral("/notifications"); }
    static QString settings() { return QStringLiteral("/parametres"); }
};
