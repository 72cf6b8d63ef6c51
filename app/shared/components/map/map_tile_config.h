#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <functional>

// Where map tiles come from and how the application names itself to the tile server.
//
// The built-in base address is the deployment's (CMake cache variable KORVANE_TILE_BASE_URL); two
// environment variables override it at run time, like the API's settings:
//   KORVANE_TILE_BASE_URL   an http(s) address under which /{z}/{x}/{y}.png is found
//   KORVANE_TILE_CA_BUNDLE  a PEM file: its certificates are the only ones trusted for tiles
//                           (without it, the system's authorities)
struct MapTileConfig {
    QUrl baseUrl;
    QByteArray userAgent;
    // Empty: the system's authorities.
    QList<QSslCertificate> trustedCertificates;
    // The credit the tile server asks to be shown on the map.
    QString attribution;

    // The address of one tile.
    QUrl tileUrl(int z, int x, int y) const;

    // The process's settings, resolved once (call it once the application object exists).
    static const MapTileConfig& current();

    using Environment = std::function<QString(const char* name)>;
    // A bad override is refused with a WARNING line and the built-in address kept; an unreadable
    // bundle leaves no address at all (no tiles rather than tiles from an unchecked server).
    static MapTileConfig resolve(const QString& builtInBaseUrl, const QString& version,
                                 const Environment& environment);
};
