/*
 * Turns the server's answers about structures into domain results, or into failures worded for the
 * screens. A call awaits the data source, then passes the answer to a reader such as pageOf,
 * savedOf or bytesOf; regions and deletion are handled in place. The list words its own failures,
 * while the other operations give theirs to answers_ with the rules built by rulesOf. Several
 * readers use answers_ after the await, so the repository must outlive a call under way.
 */
#include "features/structures/data/structure_repository_impl.h"

#include "core/data/base_repository.h"
#include "features/structures/data/structure_model.h"
#include "features/structures/data/structure_remote_data_source.h"

#include <cmath>
#include <limits>

namespace {

const QString kError = QStringLiteral("Erreur: ");
const QString kListText = QStringLiteral("Erreur lors du chargement des structures");
const QString kStatsText = QStringLiteral("Erreur lors du chargement des statistiques");
const QString kRegionsText = QStringLiteral("Impossible de charger la liste des régions");
const QString kCreateText = QStringLiteral("Erreur lors de la création de la structure");
const QString kUpdateText = QStringLiteral("Erreur lors de la mise à jour de la structure");
const QString kDeleteText = QStringLiteral("Erreur lors de l'archivage de la structure");
const QString kImportText = QStringLiteral("Échec de l'import");
const QString kTemplateText = QStringLiteral("Erreur lors du téléchargement du modèle");
const QString kExportText = QStringLiteral("Erreur lors de l'export");

}  // namespace

StructureRepositoryImpl::StructureRepositoryImpl(std::shared_ptr<StructureRemoteDataSource> remote,
                                                 AppLogger& logger)
    : remote_(std::move(remote)), answers_(QStringLiteral("STRUCTURES"), logger) {}

// Returned by value, so a caller such as reportOf can change one setting without affecting the
// other operations.
FailureRules StructureRepositoryImpl::rulesOf(const QString& text) {
    FailureRules rules = FailureRules::named(text);
    rules.text = text;
    rules.refused = FailureRules::Refused::trimmedMessageOrText;
    rules.errorAnswer = FailureRules::ErrorAnswer::messageOnly;
    rules.other = FailureRules::Other::textAndError;
    return rules;
}

// A number loses its fraction toward zero (15.9 gives 15, -2.7 gives -2), while text must be a
// whole number once trimmed: " 15 " gives 15, "15.0" gives none. Callers pick their own fallback
// with value_or.
std::optional<int> StructureRepositoryImpl::toInt(const JsonValue& value) {
    if (value.isNumber()) {
        const double whole = std::trunc(value.number().value_or(0));
        // Tested before the cast, because converting a double outside int's range is undefined
        // behaviour. Truncating first lets 2147483647.9 through as 2147483647.
        if (whole > std::numeric_limits<int>::max() || whole < std::numeric_limits<int>::min()) {
            return std::nullopt;
        }
        return static_cast<int>(whole);
    }
    if (value.isText()) {
        bool ok = false;
        const int parsed = value.text().trimmed().toInt(&ok);
        return ok ? std::optional<int>(parsed) : std::nullopt;
    }
    return std::nullopt;
}

// The checks go from the outside in: the call, the envelope, the list, then each element, so a
// later step can rely on the earlier ones. A refusal gets the fixed list text; the server's
// message is not read here.
Result<PaginatedStructures> StructureRepositoryImpl::pageOf(const ApiResult<ApiResponse>& answer,
                                                            int page, int perPage) const {
    if (!answer) {
        if (BaseRepository::isNetworkError(answer.error())) {
            return fail(NetworkFailure());
        }
        return fail(ServerFailure(kError + answer.error().toString()));
    }
    const std::optional<ApiEnvelope> envelope = ApiEnvelope::read(answer->body);
    if (!envelope || !envelope->success) {
        return fail(ServerFailure(kListText));
    }
    if (!envelope->data.isArray()) {
        return fail(ServerFailure(kError + QStringLiteral("liste de structures attendue")));
    }
    PaginatedStructures out;
    for (const JsonValue& element : envelope->data) {
        if (!element.isObject()) {
            return fail(ServerFailure(kError + QStringLiteral("structure mal formée")));
        }
        // One unreadable element fails the whole page, rather than giving a list that is short
        // without notice.
        tl::expected<Structure, QString> structure = StructureModel::fromJson(element);
        if (!structure) {
            return fail(ServerFailure(kError + structure.error()));
        }
        out.items.append(std::move(*structure));
    }
    // Pagination is read from the body itself, not from the envelope's data. If it is missing, 12
    // items received for page 2 at 15 per page give total 12, page 2, perPage 15, so total then
    // counts this page only.
    const JsonValue pagination = answer->body["pagination"];
    out.total = toInt(pagination["total"]).value_or(static_cast<int>(out.items.size()));
    out.page = toInt(pagination["page"]).value_or(page);
    out.perPage = toInt(pagination["per_page"]).value_or(perPage);
    return out;
}

