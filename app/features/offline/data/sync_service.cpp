#include "features/offline/data/sync_service.h"

#include "core/data/write_author.h"
#include "core/data/write_queue.h"
#include "core/database/local_database.h"
#include "core/database/local_stamp.h"
#include "core/logging/app_logger.h"
#include "core/network/api_client.h"
#include "core/time/clock.h"
#include "features/offline/domain/connectivity.h"

#include <QJsonArray>

#include <QJsonDocument>
#include <algorithm>

namespace {

const QString kTag = QStringLiteral("OFFLINE");

LocalRow queueRow(const QString& endpoint, const QString& method, const QJsonObject& data,
                  const QString& createdAt, const std::optional<QString>& author) {
    return {
        {QStringLiteral("author"), author ? QVariant(*author) : QVariant()},
        {QStringLiteral("endpoint"), endpoint},
        {QStringLiteral("method"), method},
        {QStringLiteral("data"),
         data.isEmpty()
             ? QVariant()
             : QVariant(QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact)))},
        {QStringLiteral("created_at"), createdAt},
    };
}

// The methods a queued row may carry, compared exactly.
std::optional<QByteArray> replayableMethod(const QString& method) {
    for (const char* known : {"POST", "PUT", "PATCH", "DELETE"}) {
        if (method == QLatin1String(known)) {
            return QByteArray(known);
        }
    }
    return std::nullopt;
}

// A 2xx answer whose envelope says the server did not do it.
std::optional<QString> envelopeRefusal(const ApiResponse& response) {
    const std::optional<bool> success = response.body["success"].boolean();
    if (!success || *success) {
        return std::nullopt;
    }
    const QString message = response.body["message"].string().value_or(QString()).trimmed();
    return message.isEmpty() ? QStringLiteral("Opération refusée par le serveur") : message;
}

// What the offline page shows for a failed call: the server's own explanation when it gave one,
// with the status; otherwise the client's description of the error (which carries no request
// data).
QString failureText(const ApiError& error) {
    if (error.response) {
        const QString message =
            error.response->body["message"].string().value_or(QString()).trimmed();
        if (!message.isEmpty()) {
            return QStringLiteral("%1 (%2)").arg(message).arg(error.response->statusCode);
        }
    }
    return error.toString();
}

}  // namespace

struct SyncService::QueuedRow {
    qint64 id = 0;
    QString endpoint;
    QString method;
    QString data;

    static QueuedRow from(const LocalRow& row) {
        return {row.value(QStringLiteral("id")).toLongLong(),
                row.value(QStringLiteral("endpoint")).toString(),
                row.value(QStringLiteral("method")).toString(),
                row.value(QStringLiteral("data")).toString()};
    }

    // The stored body when it is a JSON object; anything else (none, damaged, a list) is sent
    // without a body. DELETE never carries one.
    ApiRequest toRequest(QByteArray verb) const {
        ApiRequest request;
        request.path = endpoint;
        if (verb != "DELETE" && !data.isEmpty()) {
            const QJsonDocument document = QJsonDocument::fromJson(data.toUtf8());
            if (document.isObject()) {
                request.body = QJsonValue(document.object());
            }
        }
        request.method = std::move(verb);
        return request;
    }
};

SyncService::SyncService(std::shared_ptr<ApiClient> apiClient,
                         std::shared_ptr<LocalDatabase> database,
                         std::shared_ptr<Connectivity> connectivity,
                         std::shared_ptr<const Clock> clock,
                         std::shared_ptr<const WriteAuthor> author)
    : apiClient_(std::move(apiClient)),
      database_(std::move(database)),
      connectivity_(std::move(connectivity)),
      clock_(std::move(clock)),
      author_(std::move(author)) {}

bool SyncService::isOnline() const {
    if (reachable_) {
        return *reachable_;
    }
    return connectivity_ && connectivity_->isOnline();
}

void SyncService::report(double fraction, const QString& message) const {
    if (onProgress_) {
        onProgress_(fraction, message);
    }
}

QCoro::Task<bool> SyncService::addToSyncQueue(QString endpoint, QString method, QJsonObject data) {
    if (carriesSecret(data)) {
        AppLogger::instance().warning(
            QStringLiteral("File d'attente : données sensibles refusées (%1 %2)")
                .arg(method, endpoint),
            kTag);
        co_return false;
    }
    auto database = database_;
    LocalRow row = queueRow(endpoint, method, data, LocalStamp::now(*clock_),
                            author_ ? author_->current() : std::nullopt);
    const qint64 id = co_await database->insert(LocalTable::syncQueue, std::move(row));
    co_return id > 0;
}

QCoro::Task<QList<LocalRow>> SyncService::replayableRows() {
    auto database = database_;
    if (!author_) {
        // Built before the co_await: GCC 12 may destroy an awaited call's temporaries twice.
        LocalCondition everyRow;
        co_return co_await database->query(LocalTable::syncQueue, std::move(everyRow),
                                           LocalOrder::idAscending);
    }
    const std::optional<QString> author = author_->current();
    if (!author) {
        co_return QList<LocalRow>();
    }
    co_return co_await database->query(LocalTable::syncQueue, LocalCondition::authorEquals(*author),
                                       LocalOrder::idAscending);
}

QCoro::Task<int> SyncService::getPendingCount() {
    auto self = weak_from_this().lock();  // kept alive across the awaits when shared
    auto database = database_;
    if (!author_) {
        co_return co_await database->count(LocalTable::syncQueue);
    }
    const QList<LocalRow> rows = co_await replayableRows();
    co_return static_cast<int>(rows.size());
}

