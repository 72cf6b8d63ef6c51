/*
 * Carries out the inventory operations by awaiting the remote data source and turning its raw
 * answers into entities or failures. Most reads go through answers_, with a small mapper that
 * returns nullopt for JSON it cannot accept. Create and update share one path, write(), which like
 * the deletion hands network failures to the offline queue; reads are never queued. Each coroutine
 * holds its own pointer to the data source while suspended, but uses clock_ or answers_
 * afterwards, so the repository must stay alive until its tasks finish.
 */
#include "features/equipments/data/equipment_repository_impl.h"

#include "core/data/write_queue.h"
#include "core/json/json_value.h"
#include "core/logging/app_logger.h"
#include "core/time/clock.h"
#include "features/equipments/data/equipment_model.h"
#include "features/equipments/data/equipment_remote_data_source.h"

namespace {

const QString kTag = QStringLiteral("EQUIPMENTS");

// Stored in the queue as the address to call later, so it must match the path the remote data
// source uses. write() also takes the id back out of it.
QString queuedEquipmentPath(int id) {
    return QStringLiteral("/equipements/") + QString::number(id);
}

// Used for suppliers and categories: an answer without its list must not pass for a list that is
// really empty.
AnswerShape strictList() {
    AnswerShape shape;
    shape.missingIsEmpty = false;
    return shape;
}

// A mapper from JSON to an equipment at the time the answer was read (movements without a
// readable date take it).
std::function<std::optional<Equipment>(const JsonValue&)> equipmentMapper(QDateTime now) {
    // `now` is captured by value because the mapper outlives this function and may run on another
    // thread. One mapper serves a whole page, so its rows all share the same time.
    return [now](const JsonValue& json) -> std::optional<Equipment> {
        std::optional<EquipmentModel> model = EquipmentModel::fromJson(json);
        if (!model) {
            return std::nullopt;
        }
        return model->toEntity(now);
    };
}

// Accepts the figures as a whole or not at all. An absent total stays 0 and an absent by_etat
// leaves the map empty, but a value of the wrong type rejects everything: by_etat {"bon": 9} gives
// bon 9, while {"bon": "9"} gives nullopt.
std::optional<EquipmentStats> statsOf(const JsonValue& json) {
    EquipmentStats stats;
    const JsonValue total = json["total"];
    if (!total.isAbsent()) {
        if (!total.isNumber()) {
            return std::nullopt;
        }
        stats.total = static_cast<int>(total.number().value_or(0));
    }
    const JsonValue byEtat = json["by_etat"];
    if (byEtat.isAbsent()) {
        return stats;
    }
    if (!byEtat.isObject()) {
        return std::nullopt;
    }
    for (const auto& [key, value] : byEtat.members()) {
        if (!value.isNumber()) {
            return std::nullopt;
        }
        stats.byEtat.insert(key, static_cast<int>(value.number().value_or(0)));
    }
    return stats;
}

// A supplier without a name is kept with an empty one; a name that is present but not text rejects
// the entry.
std::optional<EquipmentSupplier> supplierOf(const JsonValue& json) {
    const JsonValue nom = json["nom"];
    if (!nom.isAbsent() && !nom.isText()) {
        return std::nullopt;
    }
    return EquipmentSupplier{equipmentLookupInteger(json["id"]), nom.string().value_or(QString())};
}

std::optional<EquipmentCategory> categoryOf(const JsonValue& json) {
    std::optional<EquipmentCategoryModel> model = EquipmentCategoryModel::fromJson(json);
    if (!model) {
        return std::nullopt;
    }
    return model->toEntity();
}

}  // namespace

// The queue is handed to BaseRepository, which supplies offlineWriteFailure; this class keeps no
// pointer of its own to it.
EquipmentRepositoryImpl::EquipmentRepositoryImpl(std::shared_ptr<EquipmentRemoteDataSource> remote,
                                                 std::shared_ptr<WriteQueue> queue,
                                                 std::shared_ptr<const Clock> clock,
                                                 AppLogger& logger)
    : BaseRepository(std::move(queue)),
      remote_(std::move(remote)),
      clock_(std::move(clock)),
      answers_(kTag, logger) {}

QString EquipmentRepositoryImpl::queuedMessage() {
    return QStringLiteral("Opération mise en file d'attente pour synchronisation");
}

QCoro::Task<Result<Paginated<Equipment>>> EquipmentRepositoryImpl::getEquipments(
    EquipmentFilters filters, int page) {
    // The local copy lives in the coroutine frame and keeps the data source alive across the
    // await. The other calls do the same.
    const std::shared_ptr<EquipmentRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->getEquipments(std::move(filters), page);
    // The clock is read after the await, so the time is that of the answer and not of the request.
    const auto map = equipmentMapper(clock_->now());
    Result<Paginated<Equipment>> read = co_await answers_.pageOffThread<Equipment>(
        std::move(answer),
        FailureRules::errorsAsOther(QStringLiteral("Chargement des équipements")), map,
        AnswerShape::strictPage());
    co_return read;
}

