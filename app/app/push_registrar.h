#pragma once

#include "features/auth/presentation/auth_status.h"
#include "features/notifications/domain/notification_repository.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Registers the device's push token with the server when the user signs in and removes it at
// sign-out. It acts only when the signed-in condition flips. On the desktop the push service gives
// no token, so no call is ever made; the registrar still behaves fully for any token it is given.
class PushRegistrar : public std::enable_shared_from_this<PushRegistrar> {
  public:
    using TokenSource = std::function<std::optional<QString>()>;
    static constexpr const char* kPlatform = "windows";

    PushRegistrar(std::shared_ptr<NotificationRepository> repository, TokenSource tokens);

    void onAuthChanged(AuthStatus status);
    // A new token from the push service.
    void handleToken(const QString& token);

    bool isSignedIn() const { return signedIn_; }

  private:
    void registerCurrentToken();
    void registerToken(const QString& token);
    void unregister();

    std::shared_ptr<NotificationRepository> repository_;
    TokenSource tokens_;
    std::optional<QString> lastToken_;
    bool signedIn_ = false;
};
