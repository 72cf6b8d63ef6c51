#pragma once

#include "core/data/answer_reader.h"
#include "features/users/domain/user_assignment_repository.h"

#include <memory>

class AppLogger;
class UserAssignmentRemoteDataSource;

// Reads the two lists out of their answers: `data` must be a list of objects; absent or null
// reads as an empty list. The envelope's `success` is not read.
class UserAssignmentRepositoryImpl final : public UserAssignmentRepository {
  public:
    UserAssignmentRepositoryImpl(std::shared_ptr<UserAssignmentRemoteDataSource> remote,
                                 AppLogger& logger);

    QCoro::Task<Result<UserAssignmentOptions>> loadAssignmentOptions() override;

    // The readings of one answer; a failure when it cannot be read.
    static Result<QList<AssignmentRegion>> readRegions(const ApiResult<ApiResponse>& answer);
    static Result<QList<AssignmentStructure>> readStructures(const ApiResult<ApiResponse>& answer);

  private:
    std::shared_ptr<UserAssignmentRemoteDataSource> remote_;
    AnswerReader answers_;
};
