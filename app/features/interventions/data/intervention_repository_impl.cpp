/*
 * Turns the answers of the intervention calls into domain results, or into failures worded for one
 * operation. A method copies the data source pointer, awaits the call, then splits on the outcome:
 * a failed call becomes a failure built from the client's description, and an answer that arrived
 * goes to the shared `answers_` reader with the rules from `rulesOf` and a mapping function.
 * Operations that return a single intervention share this split in `itemOf`. Deletion and export
 * succeed without the reader. The methods change no member, so they need no order among
 * themselves.
 */
#include "features/interventions/data/intervention_repository_impl.h"

#include "core/data/base_repository.h"
#include "features/interventions/data/intervention_model.h"
#include "features/interventions/data/intervention_remote_data_source.h"

#include <cmath>

namespace {

// The message prefix of the reads (list, one by id, today, statistics); the writes name their
// operation in the prefix instead.
const QString kError = QStringLiteral("Erreur: ");

// A number truncated towards zero; absent or null 0; none for another JSON type.
std::optional<int> truncated(const JsonValue& value) {
    if (value.isAbsent()) {
        return 0;
    }
    if (!value.isNumber()) {
        return std::nullopt;
    }
    const std::optional<double> number = value.number();
    // The bound stays under the largest 32-bit int, 2147483647, so the cast below cannot overflow:
    // 2500000000 gives none, while 3.9 gives 3 and -3.9 gives -3.
    if (!number || std::abs(*number) > 2e9) {
        return std::nullopt;
    }
    return static_cast<int>(std::trunc(*number));
}

}  // namespace

InterventionRepositoryImpl::InterventionRepositoryImpl(
    std::shared_ptr<InterventionRemoteDataSource> remote, AppLogger& logger)
    : remote_(std::move(remote)), answers_(QStringLiteral("INTERVENTIONS"), logger) {}

// Covers an answer that arrived but cannot be used. Only `refused` and `serverMessageFirst` are
// read here; `prefix` belongs to `callFailure`.
FailureRules InterventionRepositoryImpl::rulesOf(const Words& words) {
    FailureRules rules = FailureRules::named(words.refused);
    rules.text = words.refused;
    rules.refused = words.serverMessageFirst ? FailureRules::Refused::serverMessageOrText
                                             : FailureRules::Refused::text;
    // An answer of another shape reads as a refusal.
    rules.other = FailureRules::Other::text;
    return rules;
}

// Builds the failure in two halves: the reader extracts the field messages from the error, and a
// `ServerFailure` supplies the kind, code and message. The text of the first half is dropped, so
// the user sees `prefix` followed by the client's description.
Failure InterventionRepositoryImpl::callFailure(const ApiError& error, const Words& words) const {
    FailureRules rules = FailureRules::errorsAsOther(words.refused);
    rules.other = FailureRules::Other::text;  // read for its field messages only: nothing logged
    const FieldErrors fields = answers_.failureOf(error, rules).fieldErrors();
    const ServerFailure failure(words.prefix + error.toString());
    return Failure(failure.kind(), failure.code(), failure.message(), fields);
}

// The error must be handled first, because its wording differs: a failed call is described with
// the prefix, an answer that arrived is judged by `rulesOf` and mapped by `entityOf`.
Result<Intervention> InterventionRepositoryImpl::itemOf(const ApiResult<ApiResponse>& answer,
                                                        const Words& words) const {
    if (!answer) {
        return fail(callFailure(answer.error(), words));
    }
    return answers_.item<Intervention>(answer, rulesOf(words), &InterventionModel::entityOf);
}

QCoro::Task<Result<PaginatedInterventions>> InterventionRepositoryImpl::getInterventions(
    int page, int perPage, std::optional<QString> search, std::optional<QString> statut,
    std::optional<QString> type) {
    // The copy lives in the coroutine frame and keeps the data source alive while the call is
    // suspended. `answers_` is still reached through `this` after the await, so the repository
    // itself has to outlive the task too. The other methods take the same copy.
    const std::shared_ptr<InterventionRemoteDataSource> remote = remote_;
    // The data source takes the status and type before the search, unlike this method's own
    // parameters. The three share one type, so a mix-up could pass the compiler and filter on the
    // wrong field.
    const ApiResult<ApiResponse> answer = co_await remote->getInterventions(
        page, perPage, std::move(statut), std::move(type), std::move(search));
    if (!answer) {
        // Only the list tells a lost connection apart.
        if (BaseRepository::isNetworkError(answer.error())) {
            co_return fail(NetworkFailure());
        }
        // Unlike `callFailure`, this carries no field messages; a list request has no form to show
        // them under.
        co_return fail(ServerFailure(kError + answer.error().toString()));
    }
    // Failed calls have already returned, so of the two texts below only the refusal can reach the
    // user.
    const AnswerShape shape = AnswerShape::strictPage();
    co_return answers_.page<Intervention>(
        answer, rulesOf({QStringLiteral("Erreur lors du chargement des interventions"), kError}),
        &InterventionModel::entityOf, shape);
}

QCoro::Task<Result<Intervention>> InterventionRepositoryImpl::getInterventionById(int id) {
    const std::shared_ptr<InterventionRemoteDataSource> remote = remote_;
    const ApiResult<ApiResponse> answer = co_await remote->getIntervention(id);
    co_return itemOf(answer, {QStringLiteral("Intervention introuvable"), kError});
}

QCoro::Task<Result<Intervention>> InterventionRepositoryImpl::createIntervention(QJsonObject body) {
    const std::shared_ptr<InterventionRemoteDataSource> remote = remote_;
    // The body is moved into the call and must not be read afterwards.
    const ApiResult<ApiResponse> answer = co_await remote->createIntervention(std::move(body));
    // The final `true` lets the server's own message replace the French text when it refuses the
    // record; the update does the same, while start and completion keep their fixed text.
    co_return itemOf(answer, {QStringLiteral("Erreur lors de la création"),
                              QStringLiteral("Erreur lors de la création: "), true});
}

