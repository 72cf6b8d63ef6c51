/*
 * Runs the stock operations: each calls the remote data source, waits, and turns the raw answer
 * into a Result, either a value or a failure with a text. Creations, updates and deletions pass
 * through write or remove, which hand a network error to offlineWriteFailure for queueing and
 * still answer a failure. Reads and file transfers have no such branch and report the error
 * directly. The rules built at the top choose the failure texts, and answers_ applies them.
 * Coroutines use members after the wait, so the repository must outlive its running tasks.
 */
#include "features/stock/data/stock_repository_impl.h"

#include "core/data/write_queue.h"
#include "core/logging/app_logger.h"
#include "features/stock/data/stock_article_model.h"
#include "features/stock/data/stock_import_report_model.h"
#include "features/stock/data/stock_magasin_model.h"
#include "features/stock/data/stock_mouvement_model.h"
#include "features/stock/data/stock_remote_data_source.h"
#include "features/stock/data/stock_stats_model.h"

namespace {

// One text per kind of write: creation and update of the same thing share it, and both deletions
// share kDeletionQueued.
const QString kArticleQueued = QStringLiteral("Article mis en file d'attente pour synchronisation");
const QString kMagasinQueued = QStringLiteral("Magasin mis en file d'attente pour synchronisation");
const QString kMouvementQueued =
    QStringLiteral("Mouvement mis en file d'attente pour synchronisation");
const QString kDeletionQueued =
    QStringLiteral("Suppression mise en file d'attente pour synchronisation");
const QString kCreateFailed = QStringLiteral("Erreur lors de la création");
const QString kUpdateFailed = QStringLiteral("Erreur lors de la mise à jour");
const QString kImportFailed = QStringLiteral("Échec de l'import");
const QString kTemplateFailed = QStringLiteral("Erreur lors du téléchargement du modèle");
const QString kExportFailed = QStringLiteral("Erreur lors de l'export");

// Writes: a refused answer gives the server's message as it is (else the operation's text); an
// error status "Erreur: " and the client's description.
FailureRules writeRules(QString operation, QString text) {
    FailureRules rules = FailureRules::fixedText(std::move(operation), std::move(text));
    rules.refused = FailureRules::Refused::serverMessageOrText;
    return rules;
}

// Files: an error status with a JSON message gives it trimmed; otherwise the operation's text,
// ": " and the client's description.
FailureRules fileRules(QString operation, QString text) {
    FailureRules rules = FailureRules::named(std::move(operation));
    rules.text = std::move(text);
    rules.errorAnswer = FailureRules::ErrorAnswer::messageOnly;
    rules.other = FailureRules::Other::textAndError;
    return rules;
}

// Used for the alert list alone. With missingIsEmpty off, an answer without its list is not passed
// off as an empty one, which would read as no article in alert.
AnswerShape listShape() {
    AnswerShape shape;
    shape.missingIsEmpty = false;
    return shape;
}

}  // namespace

// The queue is moved to the base class and not kept here; the STOCK tag and the logger go to
// answers_, which the methods below share.
StockRepositoryImpl::StockRepositoryImpl(std::shared_ptr<StockRemoteDataSource> remote,
                                         std::shared_ptr<WriteQueue> queue, AppLogger& logger)
    : BaseRepository(std::move(queue)),
      remote_(std::move(remote)),
      answers_(QStringLiteral("STOCK"), logger) {}

// ---- reads

QCoro::Task<Result<PaginatedArticles>> StockRepositoryImpl::getArticles(
    std::optional<bool> alerte, int page, std::optional<QString> search) {
    // Keeps the data source alive during the wait, as does the same line in the other reads and in
    // the file calls.
    const std::shared_ptr<StockRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->getArticles(alerte, page, std::move(search));
    // The answer is moved in and must not be used afterwards. The mapper is a static function and
    // carries no state of this repository along.
    Result<PaginatedArticles> read = co_await answers_.pageOffThread<StockArticle>(
        std::move(answer),
        FailureRules::fixedText(QStringLiteral("Chargement des articles"),
                                QStringLiteral("Erreur lors du chargement des articles")),
        &StockArticleModel::fromJson, AnswerShape::strictPage());
    co_return read;
}

