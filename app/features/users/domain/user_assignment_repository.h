#pragma once

#include "core/errors/result.h"
#include "features/users/domain/user_assignment.h"

#include <QCoroTask>

// Where accounts may be attached: the regions and the structures.
class UserAssignmentRepository {
  public:
    virtual ~UserAssignmentRepository() = default;

    // Both lists, asked for at the same time. Fails when either request or its reading fails.
    virtual QCoro::Task<Result<UserAssignmentOptions>> loadAssignmentOptions() = 0;
};
