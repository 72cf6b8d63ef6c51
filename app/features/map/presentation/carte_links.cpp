/*
 * Builds the external links as QUrl values and decides whether one may be opened. openIfPossible
 * runs canOpen before calling the given opener, so a caller that uses the opener directly skips
 * that check.
 */
#include "features/map/presentation/carte_links.h"

#include <QDesktopServices>
#include <QUrlQuery>

#include <charconv>

QString CarteLinks::shortest(double value) {
    char buffer[64];
    const std::to_chars_result r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // to_chars writes no terminating zero, so the length comes from r.ptr; 48.5 gives "48.5" and
    // 2.0 gives "2".
    return QString::fromLatin1(buffer, int(r.ptr - buffer));
}

QUrl CarteLinks::maps(double latitude, double longitude) {
    QUrl url(QStringLiteral("https://www.google.com/maps"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("q"),
                       shortest(latitude) + QLatin1Char(',') + shortest(longitude));
    url.setQuery(query);
    return url;
}

QUrl CarteLinks::phone(const QString& number) {
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(number);
    return url;
}

QUrl CarteLinks::mail(const QString& address) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    return url;
}

bool CarteLinks::canOpen(const QUrl& url) {
    if (!url.isValid()) {
        return false;
    }
    const QString scheme = url.scheme();
    if (scheme == u"https") {
        return !url.host().isEmpty();
    }
    // A tel or mailto link has no host, so its path must hold something besides spaces.
    return (scheme == u"tel" || scheme == u"mailto") && !url.path().trimmed().isEmpty();
}

void CarteLinks::openIfPossible(const Open& open, const QUrl& url) {
    // Calling an empty std::function would throw, hence the first test.
    if (open && canOpen(url)) {
        open(url);
    }
}

CarteLinks::Open CarteLinks::desktop() {
    return [](const QUrl& url) {
        QDesktopServices::openUrl(url);
    };
}
