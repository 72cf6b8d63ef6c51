#include "features/users/data/user_repository_impl.h"

#include "core/logging/app_logger.h"
#include "features/users/data/user_model.h"
#include "features/users/data/user_remote_data_source.h"

namespace {

const QString kTag = QStringLiteral("USERS");

bool isSuccess(const ApiResponse& response) {
    return response.body["success"].boolean().value_or(false);
}

std::optional<User> userOf(const JsonValue& data) {
    if (!data.isObject()) {
        return std::nullopt;
    }
    return UserModel::fromJson(data).toEntity();
}

// Text, a number or a flag as the server would print it; nothing for anything else.
QString valueText(const JsonValue& value) {
    if (value.isText() || value.isNumber() || value.isBool()) {
        return value.text();
    }
    return {};
}

QString userPath(int id) {
    return QStringLiteral("/users/") + QString::number(id);
}

}  // namespace

std::optional<PaginatedUsers> UserRepositoryImpl::readUserPage(const JsonValue& body) {
    const JsonValue data = body["data"];
    const JsonValue pagination = body["pagination"];
    const auto wholeNumber = [&pagination](std::string_view key) -> std::optional<int> {
        const JsonValue value = pagination[key];
        return value.isNumber() ? value.integer() : std::nullopt;
    };
    const std::optional<int> total = wholeNumber("total");
    const std::optional<int> page = wholeNumber("page");
    if (!data.isArray() || !total || !page || !wholeNumber("per_page")) {
        return std::nullopt;
    }
    PaginatedUsers result;
    result.data.reserve(data.size());
    for (const JsonValue& item : data) {
        if (!item.isObject()) {
            return std::nullopt;
        }
        result.data.append(UserModel::fromJson(item).toEntity());  // moved in: no text copied
    }
    result.total = *total;
    result.page = *page;
    return result;
}

UserRepositoryImpl::UserRepositoryImpl(std::shared_ptr<UserRemoteDataSource> remote,
                                       std::shared_ptr<SyncService> syncService, AppLogger& logger)
    : BaseRepository(std::move(syncService)), remote_(std::move(remote)), logger_(logger) {}

Failure UserRepositoryImpl::serverFailure(const ApiResponse& response,
                                          const QString& operation) const {
    const QString message = response.body["message"].string().value_or(QString());
    if (!message.isEmpty()) {
        return ServerFailure(message);
    }
    logger_.warning(operation + QStringLiteral(" : réponse serveur sans message"), kTag);
    return ServerFailure();
}

Failure UserRepositoryImpl::clientFailure(const ApiError& error, const QString& operation) const {
    if (error.response && error.response->body.isObject()) {
        const JsonValue body = error.response->body;
        const QString message = valueText(body["message"]).trimmed();
        if (!message.isEmpty()) {
            return ServerFailure(message);
        }
        const JsonValue::Members errors = body["errors"].members();
        if (errors.begin() != errors.end()) {
            const JsonValue first = (*errors.begin()).value;
            const QString text =
                (first.size() > 0 ? valueText(first.at(0)) : valueText(first)).trimmed();
            if (!text.isEmpty()) {
                return ServerFailure(text);
            }
        }
    }
    return unexpected(error.toString(), operation);
}

Failure UserRepositoryImpl::unexpected(const QString& errorText, const QString& operation) const {
    logger_.error(operation + QStringLiteral(" : ") + errorText, kTag);
    return ServerFailure(QString(), FailureCode::unknown);
}

QCoro::Task<Failure> UserRepositoryImpl::networkFailureForMutation(QString method, QString endpoint,
                                                                   UserPayload data,
                                                                   QString operation) {
    const auto* json = std::get_if<QJsonObject>(&data);
    if (json == nullptr) {
        logger_.warning(
            operation +
                QStringLiteral(
                    " : payload multipart non rejouable — opération NON mise en file hors ligne"),
            kTag);
        co_return NetworkFailure{};
    }
    QJsonObject body = *json;
    Failure failure =
        co_await offlineWriteFailure(std::move(method), std::move(endpoint), std::move(body));
    co_return failure;
}