QCoro::Task<int> SyncService::getWaitingForOthersCount() {
    auto self = weak_from_this().lock();  // kept alive across the awaits when shared
    if (!author_) {
        co_return 0;
    }
    auto database = database_;
    const int all = co_await database->count(LocalTable::syncQueue);
    const QList<LocalRow> mine = co_await replayableRows();
    co_return std::max(0, all - static_cast<int>(mine.size()));
}

QCoro::Task<int> SyncService::getCachedCount() {
    auto database = database_;
    const int equipements = co_await database->count(LocalTable::cacheEquipements);
    const int maintenances = co_await database->count(LocalTable::cacheMaintenances);
    co_return equipements + maintenances;
}

QCoro::Task<void> SyncService::clearCache() {
    auto database = database_;
    co_await database->remove(LocalTable::cacheEquipements);
    co_await database->remove(LocalTable::cacheMaintenances);
}

QCoro::Task<SyncService::Replayed> SyncService::replay(QueuedRow row) {
    const std::optional<QByteArray> verb = replayableMethod(row.method);
    if (!verb) {
        // Never written by this program: kept for a person to look at rather than dropped.
        AppLogger::instance().warning(
            QStringLiteral("Rejeu : méthode inconnue, ligne %1 conservée").arg(row.id), kTag);
        co_return Replayed{QStringLiteral("Méthode non prise en charge : %1").arg(row.method)};
    }
    auto self = weak_from_this().lock();  // kept alive across the awaits when shared
    auto client = apiClient_;
    const ApiResult<ApiResponse> answer = co_await client->send(row.toRequest(*verb));
    auto database = database_;
    if (!answer) {
        const ApiError& error = answer.error();
        if (!error.isSessionEnded()) {
            co_return Replayed{failureText(error)};
        }
        // Done on the server although its answer came after the session's end: never sent again.
        if (error.response && !envelopeRefusal(*error.response)) {
            co_await database->remove(LocalTable::syncQueue, LocalCondition::idEquals(row.id));
        }
        co_return Replayed{std::nullopt, true};
    }
    if (std::optional<QString> refusal = envelopeRefusal(*answer)) {
        co_return Replayed{refusal};
    }
    co_await database->remove(LocalTable::syncQueue, LocalCondition::idEquals(row.id));
    co_return Replayed{};
}

QCoro::Task<void> SyncService::processSyncQueue() {
    auto self = weak_from_this().lock();  // kept alive across the awaits when shared
    if (!isOnline()) {
        co_return;
    }
    // Creation order is the row id (never reused); the local-time stamps can go backwards. Only
    // the signed-in author's rows go: the others wait for their author.
    const std::optional<QString> replayAuthor = author_ ? author_->current() : std::nullopt;
    const QList<LocalRow> rows = co_await replayableRows();
    errors_.clear();
    if (rows.isEmpty()) {
        co_return;
    }
    report(0.0, QStringLiteral("Preparation de la synchronisation..."));
    const int total = static_cast<int>(rows.size());
    int done = 0;
    for (qsizetype index = 0; index < rows.size(); ++index) {
        // A replay outlives sign-outs: each row goes only while its author is still the one
        // signed in, or it would go under the next user's token. The rest wait for their author.
        if (author_ && author_->current() != replayAuthor) {
            AppLogger::instance().info(
                QStringLiteral("Rejeu interrompu : la session a changé, %1 ligne(s) en attente")
                    .arg(rows.size() - index),
                kTag);
            break;
        }
        const QueuedRow row = QueuedRow::from(rows[index]);
        const Replayed replayed = co_await replay(row);
        if (replayed.sessionEnded) {
            AppLogger::instance().info(
                QStringLiteral("Rejeu interrompu : fin de session, %1 ligne(s) en attente")
                    .arg(rows.size() - index),
                kTag);
            break;
        }
        if (replayed.failure) {
            errors_.append(SyncError{row.id, row.endpoint, row.method, *replayed.failure});
            report(static_cast<double>(done) / total,
                   QStringLiteral("Erreur sur %1 - poursuite...").arg(row.endpoint));
            continue;
        }
        ++done;
        report(static_cast<double>(done) / total,
               QStringLiteral("Synchronisation... %1/%2").arg(done).arg(total));
    }
    lastSyncAt_ = clock_->now();
    report(1.0, QStringLiteral("Synchronisation terminee"));
    if (!errors_.isEmpty()) {
        report(1.0,
               QStringLiteral("Synchronisation terminee avec %1 erreur(s)").arg(errors_.size()));
    }
}

QCoro::Task<void> SyncService::retryFailed() {
    auto self = weak_from_this().lock();  // kept alive across the awaits when shared
    const QList<SyncError> previous = std::exchange(errors_, {});
    auto database = database_;
    for (const SyncError& old : previous) {
        if (!old.id) {
            continue;
        }
        const QList<LocalRow> rows =
            co_await database->query(LocalTable::syncQueue, LocalCondition::idEquals(*old.id));
        if (rows.isEmpty()) {
            continue;  // sent or removed meanwhile
        }
        const QVariant author = rows.first().value(QStringLiteral("author"));
        if (author_ &&
            (!author_->current() || author.isNull() || author.toString() != *author_->current())) {
            continue;  // another author's row since the failure: it waits for them
        }
        const Replayed replayed = co_await replay(QueuedRow::from(rows.first()));
        if (replayed.sessionEnded) {
            break;  // the rows left wait for their author's next session
        }
        if (replayed.failure) {
            errors_.append(SyncError{old.id, old.endpoint, old.method, *replayed.failure});
        }
    }
    lastSyncAt_ = clock_->now();
}
