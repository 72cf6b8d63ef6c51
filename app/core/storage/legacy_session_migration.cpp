/*
 * Copies a session from the preferences into the token storage, deletes the old keys, then sets a
 * flag that makes later calls return at once. Each step must succeed before the next begins, and
 * the first failure ends the run with that error.
 */
#include "core/storage/legacy_session_migration.h"

#include "core/storage/preferences.h"
#include "core/storage/token_storage.h"

#include <QStringList>

namespace {

const QString kFlag = QStringLiteral("auth_storage_migrated_v2");
const QString kAccessToken = QStringLiteral("auth_token");
const QString kRefreshToken = QStringLiteral("auth_refresh_token");
const QString kSession = QStringLiteral("auth_user_session");

bool present(const std::optional<QString>& value) {
    return value && !value->isEmpty();
}

}  // namespace

QCoro::Task<Result<void>> migrateLegacySessionIfNeeded(std::shared_ptr<Preferences> preferences,
                                                       std::shared_ptr<TokenStorage> storage) {
    const std::optional<bool> done = co_await preferences->getBool(kFlag);
    // An absent flag compares unequal to true, so it counts as not yet migrated.
    if (done == true) {
        co_return ok();
    }

    const std::optional<QString> accessToken = co_await preferences->getString(kAccessToken);
    // Without an access token, nothing is copied, but the removal below still runs.
    if (present(accessToken)) {
        Result<void> written = co_await storage->writeAccessToken(*accessToken);
        if (!written) {
            co_return written;
        }
        const std::optional<QString> refreshToken = co_await preferences->getString(kRefreshToken);
        if (present(refreshToken)) {
            written = co_await storage->writeRefreshToken(*refreshToken);
            if (!written) {
                co_return written;
            }
        }
        const std::optional<QString> session = co_await preferences->getString(kSession);
        if (present(session)) {
            written = co_await storage->writeSession(*session);
            if (!written) {
                co_return written;
            }
        }
    }

    // Removal waits until the copies have succeeded, since until then these keys may hold the only
    // copy.
    const QStringList legacyKeys = {kAccessToken, kRefreshToken, kSession};
    for (const QString& key : legacyKeys) {
        Result<void> removed = co_await preferences->remove(key);
        if (!removed) {
            co_return removed;
        }
    }
    // Set last: if a removal fails, the next run retries it, and keys already removed read as
    // absent and overwrite nothing.
    co_return co_await preferences->setBool(kFlag, true);
}
