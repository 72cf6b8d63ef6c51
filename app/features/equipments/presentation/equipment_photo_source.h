#pragma once

#include "core/errors/result.h"

#include <QByteArray>
#include <QCoroTask>
#include <QPixmap>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class ApiClient;
class ImageDecoder;

// Where an equipment's photo is fetched from: the photo path the server gave, put after the API
// server's address. Only an address on the API server itself is fetched (same scheme, host and
// port, no user name): a path that would lead elsewhere ("@other.host", "//other.host", a full
// address of another server) has no photo.
class EquipmentPhotoSource {
  public:
    // Photos larger than this are not photos of an equipment.
    static constexpr qint64 kMaxBytes = 5 * 1024 * 1024;

    // Photos are decoded by `decoder` (the application's shared one when none is given).
    EquipmentPhotoSource(QUrl apiBase, std::shared_ptr<ApiClient> client,
                         std::shared_ptr<ImageDecoder> decoder = {});

    static std::optional<QUrl> address(const QString& photoUrl, const QUrl& apiBase);

    // The photo's bytes through the API client (its pinning and token); a failure when there is
    // no address or the server has none.
    QCoro::Task<Result<QByteArray>> fetch(QString photoUrl) const;
    // The photo ready to paint, covering a square of `side` device pixels (decoded and scaled
    // on the decoder's worker); a null pixmap when there is none.
    QCoro::Task<QPixmap> photo(QString photoUrl, int side) const;

  private:
    QUrl apiBase_;
    std::shared_ptr<ApiClient> client_;
    std::shared_ptr<ImageDecoder> decoder_;
};
