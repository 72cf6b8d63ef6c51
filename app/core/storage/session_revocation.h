#pragma once

#include "core/errors/result.h"

#include <QCoroTask>

#include <memory>

class AppLogger;
class Preferences;
class TokenStorage;

// A stored session that could not be deleted from the secure store (the keyring refused) is
// marked revoked in the preferences: no later start restores it, and it is deleted as soon as the
// store allows. Whatever ends a session (sign-out, a refused renewal) goes through here.

// Empties the token storage, trying a second time when the store refuses (a keyring that times out
// once often answers the next job); when it still refuses, logs one warning and marks the stored
// session revoked. Answers the outcome of the deletion.
QCoro::Task<Result<void>> clearOrRevokeStoredSession(std::shared_ptr<TokenStorage> storage,
                                                     std::shared_ptr<Preferences> preferences,
                                                     AppLogger& logger);
QCoro::Task<bool> isStoredSessionRevoked(std::shared_ptr<Preferences> preferences);
// The stored session was deleted after all: the mark goes.
QCoro::Task<void> forgetStoredSessionRevocation(std::shared_ptr<Preferences> preferences);
