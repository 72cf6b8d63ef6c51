#pragma once

#include "core/errors/result.h"

#include <QCoroTask>
#include <QString>

// The notifications feature as other code sees it. For now: the device's push token.
class NotificationRepository {
  public:
    virtual ~NotificationRepository() = default;

    // "Erreur lors de l'enregistrement" when the server refuses; "Erreur: …" when the call failed.
    virtual QCoro::Task<Result<void>> registerDeviceToken(QString token, QString plateforme) = 0;
    // "Erreur lors de la suppression" when the server refuses; "Erreur: …" when the call failed.
    virtual QCoro::Task<Result<void>> unregisterDeviceToken(QString token) = 0;
};
