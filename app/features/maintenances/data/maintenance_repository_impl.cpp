/*
 * Runs each maintenance operation against the server first and turns the outcome into a Result.
 * Reads check the answer's shape, convert the jobs through MaintenanceModel, refresh the local
 * cache and then return; if the request itself fails, they try the cache before giving a failure.
 * Creations, updates and deletions are offered to the write queue on a network error only.
 * Receipts use neither cache nor queue. An answer that arrived but was refused does not lead to
 * the cache: it becomes a failure straight away.
 */
#include "features/maintenances/data/maintenance_repository_impl.h"

#include "core/logging/app_logger.h"
#include "features/maintenances/data/maintenance_model.h"
#include "features/maintenances/data/maintenance_remote_data_source.h"

namespace {

const QString kTag = QStringLiteral("MAINTENANCES");

QString listOperation() {
    return QStringLiteral("Chargement des maintenances");
}

QString detailOperation(int id) {
    return QStringLiteral("Chargement de la maintenance ") + QString::number(id);
}

// An answer can arrive without a client error and still be a refusal. A body that cannot be read
// as an envelope counts as one too.
bool succeeded(const ApiResponse& response) {
    const std::optional<ApiEnvelope> envelope = ApiEnvelope::read(response.body);
    return envelope && envelope->success;
}

// Conversion cannot fail: missing fields turn into defaults. Callers therefore check isObject()
// first, otherwise a wrong value would pass as an almost empty job.
Maintenance jobOf(const JsonValue& json) {
    return MaintenanceModel::fromJson(json).toEntity();
}

}  // namespace

// The logger is held by reference, here and for the answer reader, so it must outlive the
// repository and its running tasks. The other collaborators are shared.
MaintenanceRepositoryImpl::MaintenanceRepositoryImpl(
    std::shared_ptr<MaintenanceRemoteDataSource> remote,
    std::shared_ptr<MaintenanceLocalDataSource> local, std::shared_ptr<WriteQueue> queue,
    AppLogger& logger)
    : BaseRepository(std::move(queue)),
      remote_(std::move(remote)),
      local_(std::move(local)),
      logger_(logger),
      answers_(kTag, logger) {}

QString MaintenanceRepositoryImpl::queuedMessage() {
    return OfflineFailure::genericMessage();
}

Failure MaintenanceRepositoryImpl::refusal(const ApiResponse& response,
                                           const QString& operation) const {
    // Only a text or a number counts as a message: 404 is shown as "404", while an object, a list
    // or a boolean is treated as no message.
    const JsonValue message = response.body["message"];
    // A number is shown as printed; a blank is a message like any other.
    const QString text = message.isText() || message.isNumber() ? message.text() : QString();
    if (text.isEmpty()) {
        logger_.warning(operation + QStringLiteral(" : réponse serveur sans message"), kTag);
    }
    return ServerFailure(text);
}

Failure MaintenanceRepositoryImpl::unexpected(const QString& what, const QString& operation) const {
    return answers_.malformed(FailureRules::named(operation), what);
}

// A page is accepted whole or not at all: one malformed element fails it, and the rows gathered so
// far are dropped with it, so nothing of it reaches the cache.
Result<MaintenanceRepositoryImpl::ServerPage> MaintenanceRepositoryImpl::readPage(
    const ApiResponse& response) const {
    // Checked before the shape, so that a refusal, which may carry no list, reports the server's
    // message instead of a malformed answer.
    if (!succeeded(response)) {
        return fail(refusal(response, listOperation()));
    }
    const JsonValue data = response.body["data"];
    const JsonValue pagination = response.body["pagination"];
    if (!data.isArray()) {
        return fail(unexpected(QStringLiteral("liste attendue"), listOperation()));
    }
    // Stricter than the job fields: a total sent as the text "12" is rejected. per_page must be
    // there although its value is not kept.
    if (!pagination["total"].isInteger() || !pagination["page"].isInteger() ||
        !pagination["per_page"].isInteger()) {
        return fail(unexpected(QStringLiteral("pagination absente"), listOperation()));
    }
    ServerPage out;
    out.page.total = pagination["total"].integer().value_or(0);
    out.page.page = pagination["page"].integer().value_or(1);
    out.page.data.reserve(data.size());
    out.entries.reserve(data.size());
    for (const JsonValue& job : data) {
        if (!job.isObject()) {
            return fail(unexpected(QStringLiteral("élément de liste mal formé"), listOperation()));
        }
        // Both lists are filled in the same pass, so the row at an index belongs to the job at
        // that index. The row is made from the raw JSON, not from the converted job.
        out.page.data.append(jobOf(job));
        out.entries.append(MaintenanceLocalDataSource::entryOf(job));
    }
    return out;
}

