#pragma once

#include "features/users/domain/user_assignment_repository.h"

#include "core/json/json_value.h"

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

    // The readings of one answer's body; none when it cannot be read.
    static std::optional<QList<AssignmentRegion>> readRegions(const JsonValue& body);
    static std::optional<QList<AssignmentStructure>> readStructures(const JsonValue& body);

  private:
    Failure unexpected(const QString& errorText) const;

    std::shared_ptr<UserAssignmentRemoteDataSource> remote_;
    AppLogger& logger_;
};