QCoro::Task<Result<Equipment>> EquipmentRepositoryImpl::getEquipmentById(int id) {
    const std::shared_ptr<EquipmentRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->getEquipmentById(id);
    if (answer) {
        // A refused answer means the equipment is not there (or no longer).
        const std::optional<ApiEnvelope> envelope = ApiEnvelope::read(answer->body);
        // Tested before answers_.item, which would otherwise turn a refusal into its own kind of
        // failure. An unreadable envelope counts as not found too. Failed calls skip this block
        // and are translated by answers_.item below.
        if (!envelope || !envelope->success) {
            co_return fail(ServerFailure(QString(), FailureCode::notFound));
        }
    }
    const auto map = equipmentMapper(clock_->now());
    co_return answers_.item<Equipment>(
        answer,
        FailureRules::errorsAsOther(QStringLiteral("Chargement de l'équipement ") +
                                    QString::number(id)),
        map);
}

// Shared by create and update. `method` and `endpoint` choose the call and also describe the
// queued row if the network is missing. The parameters are taken by value so that they live as
// long as the coroutine.
QCoro::Task<Result<Equipment>> EquipmentRepositoryImpl::write(QString method, QString endpoint,
                                                              QJsonObject data, QString operation) {
    const std::shared_ptr<EquipmentRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer;
    if (method == QLatin1String("POST")) {
        // `data` is copied and not moved, because the offline queue may need it after the call.
        answer = co_await remote->createEquipment(data);
    } else {
        // Splitting "/equipements/42" on "/" gives "", "equipements" and "42", so section 2 is the
        // id. The endpoint must keep this form: toInt() gives 0 for a part that is not a number.
        answer = co_await remote->updateEquipment(endpoint.section(u'/', 2, 2).toInt(), data);
    }
    // Only a network error leads to the queue; an error of another kind goes on to answers_.item.
    // Even a queued write ends as a failure, since there is no equipment from the server to
    // return.
    if (!answer && isNetworkError(answer.error())) {
        Failure failure = co_await offlineWriteFailure(method, endpoint, data, queuedMessage());
        co_return fail(failure);
    }
    const auto map = equipmentMapper(clock_->now());
    co_return answers_.item<Equipment>(answer, FailureRules::errorsAsOther(operation), map);
}

QCoro::Task<Result<Equipment>> EquipmentRepositoryImpl::createEquipment(QJsonObject data) {
    return write(QStringLiteral("POST"), QStringLiteral("/equipements"), std::move(data),
                 QStringLiteral("Création d'équipement"));
}

QCoro::Task<Result<Equipment>> EquipmentRepositoryImpl::updateEquipment(int id, QJsonObject data) {
    return write(QStringLiteral("PUT"), queuedEquipmentPath(id), std::move(data),
                 QStringLiteral("Mise à jour de l'équipement ") + QString::number(id));
}

QCoro::Task<Result<void>> EquipmentRepositoryImpl::deleteEquipment(int id) {
    const std::shared_ptr<EquipmentRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->deleteEquipment(id);
    const QString operation = QStringLiteral("Suppression de l'équipement ") + QString::number(id);
    if (answer) {
        // An answer that does not say (an empty body) is a deletion done; one whose `success` is
        // not true is a refusal, whatever its status.
        const JsonValue success = answer->body["success"];
        // {"success": true} or no `success` at all is a deletion done. A present value that does
        // not read as true, false included, goes to answers_.done.
        if (success.isMissing() || success.boolean() == std::optional<bool>(true)) {
            co_return ok();
        }
        co_return answers_.done(answer, FailureRules::errorsAsOther(operation));
    }
    // The queued deletion carries an empty object as its body, since the path alone names the
    // equipment.
    if (isNetworkError(answer.error())) {
        Failure failure = co_await offlineWriteFailure(
            QStringLiteral("DELETE"), queuedEquipmentPath(id), QJsonObject(), queuedMessage());
        co_return fail(failure);
    }
    co_return fail(answers_.failureOf(answer.error(), FailureRules::errorsAsOther(operation)));
}

QCoro::Task<Result<EquipmentStats>> EquipmentRepositoryImpl::getStats() {
    const std::shared_ptr<EquipmentRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->getStats();
    co_return answers_.item<EquipmentStats>(
        answer, FailureRules::errorsAsOther(QStringLiteral("Chargement des statistiques")),
        statsOf);
}

