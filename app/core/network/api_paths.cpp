/*
 * Reduces request paths to one form for comparing routes and another for messages. hasScheme()
 * decides whether the text is handled as a URL or simply cut at its query or fragment.
 */
#include "core/network/api_paths.h"

#include <QUrl>

namespace {

bool hasScheme(const QString& path, QUrl& url) {
    url = QUrl(path);
    return url.isValid() && !url.scheme().isEmpty();
}

QString beforeQueryAndFragment(const QString& path) {
    QString out = path.section(u'?', 0, 0);
    return out.section(u'#', 0, 0);
}

}  // namespace

QString normalizeApiPath(const QString& path) {
    QUrl url;
    QString out =
        hasScheme(path, url) ? url.path(QUrl::FullyEncoded) : beforeQueryAndFragment(path);
    // Only one slash goes: "/a//" becomes "/a/", and "/" stays.
    if (out.size() > 1 && out.endsWith(u'/')) {
        out.chop(1);
    }
    return out;
}

bool isPublicRoute(const QString& path) {
    const QString normalized = normalizeApiPath(path);
    // Compared whole after normalising, so "/auth/login/?x=1" matches but "/auth/login/x" does
    // not.
    return normalized == u"/auth/login" || normalized == u"/auth/refresh" ||
           normalized == u"/auth/mfa/verify";
}

QString displayApiPath(const QString& path) {
    QUrl url;
    if (hasScheme(path, url)) {
        return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment)
            .toString(QUrl::FullyEncoded);
    }
    return beforeQueryAndFragment(path);
}
