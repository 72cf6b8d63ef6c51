/*
 * Gives the domain its users: calls the remote data source, then turns each answer into entities
 * or a Failure. Creation and update share write(), which picks the request from the method. When a
 * write meets a network error, its method, path and JSON body go to offlineWriteFailure(), and the
 * caller still receives a failure, not a user. Reads and the export have no such path; their
 * errors are only translated. The coroutines keep their own reference to the data source while
 * they wait.
 */
#include "features/users/data/user_repository_impl.h"

#include "core/data/write_queue.h"
#include "core/logging/app_logger.h"
#include "features/users/data/user_model.h"
#include "features/users/data/user_remote_data_source.h"

namespace {

User userOf(const JsonValue& json) {
    // fromJson returns a temporary, so the moving overload of toEntity() is chosen and the texts
    // are not copied.
    return UserModel::fromJson(json).toEntity();
}

// write() reads the id back out of this path, so its shape cannot change here alone.
QString queuedUserPath(int id) {
    return QStringLiteral("/users/") + QString::number(id);
}

}  // namespace

UserRepositoryImpl::UserRepositoryImpl(std::shared_ptr<UserRemoteDataSource> remote,
                                       std::shared_ptr<WriteQueue> queue, AppLogger& logger)
    : BaseRepository(std::move(queue)),
      remote_(std::move(remote)),
      logger_(logger),
      answers_(QStringLiteral("USERS"), logger) {}

Result<PaginatedUsers> UserRepositoryImpl::readUserPage(const ApiResult<ApiResponse>& answer) {
    // A static method has no answers_, so it makes its own reader with the same tag on the global
    // logger.
    const AnswerReader answers(QStringLiteral("USERS"), AppLogger::instance());
    return answers.page<User>(
        answer, FailureRules::errorsAsOther(QStringLiteral("Chargement des utilisateurs")), userOf,
        AnswerShape::strictPage());
}

QCoro::Task<Failure> UserRepositoryImpl::networkFailureForMutation(QString method, QString endpoint,
                                                                   UserPayload data,
                                                                   QString operation) {
    // Only a JSON body can be kept for a later replay. A multipart form is logged as not queued
    // and comes back as a plain NetworkFailure.
    const auto* json = std::get_if<QJsonObject>(&data);
    if (json == nullptr) {
        logger_.warning(
            operation +
                QStringLiteral(
                    " : payload multipart non rejouable — opération NON mise en file hors ligne"),
            QStringLiteral("USERS"));
        co_return NetworkFailure{};
    }
    // Copied because `json` points to a const object inside the variant; the copy can then be
    // moved on.
    QJsonObject body = *json;
    Failure failure =
        co_await offlineWriteFailure(std::move(method), std::move(endpoint), std::move(body));
    co_return failure;
}

QCoro::Task<Result<PaginatedUsers>> UserRepositoryImpl::getUsers(std::optional<bool> actif,
                                                                 int page,
                                                                 std::optional<QString> roleCode,
                                                                 std::optional<QString> search) {
    const std::shared_ptr<UserRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer =
        co_await remote->getUsers(actif, page, std::move(roleCode), std::move(search));
    co_return readUserPage(answer);
}

QCoro::Task<Result<User>> UserRepositoryImpl::getUserById(int id) {
    const std::shared_ptr<UserRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->getUser(id);
    const FailureRules rules = FailureRules::errorsAsOther(
        QStringLiteral("Chargement de l'utilisateur ") + QString::number(id));
    // Only an answer that arrived is checked here; a client error skips the block and is
    // translated by item() under `rules`.
    if (answer) {
        // A refused answer means the account is not there (or no longer).
        const std::optional<ApiEnvelope> envelope = ApiEnvelope::read(answer->body);
        // A body with no readable envelope is treated like a refusal, so both give notFound with
        // an empty message.
        if (!envelope || !envelope->success) {
            co_return fail(ServerFailure(QString(), FailureCode::notFound));
        }
    }
    co_return answers_.item<User>(answer, rules, userOf);
}

QCoro::Task<Result<User>> UserRepositoryImpl::write(QString method, QString endpoint,
                                                    UserPayload data, QString operation) {
    const std::shared_ptr<UserRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer;
    if (method == QLatin1String("POST")) {
        // The payload is copied, not moved, in both branches: networkFailureForMutation() needs it
        // intact if the network fails.
        answer = co_await remote->createUser(data);
    } else {
        // Cuts the id out of the endpoint. "/users/42" splits at the slashes into an empty part,
        // "users" and "42", and section 2 is "42". A part that is not a number would give 0.
        answer = co_await remote->updateUser(endpoint.section(u'/', 2, 2).toInt(), data);
    }
    // Only network errors take the offline path. An error of another kind, or an answer that
    // cannot be read, goes to item() and fails under the operation's name.
    if (!answer && isNetworkError(answer.error())) {
        Failure failure = co_await networkFailureForMutation(method, endpoint, data, operation);
        co_return fail(failure);
    }
    co_return answers_.item<User>(answer, FailureRules::named(operation), userOf);
}

QCoro::Task<Result<User>> UserRepositoryImpl::createUser(UserPayload data) {
    // "POST" selects the creation call in write(); any other method is sent as an update. The
    // endpoint serves the offline path here, since the data source has its own.
    return write(QStringLiteral("POST"), QStringLiteral("/users"), std::move(data),
                 QStringLiteral("Création d'utilisateur"));
}

QCoro::Task<Result<User>> UserRepositoryImpl::updateUser(int id, UserPayload data) {
    return write(QStringLiteral("PUT"), queuedUserPath(id), std::move(data),
                 QStringLiteral("Mise à jour de l'utilisateur ") + QString::number(id));
}

QCoro::Task<Result<void>> UserRepositoryImpl::deleteUser(int id) {
    const std::shared_ptr<UserRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->deleteUser(id);
    if (answer) {
        co_return ok();  // whatever the body: the account is gone
    }
    if (isNetworkError(answer.error())) {
        // A deletion has no content, so an empty object fills the body that offlineWriteFailure()
        // expects.
        Failure failure = co_await offlineWriteFailure(QStringLiteral("DELETE"), queuedUserPath(id),
                                                       QJsonObject());
        co_return fail(failure);
    }
    // Reached for errors other than network ones; these are translated under the operation's name
    // and nothing is handed to the offline path.
    co_return fail(answers_.failureOf(
        answer.error(), FailureRules::named(QStringLiteral("Désactivation de l'utilisateur ") +
                                            QString::number(id))));
}

QCoro::Task<Result<QByteArray>> UserRepositoryImpl::exportUsers(QString format) {
    const std::shared_ptr<UserRemoteDataSource> remote = remote_;
    ApiResult<QByteArray> answer = co_await remote->exportUsers(format);
    if (!answer) {
        co_return fail(answers_.failureOf(
            answer.error(), FailureRules::named(QStringLiteral("Export des utilisateurs"))));
    }
    // Moved into a local of the result's value type, which co_return then wraps as a success
    // without copying the file's bytes.
    QByteArray bytes = std::move(*answer);
    co_return bytes;
}
