#include "features/users/data/user_repository_impl.h"

#include "core/logging/app_logger.h"
#include "core/network/api_envelope.h"
#include "features/users/data/user_model.h"
#include "features/users/data/user_remote_data_source.h"

#include <QJsonArray>

namespace {

const QString kTag = QStringLiteral("USERS");

bool isSuccess(const ApiResponse& response) {
    const QJsonObject body = response.body.toObject();
    return response.body.isObject() && body.value(QLatin1String("success")).isBool() &&
           body.value(QLatin1String("success")).toBool();
}

std::optional<User> userOf(const QJsonValue& data) {
    if (!data.isObject()) {
        return std::nullopt;
    }
    return UserModel::fromJson(data.toObject()).toEntity();
}

QString valueText(const QJsonValue& value) {
    if (value.isString()) {
        return value.toString();
    }
    if (value.isDouble()) {
        return QString::number(value.toDouble());
    }
    if (value.isBool()) {
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    return {};
}

bool isInt(const QJsonValue& v) {
    return v.isDouble() && v.toDouble() == static_cast<double>(v.toInt());
}

QString userPath(int id) {
    return QStringLiteral("/users/") + QString::number(id);
}

}  // namespace

UserRepositoryImpl::UserRepositoryImpl(std::shared_ptr<UserRemoteDataSource> remote,
                                       std::shared_ptr<SyncService> syncService, AppLogger& logger)
    : BaseRepository(std::move(syncService)), remote_(std::move(remote)), logger_(logger) {}

Failure UserRepositoryImpl::serverFailure(const ApiResponse& response,
                                          const QString& operation) const {
    const QJsonValue message = response.body.toObject().value(QLatin1String("message"));
    if (response.body.isObject() && message.isString() && !message.toString().isEmpty()) {
        return ServerFailure(message.toString());
    }
    logger_.warning(operation + QStringLiteral(" : réponse serveur sans message"), kTag);
    return ServerFailure();
}

Failure UserRepositoryImpl::clientFailure(const ApiError& error, const QString& operation) const {
    if (error.response && error.response->body.isObject()) {
        const QJsonObject body = error.response->body.toObject();
        const QString message = valueText(body.value(QLatin1String("message"))).trimmed();
        if (!message.isEmpty()) {
            return ServerFailure(message);
        }
        const QJsonObject errors = body.value(QLatin1String("errors")).toObject();
        if (!errors.isEmpty()) {
            const QJsonValue first = errors.begin().value();
            const QJsonArray list = first.toArray();
            const QString text =
                (first.isArray() && !list.isEmpty() ? valueText(list.first()) : valueText(first))
                    .trimmed();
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
    const std::optional<ApiEnvelope> envelope = ApiEnvelope::read(answer->body);
    const QJsonValue pagination = answer->body.toObject().value(QLatin1String("pagination"));
    const QJsonObject paging = pagination.toObject();
    if (!envelope || !envelope->data.isArray() || !pagination.isObject() ||
        !isInt(paging.value(QLatin1String("total"))) ||
        !isInt(paging.value(QLatin1String("page"))) ||
        !isInt(paging.value(QLatin1String("per_page")))) {
        co_return fail(unexpected(QStringLiteral("réponse de liste mal formée"), operation));
    }
    PaginatedUsers result;
    for (const QJsonValue& item : envelope->dataList()) {
        if (!item.isObject()) {
            co_return fail(unexpected(QStringLiteral("élément de liste mal formé"), operation));
        }
        result.data.append(UserModel::fromJson(item.toObject()).toEntity());
    }
    result.total = paging.value(QLatin1String("total")).toInt();
    result.page = paging.value(QLatin1String("page")).toInt();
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
    std::optional<User> user = userOf(answer->body.toObject().value(QLatin1String("data")));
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
    std::optional<User> user = userOf(answer->body.toObject().value(QLatin1String("data")));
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