QCoro::Task<Result<StockArticle>> StockRepositoryImpl::getArticle(int id) {
    const std::shared_ptr<StockRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->getArticle(id);
    // The id goes into the operation alone, as in "Chargement de l'article 7"; the text "Article
    // introuvable" is the same for every id.
    co_return answers_.item<StockArticle>(
        answer,
        FailureRules::fixedText(QStringLiteral("Chargement de l'article ") + QString::number(id),
                                QStringLiteral("Article introuvable")),
        &StockArticleModel::fromJson);
}

QCoro::Task<Result<QList<StockArticle>>> StockRepositoryImpl::getArticlesEnAlerte() {
    const std::shared_ptr<StockRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->getArticlesEnAlerte();
    Result<QList<StockArticle>> read = co_await answers_.listOffThread<StockArticle>(
        std::move(answer),
        FailureRules::fixedText(QStringLiteral("Chargement des articles en alerte"),
                                QStringLiteral("Erreur lors du chargement des articles en alerte")),
        &StockArticleModel::fromJson, listShape());
    co_return read;
}

QCoro::Task<Result<StockStats>> StockRepositoryImpl::getArticlesStats() {
    const std::shared_ptr<StockRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->getArticlesStats();
    co_return answers_.item<StockStats>(
        answer,
        FailureRules::fixedText(QStringLiteral("Statistiques des articles"),
                                QStringLiteral("Erreur lors du chargement des statistiques")),
        &StockStatsModel::fromJson);
}

QCoro::Task<Result<PaginatedMagasins>> StockRepositoryImpl::getMagasins(int page) {
    const std::shared_ptr<StockRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->getMagasins(page);
    co_return answers_.page<StockMagasin>(
        answer,
        FailureRules::fixedText(QStringLiteral("Chargement des magasins"),
                                QStringLiteral("Erreur lors du chargement des magasins")),
        &StockMagasinModel::fromJson, AnswerShape::strictPage());
}

QCoro::Task<Result<StockStats>> StockRepositoryImpl::getMagasinsStats() {
    const std::shared_ptr<StockRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->getMagasinsStats();
    co_return answers_.item<StockStats>(
        answer,
        FailureRules::fixedText(QStringLiteral("Statistiques des magasins"),
                                QStringLiteral("Erreur lors du chargement des statistiques")),
        &StockStatsModel::fromJson);
}

QCoro::Task<Result<PaginatedMouvements>> StockRepositoryImpl::getMouvements(int articleId) {
    const std::shared_ptr<StockRemoteDataSource> remote = remote_;
    // The data source asks for the first page only, so what is read here is not the whole history
    // of an article with more than 15 movements.
    ApiResult<ApiResponse> answer = co_await remote->getMouvements(articleId);
    co_return answers_.page<StockMouvement>(
        answer,
        FailureRules::fixedText(QStringLiteral("Chargement des mouvements"),
                                QStringLiteral("Erreur lors du chargement des mouvements")),
        &StockMouvementModel::fromJson, AnswerShape::strictPage());
}

// ---- writes

template <typename T, typename Map>
QCoro::Task<Result<T>> StockRepositoryImpl::write(QCoro::Task<ApiResult<ApiResponse>> call,
                                                  QString method, QString endpoint,
                                                  QJsonObject body, QString queuedText, Map map) {
    // The parameters are held by value because the callers return while this waits: a reference to
    // their temporary method or endpoint would dangle. The task can be moved but not copied, hence
    // std::move.
    ApiResult<ApiResponse> answer = co_await std::move(call);
    if (!answer && isNetworkError(answer.error())) {
        // Method, endpoint and body describe the request again for the queue. The result is a
        // failure even when the write was queued, so callers must not take the item as saved.
        // Errors other than network ones go on to the rules below.
        Failure failure = co_await offlineWriteFailure(method, endpoint, body, queuedText);
        co_return fail(failure);
    }
    // POST picks the creation text and any other method the update text. For an update of article
    // 7 the operation reads "PUT /stock/articles/7".
    const bool creating = method == QLatin1String("POST");
    const FailureRules rules =
        writeRules(method + u' ' + endpoint, creating ? kCreateFailed : kUpdateFailed);
    // The item is read from the server's answer, not from body, so it can carry what the server
    // sets, such as the id.
    co_return answers_.item<T>(answer, rules, map);
}

