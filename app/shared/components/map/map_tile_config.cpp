/*
 * Works out where map tiles come from and how requests identify themselves. Built-in settings are
 * taken first, then environment overrides replace the address or supply certificates. An empty
 * base address is the result when no usable one remains. The settings are resolved once for the
 * process and shared from then on.
 */
#include "shared/components/map/map_tile_config.h"

#include "core/logging/app_logger.h"
#include "shared/components/map/map_build_settings.h"

#include <QFile>

#include <optional>

namespace {

const QString kTag = QStringLiteral("MAP");

// Accepts an http or https address with a host, and refuses user info, a query or a fragment,
// because a tile path is later appended to it.
std::optional<QUrl> tileBase(const QString& text) {
    QString trimmed = text.trimmed();
    // tileUrl adds its own slash, so trailing ones are cut to avoid a double slash in the path.
    while (trimmed.endsWith(u'/')) {
        trimmed.chop(1);
    }
    // Strict parsing refuses malformed text, where the tolerant mode would try to repair it.
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http") ||
        url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment()) {
        return std::nullopt;
    }
    return url;
}

}  // namespace

// A base path of "/tiles" with z 3, x 4 and y 2 becomes "/tiles/3/4/2.png"; the base itself is
// left unchanged.
QUrl MapTileConfig::tileUrl(int z, int x, int y) const {
    QUrl url = baseUrl;
    url.setPath(baseUrl.path() + QStringLiteral("/%1/%2/%3.png").arg(z).arg(x).arg(y));
    return url;
}

const MapTileConfig& MapTileConfig::current() {
    // Initialised at the first call, so later changes to the environment have no effect on this
    // process.
    static const MapTileConfig config =
        resolve(MapBuildSettings::tileBaseUrl(), MapBuildSettings::version(),
                [](const char* name) { return qEnvironmentVariable(name); });
    return config;
}

// The environment comes in as a function, which lets a caller resolve settings from other values
// without touching the real variables.
MapTileConfig MapTileConfig::resolve(const QString& builtInBaseUrl, const QString& version,
                                     const Environment& environment) {
    MapTileConfig config;
    config.baseUrl = tileBase(builtInBaseUrl).value_or(QUrl());
    config.attribution = MapBuildSettings::attribution();
    // Tile servers ask clients to name themselves; the token of the API never goes with tiles.
    config.userAgent = QStringLiteral("korvane/%1 (Korvane desktop)").arg(version).toUtf8();

    const QString baseOverride = environment("KORVANE_TILE_BASE_URL");
    if (!baseOverride.isEmpty()) {
        // A refused override is logged and the built-in address stays in force.
        if (auto url = tileBase(baseOverride)) {
            config.baseUrl = *url;
        } else {
            AppLogger::instance().warning(
                QStringLiteral("KORVANE_TILE_BASE_URL refusée (une adresse http(s) est attendue)"),
                kTag);
        }
    }
    // This step has to follow the address override: a bad bundle clears whichever address was
    // chosen.
    const QString bundleOverride = environment("KORVANE_TILE_CA_BUNDLE");
    if (!bundleOverride.isEmpty()) {
        QFile file(bundleOverride);
        if (file.open(QIODevice::ReadOnly)) {
            config.trustedCertificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
        }
        // An unopened file and one without a PEM certificate both leave the list empty and end
        // here.
        if (config.trustedCertificates.isEmpty()) {
            AppLogger::instance().warning(
                QStringLiteral("KORVANE_TILE_CA_BUNDLE illisible : aucun certificat n'est accepté"),
                kTag);
            // No tiles rather than tiles from a server nobody vouched for.
            config.baseUrl = QUrl();
        }
    }
    return config;
}
