#pragma once

#include "core/errors/result.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class ApiClient;

// Where an equipment's photo is fetched from: the photo path the server gave, put after the API
// server's address. Only an address on the API server itself is fetched (same scheme, host and
// port, no user name): a path that would lead elsewhere ("@other.host", "//other.host", a full
// address of another server) has no photo.
class EquipmentPhotoSource {
  public:
    // Photos larger than this are not photos of an equipment.
    static constexpr qint64 kMaxBytes = 5 * 1024 * 1024;

    EquipmentPhotoSource(QUrl apiBase, std::shared_ptr<ApiClient> client);

    static std::optional<QUrl> address(const QString& photoUrl, const QUrl& apiBase);

    // The photo's bytes through the API client (its pinning and token); a failure when there is
    // no address or the server has none.
    QCoro::Task<Result<QByteArray>> fetch(QString photoUrl) const;

  private:
    QUrl apiBase_;
    std::shared_ptr<ApiClient> client_;
};