QCoro::Task<Result<PaginatedUsers>> UserRepositoryImpl::getUsers(std::optional<bool> actif,
                                                                 int page,
                                                                 std::optional<QString> roleCode,
                                                                 std::optional<QString> search) {
    const QString operation = QStringLiteral("Chargement des utilisateurs");
    const std::shared_ptr<UserRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer =
        co_await remote->getUsers(actif, page, std::move(roleCode), std::move(search));
    if (!answer) {
        if (isNetworkError(answer.error())) {
            co_return fail(NetworkFailure{});
        }
        co_return fail(unexpected(answer.error().toString(), operation));
    }
    if (!isSuccess(*answer)) {
        co_return fail(serverFailure(*answer, operation));
    }
    std::optional<PaginatedUsers> users = UserRepositoryImpl::readUserPage(answer->body);
    if (!users) {
        co_return fail(unexpected(QStringLiteral("réponse de liste mal formée"), operation));
    }
    PaginatedUsers result = std::move(*users);
    co_return result;
}

QCoro::Task<Result<User>> UserRepositoryImpl::getUserById(int id) {
    const QString operation = QStringLiteral("Chargement de l'utilisateur ") + QString::number(id);
    const std::shared_ptr<UserRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->getUser(id);
    if (!answer) {
        if (isNetworkError(answer.error())) {
            co_return fail(NetworkFailure{});
        }
        co_return fail(unexpected(answer.error().toString(), operation));
    }
    if (!isSuccess(*answer)) {
        co_return fail(ServerFailure(QString(), FailureCode::notFound));
    }
    std::optional<User> user = userOf(answer->body["data"]);
    if (!user) {
        co_return fail(unexpected(QStringLiteral("utilisateur mal formé"), operation));
    }
    User value = *user;
    co_return value;
}

QCoro::Task<Result<User>> UserRepositoryImpl::write(QString method, QString endpoint,
                                                    UserPayload data, QString operation) {
    const std::shared_ptr<UserRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer;
    if (method == QLatin1String("POST")) {
        answer = co_await remote->createUser(data);
    } else {
        answer = co_await remote->updateUser(endpoint.section(u'/', 2, 2).toInt(), data);
    }
    if (!answer) {
        if (isNetworkError(answer.error())) {
            Failure failure = co_await networkFailureForMutation(method, endpoint, data, operation);
            co_return fail(failure);
        }
        co_return fail(clientFailure(answer.error(), operation));
    }
    if (!isSuccess(*answer)) {
        co_return fail(serverFailure(*answer, operation));
    }
    std::optional<User> user = userOf(answer->body["data"]);
    if (!user) {
        co_return fail(unexpected(QStringLiteral("utilisateur mal formé"), operation));
    }
    User value = *user;
    co_return value;
}

QCoro::Task<Result<User>> UserRepositoryImpl::createUser(UserPayload data) {
    return write(QStringLiteral("POST"), QStringLiteral("/users"), std::move(data),
                 QStringLiteral("Création d'utilisateur"));
}

QCoro::Task<Result<User>> UserRepositoryImpl::updateUser(int id, UserPayload data) {
    return write(QStringLiteral("PUT"), userPath(id), std::move(data),
                 QStringLiteral("Mise à jour de l'utilisateur ") + QString::number(id));
}

QCoro::Task<Result<void>> UserRepositoryImpl::deleteUser(int id) {
    const QString operation =
        QStringLiteral("Désactivation de l'utilisateur ") + QString::number(id);
    const std::shared_ptr<UserRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->deleteUser(id);
    if (!answer) {
        if (isNetworkError(answer.error())) {
            Failure failure =
                co_await offlineWriteFailure(QStringLiteral("DELETE"), userPath(id), QJsonObject());
            co_return fail(failure);
        }
        co_return fail(clientFailure(answer.error(), operation));
    }
    co_return ok();
}
