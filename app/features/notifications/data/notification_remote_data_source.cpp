#include "features/notifications/data/notification_remote_data_source.h"

#include <QJsonObject>
#include <QUrl>

QCoro::Task<ApiResult<ApiResponse>> NotificationRemoteDataSource::getUnreadCount() {
    auto client = client_;
    co_return co_await client->get(QStringLiteral("/notifications/unread-count"));
}

QCoro::Task<ApiResult<ApiResponse>> NotificationRemoteDataSource::registerDeviceToken(
    QString token, QString plateforme) {
    auto client = client_;
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("plateforme"), plateforme}};
    co_return co_await client->post(QStringLiteral("/notifications/device-tokens"),
                                    QJsonValue(body));
}

QCoro::Task<ApiResult<ApiResponse>> NotificationRemoteDataSource::unregisterDeviceToken(
    QString token) {
    auto client = client_;
    // The token is one path segment: anything that would change the path is escaped.
    const QString segment = QString::fromLatin1(QUrl::toPercentEncoding(token));
    co_return co_await client->del(QStringLiteral("/notifications/device-tokens/") + segment);
}
