/*
 * Fetches map tiles over HTTP, decodes them and keeps the pixmaps in a memory cache bounded by
 * bytes, with a disk cache behind it. A view's want() replaces the queue and stops requests it no
 * longer lists, pump() starts requests while slots are free, and finished() stores the result and
 * pumps again. Open requests sit in running_ and recent failures in failed_, so want() can skip
 * both.
 */
#include "shared/components/map/map_tile_loader.h"

#include "shared/components/map/web_mercator.h"

#include <QDir>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QSslConfiguration>
#include <QStandardPaths>

namespace {

// want() passes over a failed tile for this long. No timer retries it, so the next attempt needs a
// later want() call.
constexpr qint64 kRetryAfterMs = 15000;

qint64 bytesOf(const QPixmap& pixmap) {
    // Four bytes per pixel: a 256 by 256 tile costs 262144, so the default limit of 64 MiB holds
    // 256 of them.
    return qint64(pixmap.width()) * pixmap.height() * 4;
}

}  // namespace

MapTileLoader::MapTileLoader(MapTileConfig config, QString cacheFolder, QObject* parent)
    : QObject(parent), config_(std::move(config)), network_(new QNetworkAccessManager(this)) {
    cache_.setMaxCost(kDefaultMemoryBytes);
    clock_.start();
    if (cacheFolder.isEmpty()) {
        cacheFolder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                      QStringLiteral("/tiles");
    }
    auto* disk = new QNetworkDiskCache(network_);
    disk->setCacheDirectory(cacheFolder);
    disk->setMaximumCacheSize(kDiskBytes);
    network_->setCache(disk);
}

// Disconnects before aborting because abort() emits finished, which would run finished() and
// change running_ in the middle of this loop.
MapTileLoader::~MapTileLoader() {
    for (const QPointer<QNetworkReply>& reply : std::as_const(running_)) {
        if (reply) {
            reply->disconnect(this);
            reply->abort();
        }
    }
}

const QPixmap* MapTileLoader::find(const MapTileKey& key) const {
    return cache_.object(key);
}

void MapTileLoader::setMemoryLimit(qint64 bytes) {
    cache_.setMaxCost(bytes);
}

void MapTileLoader::want(const QList<MapTileKey>& keys) {
    if (config_.baseUrl.isEmpty()) {
        return;
    }
    const QSet<MapTileKey> wanted(keys.begin(), keys.end());
    for (auto it = running_.begin(); it != running_.end();) {
        if (!wanted.contains(it.key())) {
            QPointer<QNetworkReply> reply = it.value();
            // Leaves running_ before the abort, so pump() sees the slot as free and the tile can
            // be asked for again.
            it = running_.erase(it);
            if (reply) {
                reply->disconnect(this);
                reply->abort();
                reply->deleteLater();
            }
        } else {
            ++it;
        }
    }
    queue_.clear();
    const qint64 now = clock_.elapsed();
    for (const MapTileKey& key : keys) {
        if (cache_.contains(key) || running_.contains(key)) {
            continue;
        }
        if (auto failed = failed_.constFind(key);
            failed != failed_.cend() && now - failed.value() < kRetryAfterMs) {
            continue;
        }
        queue_.append(key);
    }
    pump();
}

void MapTileLoader::pump() {
    while (running_.size() < kMaxInFlight && !queue_.isEmpty()) {
        const MapTileKey key = queue_.takeFirst();
        QNetworkRequest request(config_.tileUrl(key.z, key.x, key.y));
        request.setHeader(QNetworkRequest::UserAgentHeader, config_.userAgent);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::PreferCache);
        if (!config_.trustedCertificates.isEmpty()) {
            QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
            tls.setCaCertificates(config_.trustedCertificates);
            request.setSslConfiguration(tls);
        }
        QNetworkReply* reply = network_->get(request);
        running_.insert(key, reply);
        connect(reply, &QNetworkReply::finished, this,
                [this, reply, key] { finished(reply, key); });
    }
}

void MapTileLoader::finished(QNetworkReply* reply, MapTileKey key) {
    reply->deleteLater();
    // A reply that running_ no longer holds under this key must not touch the entry of a newer
    // one.
    if (running_.value(key) != reply) {
        return;
    }
    running_.remove(key);
    QImage image;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status == 200) {
        image.loadFromData(reply->readAll());
    }
    if (image.isNull()) {
        failed_.insert(key, clock_.elapsed());
    } else {
        failed_.remove(key);
        auto* pixmap = new QPixmap(QPixmap::fromImage(std::move(image)));
        // The cache takes ownership and may evict older tiles to make room, so a pointer from
        // find() must not be kept across an insert.
        cache_.insert(key, pixmap, bytesOf(*pixmap));
        emit tileLoaded(key);
    }
    pump();
}