// A failed call follows the shared rules, but an unsuccessful answer or one without an object gets
// the fixed text. A figure that is missing or unreadable counts as 0 and does not fail the rest.
Result<StructureStats> StructureRepositoryImpl::statsOf(
    const ApiResult<ApiResponse>& answer) const {
    if (!answer) {
        return fail(answers_.failureOf(answer.error(), rulesOf(kStatsText)));
    }
    const std::optional<ApiEnvelope> envelope = ApiEnvelope::read(answer->body);
    if (!envelope || !envelope->success || !envelope->data.isObject()) {
        return fail(ServerFailure(kStatsText));
    }
    const JsonValue data = envelope->data;
    StructureStats stats;
    stats.total = toInt(data["total"]).value_or(0);
    stats.actifs = toInt(data["actifs"]).value_or(0);
    stats.inactifs = toInt(data["inactifs"]).value_or(0);
    // Keys are kept as sent, because countForType matches them exactly. With {"dren": "3",
    // "service": "x"} the counts are 3 and 0.
    for (const auto& [key, value] : data["par_type"].members()) {
        stats.parType.insert(key, toInt(value).value_or(0));
    }
    return stats;
}

// Shared by create and update, which differ only in their text. Both owe the caller the stored
// structure, so an accepted answer without an object in its data is still a failure.
Result<Structure> StructureRepositoryImpl::savedOf(const ApiResult<ApiResponse>& answer,
                                                   const QString& text) const {
    Result<ApiEnvelope> envelope = answers_.envelope(answer, rulesOf(text));
    if (!envelope) {
        return fail(envelope.error());
    }
    if (!envelope->data.isObject()) {
        // A message of spaces only counts as none and falls back to the operation's text.
        const QString message = envelope->message.value_or(QString()).trimmed();
        return fail(ServerFailure(message.isEmpty() ? text : message));
    }
    tl::expected<Structure, QString> structure = StructureModel::fromJson(envelope->data);
    if (!structure) {
        return fail(ServerFailure(kError + structure.error()));
    }
    // The parser's error is a QString, not a Failure, so the value is moved into a new Result.
    return std::move(*structure);
}

Result<StructureImportReport> StructureRepositoryImpl::reportOf(
    const ApiResult<ApiResponse>& answer) const {
    FailureRules rules = rulesOf(kImportText);
    rules.refused = FailureRules::Refused::text;  // the server's own word on a refusal is not shown
    Result<ApiEnvelope> envelope = answers_.envelope(answer, rules);
    if (!envelope) {
        return fail(envelope.error());
    }
    const JsonValue data = envelope->data;
    if (!data.isObject()) {
        return fail(ServerFailure(kImportText));
    }
    const JsonValue erreurs = data["erreurs"];
    // An absent list means no refused rows; a value of another kind is an error, caught before the
    // report is filled.
    if (!erreurs.isAbsent() && !erreurs.isArray()) {
        return fail(ServerFailure(kError + QStringLiteral("liste « erreurs » attendue")));
    }
    StructureImportReport report;
    report.crees = toInt(data["crees"]).value_or(0);
    report.misAJour = toInt(data["mis_a_jour"]).value_or(0);
    report.totalLignes = toInt(data["total_lignes"]).value_or(0);
    report.limite = toInt(data["limite"]).value_or(0);
    report.tronque = data["tronque"].boolean().value_or(false);
    for (const JsonValue& row : erreurs) {
        // Unlike a malformed element in pageOf, a row that is not an object is dropped, so the
        // report may hold fewer rows than the server sent.
        if (!row.isObject()) {
            continue;
        }
        report.erreurs.append({row["ligne"].text(), row["message"].text()});
    }
    return report;
}

