/*
 * Feeds one answer body to the application's parsers and repositories and notes which of them got
 * something out of it. The body is wrapped in a 200 response and decoded once for the static
 * readers. The same response, then a 422 error carrying the same body, is played through a
 * ScriptedApiClient to the repositories. Many results are dropped on purpose: reaching the end is
 * what is being tested. AppLogger's sink is shared state that is replaced during a pass and put
 * back.
 */
#include "fuzz/answer_readers.h"

#include "core/logging/app_logger.h"
#include "core/network/api_envelope.h"
#include "core/network/http_transport.h"
#include "core/updates/app_update_info.h"
#include "core/updates/app_update_service.h"
#include "features/auth/data/auth_remote_data_source.h"
#include "features/auth/data/user_session_model.h"
#include "features/messagerie/data/appel_remote_data_source.h"
#include "features/messagerie/data/appel_repository_impl.h"
#include "features/messagerie/data/conversation_model.h"
#include "features/messagerie/data/messagerie_remote_data_source.h"
#include "features/messagerie/data/messagerie_repository_impl.h"
#include "features/notifications/data/notification_remote_data_source.h"
#include "features/notifications/data/notification_repository_impl.h"
#include "features/users/data/user_assignment_remote_data_source.h"
#include "features/users/data/user_assignment_repository_impl.h"
#include "features/users/data/user_model.h"
#include "features/users/data/user_remote_data_source.h"
#include "features/users/data/user_repository_impl.h"
#include "fuzz/scripted_api_client.h"

#include <QCoroTask>
#include <QJsonObject>

namespace {

// Keeps the raw bytes beside the decoded JSON, because both forms are read later. Decoding goes
// through the transport's own function, so the fuzzed bytes take that path too.
ApiResponse responseOf(int status, const QByteArray& body) {
    ApiResponse response;
    response.statusCode = status;
    response.rawBody = body;
    response.body = HttpTransport::decodeJson(body);
    return response;
}

// The body travels inside the error, so code that looks into a failed answer meets the same bytes
// as code that reads a good one.
ApiResult<ApiResponse> errorOf(int status, const QByteArray& body) {
    ApiError error;
    error.kind = ApiErrorKind::badResponse;
    error.response = responseOf(status, body);
    error.message = QStringLiteral("Réponse du serveur avec le statut %1").arg(status);
    return tl::make_unexpected(std::move(error));
}

// Blocks on an event loop until the task has ended, so a QCoreApplication must exist first. A task
// that never finished would hang here.
template <typename T>
T run(QCoro::Task<T>&& task) {
    return QCoro::waitFor(std::move(task));
}

// Every repository read through a client that answers `outcome`; true when one gave a value.
bool readThroughRepositories(const ApiResult<ApiResponse>& outcome) {
    const auto client = std::make_shared<ScriptedApiClient>(outcome);
    // `|=` on a bool always evaluates its right side, so each read below runs even after one has
    // succeeded. With `||` the first success would skip the rest.
    bool anyOk = false;

    NotificationRepositoryImpl notifications(
        std::make_shared<NotificationRemoteDataSource>(client));
    anyOk |= run(notifications.getUnreadCount()).has_value();
    anyOk |= run(notifications.registerDeviceToken(QStringLiteral("t"), QStringLiteral("windows")))
                 .has_value();

    MessagerieRepositoryImpl messagerie(std::make_shared<MessagerieRemoteDataSource>(client));
    anyOk |= run(messagerie.getNonLu()).has_value();
    anyOk |= run(messagerie.getConversations(10)).has_value();
    AppelRepositoryImpl appels(std::make_shared<AppelRemoteDataSource>(client));
    anyOk |= run(appels.getActiveCall()).has_value();

    // The logger's lines for unexpected answers are not wanted here.
    const AppLogger::Sink previous = AppLogger::instance().setSink([](QByteArrayView) {});
    auto users = std::make_shared<UserRepositoryImpl>(
        std::make_shared<UserRemoteDataSource>(client), nullptr, AppLogger::instance());
    anyOk |= run(users->getUsers(true, 1, std::nullopt, std::nullopt)).has_value();
    anyOk |= run(users->getUserById(3)).has_value();
    anyOk |= run(users->createUser(QJsonObject{{QStringLiteral("nom"), QStringLiteral("A")}}))
                 .has_value();
    UserAssignmentRepositoryImpl assignments(
        std::make_shared<UserAssignmentRemoteDataSource>(client), AppLogger::instance());
    anyOk |= run(assignments.loadAssignmentOptions()).has_value();
    // setSink returned the sink it replaced, which is what goes back here once the reads that hold
    // the logger are done.
    AppLogger::instance().setSink(previous);

    AppUpdateService updates(client);
    // There are two layers: the call may fail, or succeed with an empty optional. value_or folds
    // the failure into the empty case, so only a real value counts.
    anyOk |= run(updates.fetchLatest()).value_or(std::nullopt).has_value();
    return anyOk;
}

}  // namespace

AnswerReadings AnswerReaders::readEverywhere(const QByteArray& body) {
    AnswerReadings readings;
    const ApiResponse response = responseOf(200, body);
    readings.json = !response.body.isMissing();

    const std::optional<ApiEnvelope> envelope = ApiEnvelope::read(response.body);
    readings.envelope = envelope.has_value();
    // Without an envelope the models still run, on a default JsonValue.
    const JsonValue data = envelope ? envelope->data : JsonValue();

    readings.userPage = UserRepositoryImpl::readUserPage(response).has_value();
    (void)UserModel::fromJson(data).toEntity();
    (void)UserAssignmentRepositoryImpl::readRegions(response);
    (void)UserAssignmentRepositoryImpl::readStructures(response);
    (void)AppUpdateInfo::fromJson(data);
    // Each item goes to both models whatever it describes, so each model also meets items of the
    // wrong shape.
    for (const JsonValue& item : data) {
        (void)ConversationModel::fromJson(item);
        (void)UserModel::fromJson(item).toEntity();
    }

    // The session model is read by two routes: from the extracted fields, when there are any, and
    // below straight from the raw text.
    const AuthCallResult<AuthAnswer> fields =
        AuthRemoteDataSource::extractData(ApiRequest{}, response);
    if (fields) {
        (void)UserSessionModel::fromJson(*fields);
    }
    (void)UserSessionModel::fromJsonText(body);

    // Only the 200 pass counts in the readings; the result of the 422 pass is thrown away.
    readings.anyRepositoryOk = readThroughRepositories(response);
    (void)readThroughRepositories(errorOf(422, body));
    return readings;
}
