#pragma once

#include "shared/components/map/map_tile_config.h"
#include "shared/components/map/map_tile_key.h"

#include <QCache>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// Fetches map tiles and keeps them: decoded pixmaps in a memory cache bounded by bytes, the
// server's bytes in a disk cache in the per-user cache folder. At most kMaxInFlight requests run
// at once; a request for a tile no view wants any more is stopped. Requests go on a network
// manager of their own: they carry the application's User-Agent and never the API's token.
class MapTileLoader : public QObject {
    Q_OBJECT
  public:
    static constexpr int kMaxInFlight = 6;
    static constexpr qint64 kDefaultMemoryBytes = 64LL * 1024 * 1024;
    static constexpr qint64 kDiskBytes = 200LL * 1024 * 1024;

    // `cacheFolder` empty: the per-user cache folder's "tiles" folder.
    explicit MapTileLoader(MapTileConfig config, QString cacheFolder = {},
                           QObject* parent = nullptr);
    ~MapTileLoader() override;

    const MapTileConfig& config() const { return config_; }

    // A decoded tile, or nullptr while it is not in memory (no request is made).
    const QPixmap* find(const MapTileKey& key) const;
    // The tiles a view wants now, most wanted first: the missing ones are fetched in that order;
    // queued or running requests for tiles no longer listed are dropped.
    void want(const QList<MapTileKey>& keys);

    void setMemoryLimit(qint64 bytes);
    qint64 memoryLimit() const { return cache_.maxCost(); }
    // What the decoded tiles in memory take.
    qint64 memoryUsed() const { return cache_.totalCost(); }
    int inFlight() const { return int(running_.size()); }

  signals:
    void tileLoaded(const MapTileKey& key);

  private:
    void pump();
    void finished(QNetworkReply* reply, MapTileKey key);

    MapTileConfig config_;
    QNetworkAccessManager* network_;
    QCache<MapTileKey, QPixmap> cache_;
    QList<MapTileKey> queue_;
    QHash<MapTileKey, QPointer<QNetworkReply>> running_;
    // Tiles whose fetch failed, with when: tried again only after a pause.
    QHash<MapTileKey, qint64> failed_;
    QElapsedTimer clock_;
};
