/*
 * Runs every service operation in the same steps: await the remote call, pass the answer to the
 * shared reader with failure rules holding the operation's own text, then turn the data into a
 * domain type through the models. Failures travel back inside the Result. Create and update share
 * one ending, and so do the two downloads. The coroutines use the reader after their await, so the
 * repository must stay alive until its running tasks have finished.
 */
#include "features/services/data/service_repository_impl.h"

#include "core/json/json_value.h"
#include "features/services/data/service_import_report_model.h"
#include "features/services/data/service_model.h"
#include "features/services/data/service_remote_data_source.h"
#include "features/services/data/service_stats_model.h"

namespace {

const QString kTag = QStringLiteral("SERVICES");

// A write, the figures, the import and the downloads: the operation's text for a refusal, the
// server's texts for an error answer, else the text and the client's description.
FailureRules operationRules(QString text) {
    // The text is used here first and moved only in the next statement; swapping the two would
    // build the rules from a moved-from string.
    FailureRules rules = FailureRules::named(text);
    rules.text = std::move(text);
    rules.refused = FailureRules::Refused::text;
    rules.errorAnswer = FailureRules::ErrorAnswer::messageThenField;
    rules.other = FailureRules::Other::textAndError;
    return rules;
}

// Kept apart from operationRules because the listing follows a different policy for error answers
// than the other operations.
FailureRules listRules() {
    return FailureRules::fixedText(QStringLiteral("Chargement des services"),
                                   QStringLiteral("Erreur lors du chargement des services"));
}

AnswerShape listShape() {
    AnswerShape shape;
    shape.missingIsEmpty = false;
    shape.paginationAsText = false;
    return shape;
}

// Given to the reader as the converter for each listed element, and used directly for a single
// stored service. The entity is a reference into the local model, so returning by value copies it
// before the model is destroyed.
std::optional<Service> serviceOf(const JsonValue& json) {
    std::optional<ServiceModel> model = ServiceModel::fromJson(json);
    if (!model) {
        return std::nullopt;
    }
    return model->toEntity();
}

// For data that arrived but does not have the expected form: "service mal formé" becomes "Erreur:
// service mal formé".
Failure unreadable(const QString& what) {
    return ServerFailure(QStringLiteral("Erreur: ") + what);
}

}  // namespace

ServiceRepositoryImpl::ServiceRepositoryImpl(std::shared_ptr<ServiceRemoteDataSource> remote,
                                             AppLogger& logger)
    : remote_(std::move(remote)), answers_(kTag, logger) {}

QCoro::Task<Result<Paginated<Service>>> ServiceRepositoryImpl::getServices(
    int page, int perPage, std::optional<QString> search, std::optional<bool> actif) {
    // The local copy keeps the data source alive while this coroutine is suspended. It does not do
    // the same for the reader, which is still a member of this object.
    const std::shared_ptr<ServiceRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer =
        co_await remote->getServices(page, perPage, std::move(search), actif);
    Result<Paginated<Service>> read =
        answers_.page<Service>(answer, listRules(), serviceOf, listShape());
    // Leaving here on failure is what allows the code below to look into the answer's body, which
    // a failed call does not have.
    if (!read) {
        co_return fail(read.error());
    }
    // Without pagination numbers, the page and its size are those asked for.
    const JsonValue pagination = answer->body["pagination"];
    // Page and size are checked separately. If page 3 of 20 was asked for and the answer gives
    // only a page number, that number is kept and the size becomes 20.
    if (!pagination["page"].isNumber()) {
        read->page = page;
    }
    if (!pagination["per_page"].isNumber()) {
        read->perPage = perPage;
    }
    Paginated<Service> out = std::move(*read);
    co_return out;
}

QCoro::Task<Result<ServiceStats>> ServiceRepositoryImpl::getStats() {
    const std::shared_ptr<ServiceRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->getStats();
    const FailureRules rules =
        operationRules(QStringLiteral("Erreur lors du chargement des statistiques"));
    Result<ApiEnvelope> envelope = answers_.envelope(answer, rules);
    if (!envelope) {
        co_return fail(envelope.error());
    }
    // Checked before the model because fromJson does not test for an object itself and reads
    // missing counts as 0. This case gets the operation's own text, while an object with a count
    // of the wrong kind gets the "mal formées" message below.
    if (!envelope->data.isObject()) {
        co_return fail(ServerFailure(rules.text));
    }
    std::optional<ServiceStats> stats = ServiceStatsModel::fromJson(envelope->data);
    if (!stats) {
        co_return fail(unreadable(QStringLiteral("statistiques mal formées")));
    }
    ServiceStats out = *stats;
    co_return out;
}

