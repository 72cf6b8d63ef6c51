#pragma once

#include <QString>

// The version of this build, as the update check compares it and the screens show it ("v1.0.24").
inline constexpr const char* kAppVersion = "1.0.24";

// The candidate compared with the built-in version: -1 older, 0 equal, 1 newer. Both are split on
// ".", "+" and "-"; a piece that is not an integer counts as 0, a missing one too.
int compareAppVersions(const QString& candidate,
                       const QString& current = QString::fromLatin1(kAppVersion));

inline bool isNewerAppVersion(const QString& candidate) {
    return compareAppVersions(candidate) == 1;
}
