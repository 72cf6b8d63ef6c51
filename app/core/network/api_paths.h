#pragma once

#include <QString>

// Request paths as the caller writes them: relative ("/equipements") or a full URL.

// The path part alone: a full URL's path, otherwise the text before any "?" or "#", without one
// final "/" (except for "/" itself).
QString normalizeApiPath(const QString& path);

// The routes that carry no stored token and whose 401 is never refreshed.
bool isPublicRoute(const QString& path);

// The path as logs and error texts may show it: no query string, fragment or user name.
QString displayApiPath(const QString& path);
