#include "features/users/data/user_assignment_repository_impl.h"

#include "core/logging/app_logger.h"
#include "features/offline/data/base_repository.h"
#include "features/users/data/user_assignment_remote_data_source.h"

#include <cmath>
#include <limits>

namespace {

const QString kTag = QStringLiteral("USERS");
const QString kOperation = QStringLiteral("Chargement des régions et structures");

// The `data` list of an answer: its objects, none when `data` is neither a list, absent nor null,
// or when an element is not an object.
std::optional<QList<JsonValue>> dataObjects(const JsonValue& body) {
    if (!body.isObject()) {
        return std::nullopt;
    }
    const JsonValue data = body["data"];
    if (data.isAbsent()) {
        return QList<JsonValue>();
    }
    if (!data.isArray()) {
        return std::nullopt;
    }
    QList<JsonValue> objects;
    for (const JsonValue& item : data) {
        if (!item.isObject()) {
            return std::nullopt;
        }
        objects.append(item);
    }
    return objects;
}

// A number cut to an integer; none for anything else, or a number no integer holds.
std::optional<int> truncatedInt(const JsonValue& value) {
    const std::optional<double> number = value.number();
    if (!number) {
        return std::nullopt;
    }
    const double whole = std::trunc(*number);
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(whole);
}

}  // namespace

UserAssignmentRepositoryImpl::UserAssignmentRepositoryImpl(
    std::shared_ptr<UserAssignmentRemoteDataSource> remote, AppLogger& logger)
    : remote_(std::move(remote)), logger_(logger) {}

std::optional<QList<AssignmentRegion>> UserAssignmentRepositoryImpl::readRegions(
    const JsonValue& body) {
    const std::optional<QList<JsonValue>> objects = dataObjects(body);
    if (!objects) {
        return std::nullopt;
    }
    QList<AssignmentRegion> regions;
    for (const JsonValue& object : *objects) {
        // A region that cannot be told apart from the others cannot be chosen.
        const std::optional<int> id = truncatedInt(object["id"]);
        if (!id) {
            return std::nullopt;
        }
        regions.append({*id, object["libelle"].text()});
    }
    return regions;
}

std::optional<QList<AssignmentStructure>> UserAssignmentRepositoryImpl::readStructures(
    const JsonValue& body) {
    const std::optional<QList<JsonValue>> objects = dataObjects(body);
    if (!objects) {
        return std::nullopt;
    }
    QList<AssignmentStructure> structures;
    for (const JsonValue& object : *objects) {
        const std::optional<int> id = truncatedInt(object["id"]);
        if (!id) {
            return std::nullopt;
        }
        structures.append({*id, object["code"].text().trimmed(), object["libelle"].text().trimmed(),
                           object["ville"].text().trimmed(), truncatedInt(object["region_id"])});
    }
    return structures;
}

Failure UserAssignmentRepositoryImpl::unexpected(const QString& errorText) const {
    logger_.warning(kOperation + QStringLiteral(" : ") + errorText, kTag);
    return ServerFailure(QString(), FailureCode::unknown);
}

QCoro::Task<Result<UserAssignmentOptions>> UserAssignmentRepositoryImpl::loadAssignmentOptions() {
    const std::shared_ptr<UserAssignmentRemoteDataSource> remote = remote_;
    // Both requests leave before either answer is awaited.
    QCoro::Task<ApiResult<ApiResponse>> regionsCall = remote->getRegions();
    QCoro::Task<ApiResult<ApiResponse>> structuresCall = remote->getStructures();
    ApiResult<ApiResponse> regionsAnswer = co_await std::move(regionsCall);
    ApiResult<ApiResponse> structuresAnswer = co_await std::move(structuresCall);
    for (const ApiResult<ApiResponse>* answer : {&regionsAnswer, &structuresAnswer}) {
        if (!*answer) {
            if (BaseRepository::isNetworkError(answer->error())) {
                co_return fail(NetworkFailure{});
            }
            co_return fail(unexpected(answer->error().toString()));
        }
    }
    std::optional<QList<AssignmentRegion>> regions = readRegions(regionsAnswer->body);
    std::optional<QList<AssignmentStructure>> structures = readStructures(structuresAnswer->body);
    if (!regions || !structures) {
        co_return fail(unexpected(QStringLiteral("liste mal formée")));
    }
    UserAssignmentOptions options;
    options.regions = *regions;
    options.structures = *structures;
    co_return options;
}