// Downloads carry no envelope, so only a failed call is an error; the bytes pass on unexamined, an
// empty array included.
Result<QByteArray> StructureRepositoryImpl::bytesOf(const ApiResult<QByteArray>& answer,
                                                    const QString& text) const {
    if (!answer) {
        return fail(answers_.failureOf(answer.error(), rulesOf(text)));
    }
    return *answer;
}

QCoro::Task<Result<PaginatedStructures>> StructureRepositoryImpl::getStructures(
    int page, int perPage, StructureFilters filters) {
    // Held in the coroutine frame, so the data source stays alive across the suspension whatever
    // becomes of remote_; the other calls do the same. Arguments are taken by value for a like
    // reason: a reference could dangle by the time the task resumes.
    const std::shared_ptr<StructureRemoteDataSource> remote = remote_;
    const ApiResult<ApiResponse> answer =
        co_await remote->getStructures(page, perPage, std::move(filters));
    co_return pageOf(answer, page, perPage);
}

QCoro::Task<Result<StructureStats>> StructureRepositoryImpl::getStats() {
    const std::shared_ptr<StructureRemoteDataSource> remote = remote_;
    const ApiResult<ApiResponse> answer = co_await remote->getStats();
    co_return statsOf(answer);
}

QCoro::Task<Result<QList<StructureRegion>>> StructureRepositoryImpl::getRegions() {
    const std::shared_ptr<StructureRemoteDataSource> remote = remote_;
    const ApiResult<ApiResponse> answer = co_await remote->getRegions();
    if (!answer) {
        co_return fail(answers_.failureOf(answer.error(), rulesOf(kRegionsText)));
    }
    if (!answer->body.isObject()) {
        co_return fail(ServerFailure(kRegionsText));
    }
    QList<StructureRegion> regions;
    for (const JsonValue& row : answer->body["data"]) {
        // A row that yields no region is left out without failing the call; the others keep the
        // server's order.
        if (std::optional<StructureRegion> region = StructureModel::regionFromJson(row)) {
            regions.append(*region);
        }
    }
    co_return regions;
}

QCoro::Task<Result<Structure>> StructureRepositoryImpl::createStructure(Structure structure) {
    const std::shared_ptr<StructureRemoteDataSource> remote = remote_;
    const ApiResult<ApiResponse> answer =
        co_await remote->createStructure(StructureModel::toJson(structure));
    co_return savedOf(answer, kCreateText);
}

QCoro::Task<Result<Structure>> StructureRepositoryImpl::updateStructure(Structure structure) {
    // Refused before any request is sent, since the id is dereferenced below and reading an empty
    // optional is undefined. An id of 0 counts as set.
    if (!structure.id) {
        co_return fail(ServerFailure(QStringLiteral("Structure sans identifiant")));
    }
    const std::shared_ptr<StructureRemoteDataSource> remote = remote_;
    const int id = *structure.id;
    const ApiResult<ApiResponse> answer =
        co_await remote->updateStructure(id, StructureModel::toJson(structure));
    co_return savedOf(answer, kUpdateText);
}

QCoro::Task<Result<void>> StructureRepositoryImpl::deleteStructure(int id) {
    const std::shared_ptr<StructureRemoteDataSource> remote = remote_;
    const ApiResult<ApiResponse> answer = co_await remote->deleteStructure(id);
    co_return answers_.done(answer, rulesOf(kDeleteText));
}

QCoro::Task<Result<StructureImportReport>> StructureRepositoryImpl::importStructures(
    QByteArray bytes, QString fileName) {
    const std::shared_ptr<StructureRemoteDataSource> remote = remote_;
    const ApiResult<ApiResponse> answer =
        co_await remote->importStructures(std::move(bytes), std::move(fileName));
    co_return reportOf(answer);
}

QCoro::Task<Result<QByteArray>> StructureRepositoryImpl::downloadTemplate() {
    const std::shared_ptr<StructureRemoteDataSource> remote = remote_;
    const ApiResult<QByteArray> answer = co_await remote->downloadTemplate();
    co_return bytesOf(answer, kTemplateText);
}

QCoro::Task<Result<QByteArray>> StructureRepositoryImpl::downloadExport(QString format,
                                                                        StructureFilters filters) {
    const std::shared_ptr<StructureRemoteDataSource> remote = remote_;
    const ApiResult<QByteArray> answer =
        co_await remote->downloadExport(std::move(format), std::move(filters));
    co_return bytesOf(answer, kExportText);
}