QCoro::Task<Result<Intervention>> InterventionRepositoryImpl::updateIntervention(int id,
                                                                                 QJsonObject body) {
    const std::shared_ptr<InterventionRemoteDataSource> remote = remote_;
    const ApiResult<ApiResponse> answer = co_await remote->updateIntervention(id, std::move(body));
    co_return itemOf(answer, {QStringLiteral("Erreur lors de la mise à jour"),
                              QStringLiteral("Erreur lors de la mise à jour: "), true});
}

QCoro::Task<Result<void>> InterventionRepositoryImpl::deleteIntervention(int id) {
    const std::shared_ptr<InterventionRemoteDataSource> remote = remote_;
    const ApiResult<ApiResponse> answer = co_await remote->deleteIntervention(id);
    if (answer) {
        co_return ok();  // a success status is enough; the body is not read
    }
    // The message comes from the prefix and the client's text, so no separate refusal wording is
    // given.
    co_return fail(callFailure(answer.error(),
                               {QString(), QStringLiteral("Erreur lors de la suppression: ")}));
}

QCoro::Task<Result<Intervention>> InterventionRepositoryImpl::startIntervention(int id) {
    const std::shared_ptr<InterventionRemoteDataSource> remote = remote_;
    const ApiResult<ApiResponse> answer = co_await remote->startIntervention(id);
    co_return itemOf(answer, {QStringLiteral("Erreur lors du démarrage de l'intervention"),
                              QStringLiteral("Erreur lors du démarrage: ")});
}

QCoro::Task<Result<Intervention>> InterventionRepositoryImpl::completeIntervention(
    int id, QJsonObject body) {
    const std::shared_ptr<InterventionRemoteDataSource> remote = remote_;
    const ApiResult<ApiResponse> answer =
        co_await remote->completeIntervention(id, std::move(body));
    co_return itemOf(answer, {QStringLiteral("Erreur lors de la finalisation de l'intervention"),
                              QStringLiteral("Erreur lors de la finalisation: ")});
}

QCoro::Task<Result<QList<Intervention>>> InterventionRepositoryImpl::getToday() {
    const std::shared_ptr<InterventionRemoteDataSource> remote = remote_;
    const ApiResult<ApiResponse> answer = co_await remote->getToday();
    const Words words{QStringLiteral("Erreur lors du chargement des interventions du jour"),
                      kError};
    // The same split as in `itemOf`, written out because the result is a list; `words` serves both
    // branches.
    if (!answer) {
        co_return fail(callFailure(answer.error(), words));
    }
    AnswerShape shape;
    // Asks the reader not to take a missing list for a day without interventions.
    shape.missingIsEmpty = false;
    co_return answers_.list<Intervention>(answer, rulesOf(words), &InterventionModel::entityOf,
                                          shape);
}

// All or nothing: one part of the wrong type discards the whole object, so a header never shows
// half-read figures. For example, a `total` of 12.7 with one row `en_cours`, 3 gives 12 and that
// row, while a `total` sent as the text "12" gives none.
std::optional<InterventionStats> InterventionRepositoryImpl::statsOf(const JsonValue& data) {
    if (!data.isObject()) {
        return std::nullopt;
    }
    InterventionStats stats;
    const std::optional<int> total = truncated(data["total"]);
    if (!total) {
        return std::nullopt;
    }
    stats.total = *total;
    const JsonValue rows = data["by_status"];
    // Absent rows are accepted and leave `byStatus` empty; the total read above is kept.
    if (rows.isAbsent()) {
        return stats;
    }
    if (!rows.isArray()) {
        return std::nullopt;
    }
    for (const JsonValue& row : rows) {
        if (!row.isObject()) {
            return std::nullopt;
        }
        const JsonValue statut = row["statut"];
        const std::optional<int> count = truncated(row["total"]);
        // A missing status or count passes, but a status of another type, or a count that is not a
        // number or is out of range, rejects everything.
        if ((!statut.isAbsent() && !statut.isText()) || !count) {
            return std::nullopt;
        }
        // Rows keep the server's order and repeats are not merged; `countOf` in the statistics
        // relies on the first match.
        stats.byStatus.append({statut.text(), *count});
    }
    return stats;
}

QCoro::Task<Result<InterventionStats>> InterventionRepositoryImpl::getStats() {
    const std::shared_ptr<InterventionRemoteDataSource> remote = remote_;
    const ApiResult<ApiResponse> answer = co_await remote->getStats();
    const Words words{QStringLiteral("Erreur lors du chargement des statistiques"), kError};
    if (!answer) {
        co_return fail(callFailure(answer.error(), words));
    }
    co_return answers_.item<InterventionStats>(answer, rulesOf(words),
                                               &InterventionRepositoryImpl::statsOf);
}

QCoro::Task<Result<QByteArray>> InterventionRepositoryImpl::exportInterventions(
    QString format, std::optional<QString> statut, std::optional<QString> search, QList<int> ids) {
    const std::shared_ptr<InterventionRemoteDataSource> remote = remote_;
    // Not const, unlike the answers of the other methods, so that the file's bytes can be moved
    // out below.
    ApiResult<QByteArray> answer = co_await remote->exportInterventions(
        std::move(format), std::move(statut), std::move(search), std::move(ids));
    if (!answer) {
        // The client's own description, as the export's message shows it.
        co_return fail(ServerFailure(answer.error().toString()));
    }
    QByteArray bytes = std::move(*answer);
    co_return bytes;
}
