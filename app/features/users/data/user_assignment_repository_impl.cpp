/*
 * Loads the regions and structures a user can be assigned to, as one result holding both lists.
 * The two requests run side by side; their answers are then read in turn through an AnswerReader,
 * which applies regionOf or structureOf to the objects of the list. The first list that cannot be
 * read ends the load with its failure, so a caller gets both lists or none. The static readings
 * apply the same rules to an answer already in hand.
 */
#include "features/users/data/user_assignment_repository_impl.h"

#include "core/logging/app_logger.h"
#include "features/users/data/user_assignment_remote_data_source.h"

#include <cmath>
#include <limits>

namespace {

const QString kTag = QStringLiteral("USERS");

// Shared by both lists, so a failure carries the same operation name whichever of the two caused
// it.
FailureRules rules() {
    return FailureRules::named(QStringLiteral("Chargement des régions et structures"));
}

// Lists whatever the envelope says of success; absent or null data is an empty list.
AnswerShape listShape() {
    AnswerShape shape;
    shape.successRequired = false;
    return shape;
}

// A number cut to an integer; none for anything else, or a number no integer holds.
std::optional<int> truncatedInt(const JsonValue& value) {
    const std::optional<double> number = value.number();
    if (!number) {
        return std::nullopt;
    }
    // Cut before the range test, so 2147483647.9 becomes 2147483647 and passes, while 2147483648
    // is refused. The test must come before the cast: converting a double outside int's range is
    // undefined behaviour.
    const double whole = std::trunc(*number);
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(whole);
}

// A region or structure that cannot be told apart from the others cannot be chosen: without an
// id the whole answer is unreadable.
std::optional<AssignmentRegion> regionOf(const JsonValue& object) {
    const std::optional<int> id = truncatedInt(object["id"]);
    if (!id) {
        return std::nullopt;
    }
    // The label is kept as received, whereas structureOf trims its texts.
    return AssignmentRegion{*id, object["libelle"].text()};
}

std::optional<AssignmentStructure> structureOf(const JsonValue& object) {
    const std::optional<int> id = truncatedInt(object["id"]);
    if (!id) {
        return std::nullopt;
    }
    // Only the id is required: a structure whose region_id is missing or unusable is kept, with no
    // region.
    return AssignmentStructure{*id, object["code"].text().trimmed(),
                               object["libelle"].text().trimmed(), object["ville"].text().trimmed(),
                               truncatedInt(object["region_id"])};
}

}  // namespace

UserAssignmentRepositoryImpl::UserAssignmentRepositoryImpl(
    std::shared_ptr<UserAssignmentRemoteDataSource> remote, AppLogger& logger)
    : remote_(std::move(remote)), answers_(kTag, logger) {}

Result<QList<AssignmentRegion>> UserAssignmentRepositoryImpl::readRegions(
    const ApiResult<ApiResponse>& answer) {
    // Being static, this has no answers_ to use and makes a reader with the same tag on the global
    // logger.
    return AnswerReader(kTag, AppLogger::instance())
        .list<AssignmentRegion>(answer, rules(), regionOf, listShape());
}

Result<QList<AssignmentStructure>> UserAssignmentRepositoryImpl::readStructures(
    const ApiResult<ApiResponse>& answer) {
    return AnswerReader(kTag, AppLogger::instance())
        .list<AssignmentStructure>(answer, rules(), structureOf, listShape());
}

QCoro::Task<Result<UserAssignmentOptions>> UserAssignmentRepositoryImpl::loadAssignmentOptions() {
    // Held by the coroutine's frame, so the data source outlives both requests even if the
    // repository goes first.
    const std::shared_ptr<UserAssignmentRemoteDataSource> remote = remote_;
    // Both requests leave before either answer is awaited.
    QCoro::Task<ApiResult<ApiResponse>> regionsCall = remote->getRegions();
    QCoro::Task<ApiResult<ApiResponse>> structuresCall = remote->getStructures();
    // Both answers are awaited before either is read, so a failed regions call still waits for the
    // structures call to finish.
    ApiResult<ApiResponse> regionsAnswer = co_await std::move(regionsCall);
    ApiResult<ApiResponse> structuresAnswer = co_await std::move(structuresCall);
    Result<QList<AssignmentRegion>> regions =
        answers_.list<AssignmentRegion>(regionsAnswer, rules(), regionOf, listShape());
    // Regions are checked first: when both lists fail, theirs is the error reported.
    if (!regions) {
        co_return fail(regions.error());
    }
    Result<QList<AssignmentStructure>> structures =
        answers_.list<AssignmentStructure>(structuresAnswer, rules(), structureOf, listShape());
    if (!structures) {
        co_return fail(structures.error());
    }
    UserAssignmentOptions options;
    options.regions = std::move(*regions);
    options.structures = std::move(*structures);
    co_return options;
}
