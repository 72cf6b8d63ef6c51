/*
 * Runs the supplier calls and turns their raw answers into entities or failures worded for the
 * user. Each operation awaits the data source, then passes the answer with its own text through
 * envelopeOf(), which sorts out failed calls before any data is read. What remains is parsed by
 * FournisseurModel, and data it cannot read becomes a failure too.
 */
#include "features/suppliers/data/fournisseur_repository_impl.h"

#include "core/data/base_repository.h"
#include "core/json/json_value.h"
#include "features/suppliers/data/fournisseur_model.h"
#include "features/suppliers/data/fournisseur_remote_data_source.h"

namespace {

const QString kTag = QStringLiteral("SUPPLIERS");

// The rules are built per call because the operation's text is part of them: it serves as their
// name, as the fallback and as the wording of a refusal.
FailureRules rulesOf(const QString& text) {
    FailureRules rules = FailureRules::named(text);
    rules.text = text;
    rules.refused = FailureRules::Refused::text;
    rules.errorAnswer = FailureRules::ErrorAnswer::messageThenField;
    rules.other = FailureRules::Other::textAndError;
    return rules;
}

// For answers that arrived but hold unusable data, for example "Erreur: fournisseur mal formé";
// the operation's text is not part of it.
Failure unreadable(const QString& what) {
    return ServerFailure(QStringLiteral("Erreur: ") + what);
}

const QString kLoadText = QStringLiteral("Erreur lors du chargement des fournisseurs");
const QString kCreateText = QStringLiteral("Erreur lors de la création");
const QString kUpdateText = QStringLiteral("Erreur lors de la modification");
const QString kDeleteText = QStringLiteral("Erreur lors de la suppression");

}  // namespace

FournisseurRepositoryImpl::FournisseurRepositoryImpl(
    std::shared_ptr<FournisseurRemoteDataSource> remote, AppLogger& logger)
    : remote_(std::move(remote)), answers_(kTag, logger) {}

// The single gate for all four operations. The missing connection must be tested before the answer
// reader sees the error, since it is worded here and not by the rules.
Result<ApiEnvelope> FournisseurRepositoryImpl::envelopeOf(const ApiResult<ApiResponse>& answer,
                                                          const QString& text) const {
    // Without a connection the directory words it as any other failed call: these writes are
    // never queued, and the text names the operation.
    if (!answer && BaseRepository::isNetworkError(answer.error())) {
        // A creation without a connection reads "Erreur lors de la création: " followed by the
        // client's description.
        return fail(ServerFailure(text + QStringLiteral(": ") + answer.error().toString()));
    }
    return answers_.envelope(answer, rulesOf(text));
}

QCoro::Task<Result<QList<Fournisseur>>> FournisseurRepositoryImpl::getFournisseurs(
    std::optional<QString> search) {
    // The local copy keeps the data source alive while the coroutine is suspended. The code after
    // the await still uses this object, so the repository must outlive the call.
    const std::shared_ptr<FournisseurRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->getFournisseurs(std::move(search));
    Result<ApiEnvelope> envelope = envelopeOf(answer, kLoadText);
    if (!envelope) {
        co_return fail(envelope.error());
    }
    // An empty array passes and gives an empty list; any other kind of data, a single object
    // included, is a failure.
    if (!envelope->data.isArray()) {
        co_return fail(unreadable(QStringLiteral("liste de fournisseurs attendue")));
    }
    QList<Fournisseur> out;
    out.reserve(envelope->data.size());
    for (const JsonValue& element : envelope->data) {
        std::optional<FournisseurModel> model = FournisseurModel::fromJson(element);
        // One malformed supplier fails the whole list: with 20 elements and a bad fifth, the
        // caller gets the failure and not the four already read.
        if (!model) {
            co_return fail(unreadable(QStringLiteral("fournisseur mal formé")));
        }
        out.append(model->toEntity());
    }
    co_return out;
}

// Shared by creation and update: both expect the stored supplier as the answer's data, so a write
// that succeeded with unreadable data is still reported as a failure.
Result<Fournisseur> FournisseurRepositoryImpl::stored(const ApiResult<ApiResponse>& answer,
                                                      const QString& text) const {
    Result<ApiEnvelope> envelope = envelopeOf(answer, text);
    if (!envelope) {
        return fail(envelope.error());
    }
    std::optional<FournisseurModel> model = FournisseurModel::fromJson(envelope->data);
    if (!model) {
        return fail(unreadable(QStringLiteral("fournisseur mal formé")));
    }
    return model->toEntity();
}

QCoro::Task<Result<Fournisseur>> FournisseurRepositoryImpl::createFournisseur(
    Fournisseur fournisseur) {
    const std::shared_ptr<FournisseurRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer =
        co_await remote->createFournisseur(FournisseurModel::fromEntity(fournisseur).toJson());
    co_return stored(answer, kCreateText);
}

QCoro::Task<Result<Fournisseur>> FournisseurRepositoryImpl::updateFournisseur(
    Fournisseur fournisseur) {
    const std::shared_ptr<FournisseurRemoteDataSource> remote = remote_;
    // The caller is expected to give an id; without one the path would be /fournisseurs/0. The id
    // also travels in the body, as toJson() writes it when set.
    const int id = fournisseur.id.value_or(0);
    ApiResult<ApiResponse> answer =
        co_await remote->updateFournisseur(id, FournisseurModel::fromEntity(fournisseur).toJson());
    co_return stored(answer, kUpdateText);
}

// Success depends on the envelope alone; data sent along with the answer is not looked at.
QCoro::Task<Result<void>> FournisseurRepositoryImpl::deleteFournisseur(int id) {
    const std::shared_ptr<FournisseurRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->deleteFournisseur(id);
    Result<ApiEnvelope> envelope = envelopeOf(answer, kDeleteText);
    if (!envelope) {
        co_return fail(envelope.error());
    }
    co_return ok();
}
