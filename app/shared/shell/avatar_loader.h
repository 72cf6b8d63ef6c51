#pragma once

#include "core/errors/result.h"

#include <QCache>
#include <QCoroTask>
#include <QPixmap>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class ApiClient;

// Where an avatar value is fetched from. A server path goes to the API host through the pinned
// client; a full address only over https, and, on another host, without the session's token.
struct AvatarSource {
    enum class Kind { none, api, web };
    Kind kind = Kind::none;
    QString target;  // the API path, or the full https address

    static AvatarSource of(const QString& value, const QUrl& apiBase);
    bool operator==(const AvatarSource&) const = default;
};

// Loads avatar images once and keeps the recent ones.
class AvatarLoader {
  public:
    using Fetch = std::function<QCoro::Task<Result<QByteArray>>(QString target)>;

    // `fromApi` reaches the API host (with its pinning and token); `fromWeb` any https host, with
    // no credentials.
    AvatarLoader(QUrl apiBase, Fetch fromApi, Fetch fromWeb);

    // The standard fetchers: the shared API client, and a plain https request.
    static std::shared_ptr<AvatarLoader> standard(QUrl apiBase, std::shared_ptr<ApiClient> client);

    // A plain request with no credentials, stopped as soon as the answer passes 5 MB.
    static Fetch webFetcher();

    // A null pixmap when there is no avatar or it cannot be loaded.
    QCoro::Task<QPixmap> load(QString value);

  private:
    QUrl apiBase_;
    Fetch fromApi_;
    Fetch fromWeb_;
    QCache<QString, QPixmap> cache_{24};
};