// Returns nothing, so a failed cache write cannot turn a good answer into a failure. Both
// parameters are taken by value because the coroutine still needs them after it suspends; a
// reference to a caller's temporary could dangle by then.
QCoro::Task<void> MaintenanceRepositoryImpl::cacheOrLog(
    QList<MaintenanceLocalDataSource::Entry> entries, QString operation) {
    const std::shared_ptr<MaintenanceLocalDataSource> local = local_;
    AppLogger& logger = logger_;
    const bool cached = co_await local->cacheMaintenances(std::move(entries));
    if (!cached) {
        // The server's answer stands; only the offline copy is missing.
        logger.warning(operation + QStringLiteral(" : écriture du cache local impossible"), kTag);
    }
}

// perPage is ignored: the data source always asks for its fixed page size.
QCoro::Task<Result<PaginatedMaintenances>> MaintenanceRepositoryImpl::getMaintenances(
    int page, int /*perPage*/, std::optional<QString> statut, std::optional<QString> priorite,
    std::optional<QString> search) {
    // These copies keep the two sources alive across the awaits. The repository itself must also
    // live until the end, since readPage and cacheOrLog are called on it after the answer.
    const std::shared_ptr<MaintenanceRemoteDataSource> remote = remote_;
    const std::shared_ptr<MaintenanceLocalDataSource> local = local_;
    ApiResult<ApiResponse> answer =
        co_await remote->getMaintenances(page, statut, priorite, search);
    if (answer) {
        Result<ServerPage> read = readPage(*answer);
        if (!read) {
            co_return fail(read.error());
        }
        // Awaited before returning, so by the time the caller has the page, the attempt to cache
        // it is over.
        co_await cacheOrLog(std::move(read->entries), listOperation());
        PaginatedMaintenances result = std::move(read->page);
        co_return result;
    }
    // Any client error leads to the cache, an error status as well as a lost connection. The kind
    // of error matters only once the cache has nothing to offer.
    const ApiError error = answer.error();
    // Built before the co_await: GCC 12 destroys a braced temporary of an awaited call twice.
    MaintenanceLocalDataSource::Filters cacheFilters{statut, priorite, search};
    QList<Maintenance> cached = co_await local->getCachedMaintenances(std::move(cacheFilters));
    // An empty cache result is not passed off as an empty list: the caller gets the failure
    // instead.
    if (!cached.isEmpty()) {
        PaginatedMaintenances fromCache;
        // Cached jobs come as one single page, whatever page was asked for: a request for page 3
        // that finds 20 cached jobs returns page 1 with a total of 20. The size must be read
        // before the list is moved away below.
        fromCache.total = static_cast<int>(cached.size());
        fromCache.page = 1;
        fromCache.fromCache = true;
        fromCache.data = std::move(cached);
        co_return fromCache;
    }
    if (isNetworkError(error)) {
        co_return fail(NetworkFailure());
    }
    co_return fail(unexpected(error.toString(), listOperation()));
}

QCoro::Task<Result<MaintenanceRead>> MaintenanceRepositoryImpl::getMaintenanceById(int id) {
    const std::shared_ptr<MaintenanceRemoteDataSource> remote = remote_;
    const std::shared_ptr<MaintenanceLocalDataSource> local = local_;
    ApiResult<ApiResponse> answer = co_await remote->getMaintenanceById(id);
    if (answer) {
        if (!succeeded(*answer)) {
            // A refused detail request is always reported as not found; the server's own message
            // is not passed on.
            co_return fail(ServerFailure(QString(), FailureCode::notFound));
        }
        const JsonValue data = answer->body["data"];
        if (!data.isObject()) {
            co_return fail(unexpected(QStringLiteral("objet attendu"), detailOperation(id)));
        }
        MaintenanceRead read;
        read.maintenance = jobOf(data);
        QList<MaintenanceLocalDataSource::Entry> entries;
        entries.append(MaintenanceLocalDataSource::entryOf(data));
        co_await cacheOrLog(std::move(entries), detailOperation(id));
        co_return read;
    }
    const ApiError error = answer.error();
    std::optional<Maintenance> cached = co_await local->getCachedMaintenance(id);
    // As with the list, a cached job hides the error, and fromCache is the caller's only sign that
    // the server did not supply it.
    if (cached) {
        MaintenanceRead read;
        read.maintenance = std::move(*cached);
        read.fromCache = true;
        co_return read;
    }
    if (isNetworkError(error)) {
        co_return fail(NetworkFailure());
    }
    co_return fail(unexpected(error.toString(), detailOperation(id)));
}

