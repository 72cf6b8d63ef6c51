/*
 * Runs the catalogue operations against the remote source and turns each raw answer into a
 * `Result`. `AnswerReader` does the reading, guided by failure rules that differ per operation and
 * by `softwareOf`, which converts one JSON object. Writes take one more step first: a network
 * error goes to `offlineWriteFailure` with what is needed to send the request again, and is not
 * read by the rules. Create and update share that step in `write`; delete repeats it, having no
 * entity to read back.
 */
#include "features/software/data/software_repository_impl.h"

#include "core/json/json_value.h"
#include "features/software/data/software_model.h"
#include "features/software/data/software_remote_data_source.h"

namespace {

const QString kTag = QStringLiteral("SOFTWARE");

FailureRules loadRules() {
    return FailureRules::fixedText(QStringLiteral("Chargement des logiciels"),
                                   QStringLiteral("Erreur lors du chargement des logiciels"));
}

// A write: a refusal gives the server's message or the operation's text; an error answer its
// texts by `errorAnswer`, else the text, ": " and the client's description.
FailureRules writeRules(QString text, FailureRules::ErrorAnswer errorAnswer) {
    // `named` has to receive the text before the next line moves it away; swapped, it would be
    // given a moved-from string.
    FailureRules rules = FailureRules::named(text);
    rules.text = std::move(text);
    rules.refused = FailureRules::Refused::serverMessageOrText;
    rules.errorAnswer = errorAnswer;
    rules.other = FailureRules::Other::textAndError;
    return rules;
}

// The converter handed to `AnswerReader` for lists and single entries alike; none marks an object
// that `SoftwareModel::fromJson` refused.
std::optional<Software> softwareOf(const JsonValue& json) {
    std::optional<SoftwareModel> model = SoftwareModel::fromJson(json);
    if (!model) {
        return std::nullopt;
    }
    // `toEntity` gives a reference into the local model, so the entity is copied into the returned
    // optional before the model is destroyed.
    return model->toEntity();
}

}  // namespace

SoftwareRepositoryImpl::SoftwareRepositoryImpl(std::shared_ptr<SoftwareRemoteDataSource> remote,
                                               std::shared_ptr<WriteQueue> queue, AppLogger& logger)
    : BaseRepository(std::move(queue)), remote_(std::move(remote)), answers_(kTag, logger) {}

QCoro::Task<Result<QList<Software>>> SoftwareRepositoryImpl::getSoftwares() {
    // The coroutine holds its own share of the data source across the await. `answers_` is used
    // after it and is still a member, so the repository has to outlive the operation.
    const std::shared_ptr<SoftwareRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->getSoftwares();
    AnswerShape shape;
    shape.missingIsEmpty = false;
    co_return answers_.list<Software>(answer, loadRules(), softwareOf, shape);
}

// Decides what became of a create or update whose answer is already in. The parameters are taken
// by value, so the coroutine owns them while it waits for the queue.
QCoro::Task<Result<Software>> SoftwareRepositoryImpl::write(ApiResult<ApiResponse> answer,
                                                            QString method, QString endpoint,
                                                            QJsonObject body, FailureRules rules,
                                                            QString queuedText) {
    // Tested before the rules are applied: only a missing network leads to the queue. An error the
    // server answered with falls through to `item` and is reported by `rules`.
    if (!answer && isNetworkError(answer.error())) {
        Failure failure = co_await offlineWriteFailure(std::move(method), std::move(endpoint),
                                                       std::move(body), std::move(queuedText));
        // Queued or not, the write ends as a failure here, since no stored entry exists to return;
        // callers tell this case apart by the failure's type.
        co_return fail(failure);
    }
    co_return answers_.item<Software>(answer, rules, softwareOf);
}

QCoro::Task<Result<Software>> SoftwareRepositoryImpl::createSoftware(Software software) {
    const std::shared_ptr<SoftwareRemoteDataSource> remote = remote_;
    // Built once and used twice, for the request and for the queue, so a write sent later carries
    // the same content as the one that failed.
    const QJsonObject body = SoftwareModel::fromEntity(software).toJson();
    ApiResult<ApiResponse> answer = co_await remote->createSoftware(body);
    Result<Software> result = co_await write(
        std::move(answer), QStringLiteral("POST"), QStringLiteral("/logiciels"), body,
        writeRules(QStringLiteral("Erreur lors de la création"),
                   FailureRules::ErrorAnswer::fieldThenMessage),
        QStringLiteral("Logiciel mis en file d'attente pour synchronisation"));
    co_return result;
}

QCoro::Task<Result<Software>> SoftwareRepositoryImpl::updateSoftware(Software software) {
    const std::shared_ptr<SoftwareRemoteDataSource> remote = remote_;
    const int id = software.id.value_or(0);
    const QJsonObject body = SoftwareModel::fromEntity(software).toJson();
    ApiResult<ApiResponse> answer = co_await remote->updateSoftware(id, body);
    // The queued endpoint comes from the same `path` and id as the request just sent, so both
    // address the same entry.
    Result<Software> result = co_await write(
        std::move(answer), QStringLiteral("PUT"), SoftwareRemoteDataSource::path(id), body,
        writeRules(QStringLiteral("Erreur lors de la modification"),
                   FailureRules::ErrorAnswer::messageOnly),
        QStringLiteral("Modification mise en file d'attente pour synchronisation"));
    co_return result;
}

QCoro::Task<Result<void>> SoftwareRepositoryImpl::deleteSoftware(int id) {
    const std::shared_ptr<SoftwareRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->deleteSoftware(id);
    if (answer) {
        // Whatever a successful status carries, the entry is gone.
        co_return ok();
    }
    // The same split as in `write`, with an empty body because the path alone names the entry.
    if (isNetworkError(answer.error())) {
        Failure failure = co_await offlineWriteFailure(
            QStringLiteral("DELETE"), SoftwareRemoteDataSource::path(id), QJsonObject(),
            QStringLiteral("Suppression mise en file d'attente pour synchronisation"));
        co_return fail(failure);
    }
    co_return fail(answers_.failureOf(answer.error(),
                                      writeRules(QStringLiteral("Erreur lors de la suppression"),
                                                 FailureRules::ErrorAnswer::messageOnly)));
}
