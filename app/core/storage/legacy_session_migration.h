#pragma once

#include "core/errors/result.h"

#include <QCoroTask>

#include <memory>

class Preferences;
class TokenStorage;

// Moves a session that an earlier version kept in the plain preferences ("auth_token",
// "auth_refresh_token", "auth_user_session") into the token storage, once: the flag
// "auth_storage_migrated_v2" marks it done.
//
// Whenever it sets the flag it also removes the three preference keys, so tokens never stay in
// the plain file (also when there was a session but no access token to carry over). A failure
// leaves the flag unset and the move is tried again next time; it answers the failure.
QCoro::Task<Result<void>> migrateLegacySessionIfNeeded(std::shared_ptr<Preferences> preferences,
                                                       std::shared_ptr<TokenStorage> storage);