QCoro::Task<Result<QList<EquipmentSupplier>>> EquipmentRepositoryImpl::getSuppliers() {
    const std::shared_ptr<EquipmentRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->getSuppliers();
    co_return answers_.list<EquipmentSupplier>(
        answer, FailureRules::errorsAsOther(QStringLiteral("Chargement des fournisseurs")),
        supplierOf, strictList());
}

QCoro::Task<Result<QList<EquipmentCategory>>> EquipmentRepositoryImpl::getCategories() {
    const std::shared_ptr<EquipmentRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->getCategories();
    co_return answers_.list<EquipmentCategory>(
        answer, FailureRules::errorsAsOther(QStringLiteral("Chargement des catégories")),
        categoryOf, strictList());
}

QCoro::Task<Result<EquipmentNextNumber>> EquipmentRepositoryImpl::nextInventoryNumber(
    int serviceId) {
    const std::shared_ptr<EquipmentRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->getNextNumero(serviceId);
    if (!answer) {
        co_return fail(answers_.failureOf(
            answer.error(),
            FailureRules::errorsAsOther(QStringLiteral("Numéro d'inventaire suivant"))));
    }
    // A successful call without a readable number still gives a successful result, with `numero`
    // empty. Callers must test it before use.
    const EquipmentNextNumber next{answer->body["data"]["numero_inventaire"].string()};
    co_return next;
}

QCoro::Task<Result<QByteArray>> EquipmentRepositoryImpl::exportEquipments(ExportKind kind,
                                                                          EquipmentFilters filters,
                                                                          QList<int> ids) {
    const std::shared_ptr<EquipmentRemoteDataSource> remote = remote_;
    // These texts must stay those the data source compares: "pdf" there also selects the Accept
    // type.
    const QString format = kind == ExportKind::pdf ? QStringLiteral("pdf") : QStringLiteral("csv");
    ApiResult<QByteArray> answer =
        co_await remote->exportEquipments(format, std::move(filters), std::move(ids));
    if (!answer) {
        co_return fail(answers_.failureOf(
            answer.error(), FailureRules::errorsAsOther(QStringLiteral("Export des équipements"))));
    }
    QByteArray bytes = std::move(*answer);
    co_return bytes;
}

// Reads the answer in stages: a failed call, then a refusal, then the report. It awaits nothing,
// so it works on an answer already received.
Result<EquipmentImportReport> EquipmentRepositoryImpl::importReportOf(
    const ApiResult<ApiResponse>& answer) const {
    // An error status says the server's message when it gave one.
    const FailureRules rules = FailureRules::named(QStringLiteral("Import des équipements"));
    if (!answer) {
        return fail(answers_.failureOf(answer.error(), rules));
    }
    // A refusal is no import of nothing: `success` false is the server's message.
    if (!answer->body["success"].isAbsent()) {
        // The envelope is checked only when `success` is present, so an answer that leaves it out
        // can still carry a report.
        Result<ApiEnvelope> envelope = answers_.envelope(answer, rules);
        if (!envelope) {
            return fail(envelope.error());
        }
    }
    EquipmentImportReport report;
    const JsonValue data = answer->body["data"];
    // An answer without a data object is a report of 0 created and no refused line, not a failure.
    if (!data.isObject()) {
        return report;
    }
    report.crees = data["crees"].integer().value_or(0);
    const JsonValue erreurs = data["erreurs"];
    if (erreurs.isAbsent()) {
        return report;
    }
    // Present but not a list, the refused lines cannot be shown, so the whole report fails and the
    // count read above is dropped with it.
    if (!erreurs.isArray()) {
        return fail(ServerFailure(QStringLiteral("Réponse d'import illisible")));
    }
    for (const JsonValue& line : erreurs) {
        report.erreurs.append({line["ligne"].text(), line["message"].text()});
    }
    return report;
}

QCoro::Task<Result<EquipmentImportReport>> EquipmentRepositoryImpl::importEquipments(
    QByteArray bytes, QString fileName) {
    const std::shared_ptr<EquipmentRemoteDataSource> remote = remote_;
    const ApiResult<ApiResponse> answer =
        co_await remote->importEquipments(std::move(bytes), std::move(fileName));
    co_return importReportOf(answer);
}

QCoro::Task<Result<QByteArray>> EquipmentRepositoryImpl::downloadTemplate() {
    const std::shared_ptr<EquipmentRemoteDataSource> remote = remote_;
    ApiResult<QByteArray> answer = co_await remote->downloadTemplate();
    if (!answer) {
        // Uses the same `named` rules as the import, where the other calls take errorsAsOther.
        co_return fail(answers_.failureOf(
            answer.error(), FailureRules::named(QStringLiteral("Téléchargement du modèle"))));
    }
    QByteArray bytes = std::move(*answer);
    co_return bytes;
}
