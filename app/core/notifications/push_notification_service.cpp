/*
 * Reports push messaging as unavailable: no token is given, and the handler is only stored and
 * handed back.
 */
#include "core/notifications/push_notification_service.h"

#include "core/logging/app_logger.h"

namespace {
// The function-local static is built on first use, so setting a handler does not depend on the
// initialisation order of other files' globals.
std::function<void(const QString&)>& handlerSlot() {
    static std::function<void(const QString&)> handler;
    return handler;
}
}  // namespace

bool PushNotificationService::init() {
    AppLogger::instance().info(QStringLiteral("FCM non configuré : paramètres push absents de "
                                              "cette compilation, notifications push désactivées"),
                               QStringLiteral("PUSH"));
    return false;
}

std::optional<QString> PushNotificationService::getToken() {
    return std::nullopt;
}

void PushNotificationService::setTokenChangedHandler(std::function<void(const QString&)> handler) {
    handlerSlot() = std::move(handler);
}

const std::function<void(const QString&)>& PushNotificationService::tokenChangedHandler() {
    return handlerSlot();
}
