#pragma once

#include "core/errors/result.h"
#include "features/messagerie/domain/active_call.h"

#include <QCoroTask>

#include <optional>

// Calls as other code sees them. For now: whether a call is waiting for the user.
class AppelRepository {
  public:
    virtual ~AppelRepository() = default;

    // None when no call is going on.
    virtual QCoro::Task<Result<std::optional<ActiveCall>>> getActiveCall() = 0;
};
