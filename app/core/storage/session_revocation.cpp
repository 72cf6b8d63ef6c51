/*
 * Clears the stored session and falls back to a flag in the preferences when the store refuses
 * twice, so that a later start can ask isStoredSessionRevoked before it uses what is left.
 * forgetStoredSessionRevocation takes the flag away again.
 */
#include "core/storage/session_revocation.h"

#include "core/logging/app_logger.h"
#include "core/storage/preferences.h"
#include "core/storage/token_storage.h"

namespace {

const QString kRevokedSessionKey = QStringLiteral("auth_stored_session_revoked");

}  // namespace

QCoro::Task<Result<void>> clearOrRevokeStoredSession(std::shared_ptr<TokenStorage> storage,
                                                     std::shared_ptr<Preferences> preferences,
                                                     AppLogger& logger) {
    Result<void> cleared = co_await storage->clear();
    if (!cleared) {
        cleared = co_await storage->clear();
    }
    if (!cleared) {
        logger.warning(QStringLiteral("Session non effacée du trousseau : marquée comme révoquée"),
                       QStringLiteral("AUTH"));
        if (preferences) {
            (void)co_await preferences->setBool(kRevokedSessionKey, true);
        }
    }
    // The failed deletion is returned even when the mark was written, so the caller still learns
    // of it.
    co_return cleared;
}

QCoro::Task<bool> isStoredSessionRevoked(std::shared_ptr<Preferences> preferences) {
    if (!preferences) {
        co_return false;
    }
    const std::optional<bool> revoked = co_await preferences->getBool(kRevokedSessionKey);
    // A flag that is absent or not readable as a boolean counts as not revoked.
    co_return revoked.value_or(false);
}

QCoro::Task<void> forgetStoredSessionRevocation(std::shared_ptr<Preferences> preferences) {
    if (preferences) {
        (void)co_await preferences->remove(kRevokedSessionKey);
    }
}