QCoro::Task<Result<StockArticle>> StockRepositoryImpl::createArticle(QJsonObject body) {
    // The call gets its own copy of body before body is moved into write, which needs it in case
    // the network fails. The other writes keep this order too; reversing it would send a
    // moved-from object.
    auto call = remote_->createArticle(body);
    // The endpoint repeats the path that the data source posts to, so both must change together.
    return write<StockArticle>(std::move(call), QStringLiteral("POST"),
                               QStringLiteral("/stock/articles"), std::move(body), kArticleQueued,
                               &StockArticleModel::fromJson);
}

QCoro::Task<Result<StockArticle>> StockRepositoryImpl::updateArticle(int id, QJsonObject body) {
    auto call = remote_->updateArticle(id, body);
    return write<StockArticle>(std::move(call), QStringLiteral("PUT"),
                               StockRemoteDataSource::articlePath(id), std::move(body),
                               kArticleQueued, &StockArticleModel::fromJson);
}

QCoro::Task<Result<StockMagasin>> StockRepositoryImpl::createMagasin(QJsonObject body) {
    auto call = remote_->createMagasin(body);
    return write<StockMagasin>(std::move(call), QStringLiteral("POST"),
                               QStringLiteral("/stock/magasins"), std::move(body), kMagasinQueued,
                               &StockMagasinModel::fromJson);
}

QCoro::Task<Result<StockMagasin>> StockRepositoryImpl::updateMagasin(int id, QJsonObject body) {
    auto call = remote_->updateMagasin(id, body);
    return write<StockMagasin>(std::move(call), QStringLiteral("PUT"),
                               StockRemoteDataSource::magasinPath(id), std::move(body),
                               kMagasinQueued, &StockMagasinModel::fromJson);
}

QCoro::Task<Result<StockMouvement>> StockRepositoryImpl::createMouvement(QJsonObject body) {
    auto call = remote_->createMouvement(body);
    return write<StockMouvement>(std::move(call), QStringLiteral("POST"),
                                 QStringLiteral("/stock/mouvements"), std::move(body),
                                 kMouvementQueued, &StockMouvementModel::fromJson);
}

Result<void> StockRepositoryImpl::readDeletion(const ApiResult<ApiResponse>& answer,
                                               const QString& operation) const {
    if (!answer) {
        return fail(answers_.failureOf(
            answer.error(),
            FailureRules::fixedText(operation, QStringLiteral("Erreur lors de la suppression"))));
    }
    // An empty or non-JSON 2xx is done; a body that says it failed is a failure.
    const JsonValue success = answer->body["success"];
    // Fails only for a value that reads as false: false, 0, "false" or "0". An absent or null
    // success counts as done, and so does a body that is no object.
    if (answer->body.isObject() && !success.isAbsent() && !success.flag(true)) {
        // A missing or blank message falls back to the fixed text: {"success": 0, "message": " Lié
        // "} fails with "Lié", and without the message it fails with "Erreur lors de la
        // suppression".
        const QString message = answer->body["message"].string().value_or(QString()).trimmed();
        return fail(ServerFailure(
            message.isEmpty() ? QStringLiteral("Erreur lors de la suppression") : message));
    }
    return ok();
}

// The counterpart of write for calls that return no item: same offline branch, but the answer goes
// to readDeletion, because an empty body is a success here.
QCoro::Task<Result<void>> StockRepositoryImpl::remove(QCoro::Task<ApiResult<ApiResponse>> call,
                                                      QString endpoint, QString operation) {
    ApiResult<ApiResponse> answer = co_await std::move(call);
    if (!answer && isNetworkError(answer.error())) {
        // A deletion has no body, so an empty object fills that place; the endpoint alone tells
        // what to delete.
        Failure failure = co_await offlineWriteFailure(QStringLiteral("DELETE"), endpoint,
                                                       QJsonObject(), kDeletionQueued);
        co_return fail(failure);
    }
    co_return readDeletion(answer, operation);
}

QCoro::Task<Result<void>> StockRepositoryImpl::deleteArticle(int id) {
    auto call = remote_->deleteArticle(id);
    return remove(std::move(call), StockRemoteDataSource::articlePath(id),
                  QStringLiteral("Suppression de l'article ") + QString::number(id));
}