// Common ending of create and update: checks the envelope under the operation's rules, then reads
// its data as a service. The second failure can follow a write the server accepted, so it does not
// prove that nothing was stored; repeating a creation after it could make a duplicate.
Result<Service> ServiceRepositoryImpl::storedService(const ApiResult<ApiResponse>& answer,
                                                     const FailureRules& rules) const {
    Result<ApiEnvelope> envelope = answers_.envelope(answer, rules);
    if (!envelope) {
        return fail(envelope.error());
    }
    std::optional<Service> service = serviceOf(envelope->data);
    if (!service) {
        return fail(unreadable(QStringLiteral("service mal formé")));
    }
    return *service;
}

// The service is taken by value so that it lives in the coroutine's frame, not in a caller's
// object that could be gone after the await.
QCoro::Task<Result<Service>> ServiceRepositoryImpl::createService(Service service) {
    const std::shared_ptr<ServiceRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer =
        co_await remote->createService(ServiceModel::fromEntity(service).toJson());
    co_return storedService(answer, operationRules(QStringLiteral("Erreur lors de la création")));
}

// Expects a service that has its id, which names the target in the path and is also sent in the
// body. The result is the service read from the answer, not the one passed in.
QCoro::Task<Result<Service>> ServiceRepositoryImpl::updateService(Service service) {
    const std::shared_ptr<ServiceRemoteDataSource> remote = remote_;
    const int id = service.id.value_or(0);
    ApiResult<ApiResponse> answer =
        co_await remote->updateService(id, ServiceModel::fromEntity(service).toJson());
    co_return storedService(answer,
                            operationRules(QStringLiteral("Erreur lors de la modification")));
}

QCoro::Task<Result<void>> ServiceRepositoryImpl::deleteService(int id) {
    const std::shared_ptr<ServiceRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->deleteService(id);
    // Only success or failure is reported; a deletion has no data to convert, so no model is
    // involved.
    co_return answers_.done(answer,
                            operationRules(QStringLiteral("Erreur lors de la suppression")));
}

// Success means that a report was read, not that every line was imported: rejected lines come back
// in the report's error list, and callers must look there too.
QCoro::Task<Result<ServiceImportReport>> ServiceRepositoryImpl::importServices(QByteArray bytes,
                                                                               QString fileName) {
    const std::shared_ptr<ServiceRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer =
        co_await remote->importServices(std::move(bytes), std::move(fileName));
    const FailureRules rules = operationRules(QStringLiteral("Échec de l'import"));
    Result<ApiEnvelope> envelope = answers_.envelope(answer, rules);
    if (!envelope) {
        co_return fail(envelope.error());
    }
    // A missing or non-object report is refused here, since the model would read absent counts as
    // 0 and so could pass it off as an import that did nothing.
    if (!envelope->data.isObject()) {
        co_return fail(ServerFailure(rules.text));
    }
    std::optional<ServiceImportReport> report = ServiceImportReportModel::fromJson(envelope->data);
    if (!report) {
        co_return fail(unreadable(QStringLiteral("rapport d'import mal formé")));
    }
    ServiceImportReport out = *report;
    co_return out;
}

// Downloads have no envelope, so the client's error is the only failure to translate. The answer
// is taken by value so that the bytes can be moved out without copying the file.
Result<QByteArray> ServiceRepositoryImpl::bytesOf(ApiResult<QByteArray> answer,
                                                  const FailureRules& rules) const {
    if (!answer) {
        return fail(answers_.failureOf(answer.error(), rules));
    }
    return std::move(*answer);
}

QCoro::Task<Result<QByteArray>> ServiceRepositoryImpl::downloadTemplate() {
    const std::shared_ptr<ServiceRemoteDataSource> remote = remote_;
    ApiResult<QByteArray> answer = co_await remote->downloadTemplate();
    co_return bytesOf(std::move(answer),
                      operationRules(QStringLiteral("Erreur lors du téléchargement du modèle")));
}

QCoro::Task<Result<QByteArray>> ServiceRepositoryImpl::downloadExport(QString format,
                                                                      std::optional<QString> search,
                                                                      std::optional<bool> actif) {
    // The filters go on as received; the data source leaves out an empty search or an absent flag.
    const std::shared_ptr<ServiceRemoteDataSource> remote = remote_;
    ApiResult<QByteArray> answer =
        co_await remote->downloadExport(std::move(format), std::move(search), actif);
    co_return bytesOf(std::move(answer), operationRules(QStringLiteral("Erreur lors de l'export")));
}
