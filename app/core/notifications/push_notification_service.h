#pragma once

#include <QString>

#include <functional>
#include <optional>

// Push messaging is not set up on the desktop: the service says so once and never yields a token.
// The token-change slot stays so that the registrar behaves the same wherever a token does arrive.
class PushNotificationService {
  public:
    static bool init();
    static std::optional<QString> getToken();

    static void setTokenChangedHandler(std::function<void(const QString&)> handler);
    static const std::function<void(const QString&)>& tokenChangedHandler();
};