QCoro::Task<Result<void>> StockRepositoryImpl::deleteMagasin(int id) {
    auto call = remote_->deleteMagasin(id);
    return remove(std::move(call), StockRemoteDataSource::magasinPath(id),
                  QStringLiteral("Suppression du magasin ") + QString::number(id));
}

// ---- files

Result<StockImportReport> StockRepositoryImpl::readImport(const ApiResult<ApiResponse>& answer,
                                                          const QString& operation) const {
    if (!answer) {
        // A failed import call follows the file rules, as the downloads do, and not the write
        // rules; a network error is not queued.
        return fail(answers_.failureOf(answer.error(), fileRules(operation, kImportFailed)));
    }
    const JsonValue body = answer->body;
    // Stricter than readDeletion: success must be the boolean true, so an absent or null one
    // fails, and data must be an object. Error lines inside the report do not make it a failure;
    // the caller finds them in erreurs.
    if (body.isObject() && body["success"].boolean() == true && body["data"].isObject()) {
        return StockImportReportModel::fromJson(body["data"]);
    }
    const JsonValue message = body["message"];
    // Text or a number is taken as the message; a list, an object or a flag gives an empty text
    // and so kImportFailed.
    const QString text =
        message.isText() || message.isNumber() ? message.text().trimmed() : QString();
    return fail(ServerFailure(text.isEmpty() ? kImportFailed : text));
}

QCoro::Task<Result<StockImportReport>> StockRepositoryImpl::importArticles(QByteArray bytes,
                                                                           QString fileName) {
    const std::shared_ptr<StockRemoteDataSource> remote = remote_;
    // Bytes and name are moved on and not kept, so the caller must supply the file again to retry.
    ApiResult<ApiResponse> answer =
        co_await remote->importArticles(std::move(bytes), std::move(fileName));
    co_return readImport(answer, QStringLiteral("Import des articles"));
}

QCoro::Task<Result<StockImportReport>> StockRepositoryImpl::importMagasins(QByteArray bytes,
                                                                           QString fileName) {
    const std::shared_ptr<StockRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer =
        co_await remote->importMagasins(std::move(bytes), std::move(fileName));
    co_return readImport(answer, QStringLiteral("Import des magasins"));
}

// text goes into the failure's message while operation names the action; they are neighbouring
// strings of the same type, so swapping them would still compile.
Result<QByteArray> StockRepositoryImpl::readFile(const ApiResult<QByteArray>& answer,
                                                 const QString& text,
                                                 const QString& operation) const {
    if (!answer) {
        return fail(answers_.failureOf(answer.error(), fileRules(operation, text)));
    }
    // The bytes are returned unread: an empty file is a success like any other.
    return *answer;
}

QCoro::Task<Result<QByteArray>> StockRepositoryImpl::downloadArticlesTemplate() {
    const std::shared_ptr<StockRemoteDataSource> remote = remote_;
    ApiResult<QByteArray> answer = co_await remote->downloadArticlesTemplate();
    co_return readFile(answer, kTemplateFailed, QStringLiteral("Modèle des articles"));
}

QCoro::Task<Result<QByteArray>> StockRepositoryImpl::downloadArticlesExport(
    QString format, std::optional<QString> search) {
    const std::shared_ptr<StockRemoteDataSource> remote = remote_;
    ApiResult<QByteArray> answer =
        co_await remote->downloadArticlesExport(std::move(format), std::move(search));
    co_return readFile(answer, kExportFailed, QStringLiteral("Export des articles"));
}

QCoro::Task<Result<QByteArray>> StockRepositoryImpl::downloadMagasinsTemplate() {
    const std::shared_ptr<StockRemoteDataSource> remote = remote_;
    ApiResult<QByteArray> answer = co_await remote->downloadMagasinsTemplate();
    co_return readFile(answer, kTemplateFailed, QStringLiteral("Modèle des magasins"));
}

QCoro::Task<Result<QByteArray>> StockRepositoryImpl::downloadMagasinsExport(
    QString format, std::optional<QString> search) {
    const std::shared_ptr<StockRemoteDataSource> remote = remote_;
    ApiResult<QByteArray> answer =
        co_await remote->downloadMagasinsExport(std::move(format), std::move(search));
    // The operation tells this export apart from the articles' one; the failure text is shared.
    co_return readFile(answer, kExportFailed, QStringLiteral("Export des magasins"));
}
