#pragma once

#include "core/errors/result.h"

#include <QCoroTask>
#include <QString>

// The notifications feature as other code sees it. For now: the unread count and the device's push
// token.
class NotificationRepository {
  public:
    virtual ~NotificationRepository() = default;

    // The signed-in user's unread notifications; 0 when the answer carries no count.
    virtual QCoro::Task<Result<int>> getUnreadCount() = 0;
    // "Erreur lors de l'enregistrement" when the server refuses; "Erreur: …" when the call failed.
    virtual QCoro::Task<Result<void>> registerDeviceToken(QString token, QString plateforme) = 0;
    // "Erreur lors de la suppression" when the server refuses; "Erreur: …" when the call failed.
    virtual QCoro::Task<Result<void>> unregisterDeviceToken(QString token) = 0;
};