// Shared path of creation and update. Only "POST" creates; any other method is handled as an
// update. The id is unused when creating, which is why createMaintenance passes 0.
QCoro::Task<Result<Maintenance>> MaintenanceRepositoryImpl::write(QString method, int id,
                                                                  QJsonObject data) {
    const std::shared_ptr<MaintenanceRemoteDataSource> remote = remote_;
    const bool creating = method == QLatin1String("POST");
    const QString operation =
        creating ? QStringLiteral("Création de maintenance")
                 : QStringLiteral("Mise à jour de la maintenance ") + QString::number(id);
    // Used only if the write has to be queued. It must match the address the data source calls, or
    // the replay would go elsewhere.
    const QString endpoint =
        creating ? QStringLiteral("/maintenances") : MaintenanceRemoteDataSource::path(id);
    ApiResult<ApiResponse> answer;
    if (creating) {
        // data is copied, not moved, in both branches: after a network error the same object is
        // still needed for the queue, where it is finally moved.
        answer = co_await remote->createMaintenance(data);
    } else {
        answer = co_await remote->updateMaintenance(id, data);
    }
    if (!answer) {
        const ApiError error = answer.error();
        if (isNetworkError(error)) {
            // "Queued" only when a row was written; otherwise the write is lost and says so.
            Failure failure =
                co_await offlineWriteFailure(method, endpoint, std::move(data), queuedMessage());
            // A queued write still comes back as a failure, never as a saved job, because the
            // server has not confirmed anything yet.
            co_return fail(failure);
        }
        // An error status stays an unexpected outcome, but its field messages go with it so that
        // the form shows them under their fields.
        co_return fail(answers_.failureOf(error, FailureRules::errorsAsOther(operation)));
    }
    const JsonValue job = answer->body["data"];
    // A success without a job object is handled like a refusal, because there is no saved job to
    // return.
    if (!succeeded(*answer) || !job.isObject()) {
        co_return fail(refusal(*answer, operation));
    }
    Maintenance saved = jobOf(job);
    // Only an updated job refreshes its cached row here. A created one enters the cache when a
    // later list or detail read brings it back.
    if (!creating) {
        QList<MaintenanceLocalDataSource::Entry> entries;
        entries.append(MaintenanceLocalDataSource::entryOf(job));
        co_await cacheOrLog(std::move(entries), operation);
    }
    co_return saved;
}

QCoro::Task<Result<Maintenance>> MaintenanceRepositoryImpl::createMaintenance(QJsonObject data) {
    // Not a coroutine itself: it passes on the task of write, which takes its arguments by value
    // and so does not depend on anything local to this function.
    return write(QStringLiteral("POST"), 0, std::move(data));
}

QCoro::Task<Result<Maintenance>> MaintenanceRepositoryImpl::updateMaintenance(int id,
                                                                              QJsonObject data) {
    return write(QStringLiteral("PUT"), id, std::move(data));
}

QCoro::Task<Result<void>> MaintenanceRepositoryImpl::deleteMaintenance(int id) {
    const std::shared_ptr<MaintenanceRemoteDataSource> remote = remote_;
    const std::shared_ptr<MaintenanceLocalDataSource> local = local_;
    ApiResult<ApiResponse> answer = co_await remote->deleteMaintenance(id);
    if (answer) {
        // Done only after the server has answered, so that the deleted job does not turn up again
        // in later reads from the cache.
        co_await local->deleteCachedMaintenance(id);
        co_return ok();
    }
    const ApiError error = answer.error();
    if (isNetworkError(error)) {
        // The cached row stays until the queued deletion is replayed.
        QJsonObject noBody;  // before the co_await: see the cache filters above
        Failure failure = co_await offlineWriteFailure(QStringLiteral("DELETE"),
                                                       MaintenanceRemoteDataSource::path(id),
                                                       noBody, queuedMessage());
        co_return fail(failure);
    }
    co_return fail(unexpected(
        error.toString(), QStringLiteral("Suppression de la maintenance ") + QString::number(id)));
}

QCoro::Task<Result<QString>> MaintenanceRepositoryImpl::generateReceipt(int id) {
    const std::shared_ptr<MaintenanceRemoteDataSource> remote = remote_;
    const QString operation = QStringLiteral("Génération du reçu");
    ApiResult<ApiResponse> answer = co_await remote->generateReceipt(id);
    if (!answer) {
        const ApiError error = answer.error();
        // Generating is not queued for later: without a connection the caller gets a plain network
        // failure and has to ask again.
        if (isNetworkError(error)) {
            co_return fail(NetworkFailure());
        }
        co_return fail(unexpected(error.toString(), operation));
    }
    if (!succeeded(*answer)) {
        co_return fail(refusal(*answer, operation));
    }
    const std::optional<QString> url = answer->body["data"]["file_url"].string();
    // Without the address the caller could not open the receipt, so its absence is a failure even
    // though the server reported success.
    if (!url) {
        co_return fail(unexpected(QStringLiteral("adresse du reçu absente"), operation));
    }
    QString address = *url;
    co_return address;
}

QCoro::Task<Result<QByteArray>> MaintenanceRepositoryImpl::downloadReceipt(int id) {
    const std::shared_ptr<MaintenanceRemoteDataSource> remote = remote_;
    ApiResult<QByteArray> answer = co_await remote->downloadReceipt(id);
    // The bytes come without an envelope, so there is no success flag to check: a client error is
    // the only failure recognised here.
    if (!answer) {
        const ApiError error = answer.error();
        if (isNetworkError(error)) {
            co_return fail(NetworkFailure());
        }
        co_return fail(unexpected(error.toString(), QStringLiteral("Téléchargement du reçu")));
    }
    QByteArray bytes = std::move(*answer);
    co_return bytes;
}
