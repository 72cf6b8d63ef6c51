/*
 * Builds the paths, queries and bodies of the stock requests and hands them to the shared
 * ApiClient, without reading the answers. Calls that need just a path or a body return the
 * client's task directly; those that build a query list or a form are coroutines that hold their
 * own reference to the client across the wait. Exports differ: their query is encoded by hand into
 * the path, because getBytes is given a path alone.
 */
#include "features/stock/data/stock_remote_data_source.h"

#include "features/stock/domain/stock_repository.h"

#include <QUrl>

namespace {

const QString kArticles = QStringLiteral("/stock/articles");
const QString kMagasins = QStringLiteral("/stock/magasins");
const QString kMouvements = QStringLiteral("/stock/mouvements");

// A query component as forms encode it: reserved characters escaped, a space as "+".
QByteArray queryComponent(const QString& text) {
    // Spaces are exempted from the percent encoding, then turned into "+". A plus in the text is
    // already "%2B" by then, so the two stay distinct: "a b+c" gives "a+b%2Bc".
    return QUrl::toPercentEncoding(text, " ").replace(' ', '+');
}

}  // namespace

QString StockRemoteDataSource::articlePath(int id) {
    // The repository also uses this path as the endpoint of a queued write, so a change here
    // reaches both.
    return kArticles + u'/' + QString::number(id);
}

QString StockRemoteDataSource::magasinPath(int id) {
    return kMagasins + u'/' + QString::number(id);
}

QueryParams StockRemoteDataSource::articlesQuery(std::optional<bool> alerte, int page,
                                                 const std::optional<QString>& search) {
    QueryParams params{{QStringLiteral("page"), QString::number(page)},
                       {QStringLiteral("per_page"), QString::number(StockRepository::kPageSize)}};
    // Three states: none sends no filter, true asks for the articles in alert and false for the
    // normal ones, so false is not the same as no filter.
    if (alerte) {
        params.append({QStringLiteral("alerte"),
                       stockAlerts.wire(*alerte ? StockAlert::enAlerte : StockAlert::normal)});
    }
    if (search) {
        params.append({QStringLiteral("search"), *search});
    }
    return params;
}

// For "/stock/articles", "csv" and "vis 4" the result is
// "/stock/articles/export?format=csv&search=vis+4".
QString StockRemoteDataSource::exportPath(const QString& resource, const QString& format,
                                          const std::optional<QString>& search) {
    QByteArray query = "format=" + queryComponent(format);
    // An empty search is dropped here, whereas articlesQuery sends it.
    if (search && !search->isEmpty()) {
        query += "&search=" + queryComponent(*search);
    }
    // fromLatin1 loses nothing: the query is plain ASCII once encoded, "é" being "%C3%A9".
    return resource + QStringLiteral("/export?") + QString::fromLatin1(query);
}

QCoro::Task<ApiResult<ApiResponse>> StockRemoteDataSource::getArticles(
    std::optional<bool> alerte, int page, std::optional<QString> search) {
    // The local copy keeps the client alive until the answer arrives, even if this data source is
    // destroyed meanwhile; nothing after the wait may touch a member.
    const std::shared_ptr<ApiClient> client = client_;
    QueryParams params = articlesQuery(alerte, page, search);
    ApiResult<ApiResponse> answer = co_await client->get(kArticles, std::move(params));
    co_return answer;
}

QCoro::Task<ApiResult<ApiResponse>> StockRemoteDataSource::getArticle(int id) {
    // No coroutine here: the client's task is returned as it is, so no frame of this class waits
    // on the answer.
    return client_->get(articlePath(id));
}

QCoro::Task<ApiResult<ApiResponse>> StockRemoteDataSource::createArticle(QJsonObject body) {
    return client_->post(kArticles, QJsonValue(std::move(body)));
}

QCoro::Task<ApiResult<ApiResponse>> StockRemoteDataSource::updateArticle(int id, QJsonObject body) {
    return client_->put(articlePath(id), QJsonValue(std::move(body)));
}

QCoro::Task<ApiResult<ApiResponse>> StockRemoteDataSource::deleteArticle(int id) {
    return client_->del(articlePath(id));
}

QCoro::Task<ApiResult<ApiResponse>> StockRemoteDataSource::getArticlesEnAlerte() {
    return client_->get(kArticles + QStringLiteral("/alerte"));
}

QCoro::Task<ApiResult<ApiResponse>> StockRemoteDataSource::getArticlesStats() {
    return client_->get(kArticles + QStringLiteral("/stats"));
}

// Common to both imports. Path, bytes and name are taken by value so that they live in the
// coroutine's frame after the caller's temporaries are gone.
QCoro::Task<ApiResult<ApiResponse>> StockRemoteDataSource::upload(QString path, QByteArray bytes,
                                                                  QString fileName) {
    const std::shared_ptr<ApiClient> client = client_;
    MultipartForm form;
    // The file is the form's single entry, named "fichier". Its name and bytes are moved in, so
    // neither parameter may be read afterwards.
    form.files.append(
        {QStringLiteral("fichier"), std::move(fileName), QByteArray(), std::move(bytes)});
    ApiResult<ApiResponse> answer = co_await client->upload(std::move(path), std::move(form));
    co_return answer;
}

QCoro::Task<ApiResult<ApiResponse>> StockRemoteDataSource::importArticles(QByteArray bytes,
                                                                          QString fileName) {
    return upload(kArticles + QStringLiteral("/import"), std::move(bytes), std::move(fileName));
}

QCoro::Task<ApiResult<QByteArray>> StockRemoteDataSource::downloadArticlesTemplate() {
    return client_->getBytes(kArticles + QStringLiteral("/template"));
}

QCoro::Task<ApiResult<QByteArray>> StockRemoteDataSource::downloadArticlesExport(
    QString format, std::optional<QString> search) {
    return client_->getBytes(exportPath(kArticles, format, search));
}

QCoro::Task<ApiResult<ApiResponse>> StockRemoteDataSource::getMagasins(int page) {
    const std::shared_ptr<ApiClient> client = client_;
    QueryParams params{{QStringLiteral("page"), QString::number(page)},
                       {QStringLiteral("per_page"), QString::number(StockRepository::kPageSize)}};
    ApiResult<ApiResponse> answer = co_await client->get(kMagasins, std::move(params));
    co_return answer;
}

QCoro::Task<ApiResult<ApiResponse>> StockRemoteDataSource::createMagasin(QJsonObject body) {
    return client_->post(kMagasins, QJsonValue(std::move(body)));
}

QCoro::Task<ApiResult<ApiResponse>> StockRemoteDataSource::updateMagasin(int id, QJsonObject body) {
    return client_->put(magasinPath(id), QJsonValue(std::move(body)));
}

QCoro::Task<ApiResult<ApiResponse>> StockRemoteDataSource::deleteMagasin(int id) {
    return client_->del(magasinPath(id));
}

QCoro::Task<ApiResult<ApiResponse>> StockRemoteDataSource::getMagasinsStats() {
    return client_->get(kMagasins + QStringLiteral("/stats"));
}

QCoro::Task<ApiResult<ApiResponse>> StockRemoteDataSource::importMagasins(QByteArray bytes,
                                                                          QString fileName) {
    return upload(kMagasins + QStringLiteral("/import"), std::move(bytes), std::move(fileName));
}

QCoro::Task<ApiResult<QByteArray>> StockRemoteDataSource::downloadMagasinsTemplate() {
    return client_->getBytes(kMagasins + QStringLiteral("/template"));
}

QCoro::Task<ApiResult<QByteArray>> StockRemoteDataSource::downloadMagasinsExport(
    QString format, std::optional<QString> search) {
    // Same encoding and empty-search rule as the article export, over the store path.
    return client_->getBytes(exportPath(kMagasins, format, search));
}

QCoro::Task<ApiResult<ApiResponse>> StockRemoteDataSource::getMouvements(int articleId) {
    const std::shared_ptr<ApiClient> client = client_;
    // Page and size are fixed; just the article id varies.
    QueryParams params{{QStringLiteral("page"), QStringLiteral("1")},
                       {QStringLiteral("per_page"), QString::number(StockRepository::kPageSize)},
                       {QStringLiteral("article_id"), QString::number(articleId)}};
    ApiResult<ApiResponse> answer = co_await client->get(kMouvements, std::move(params));
    co_return answer;
}

QCoro::Task<ApiResult<ApiResponse>> StockRemoteDataSource::createMouvement(QJsonObject body) {
    return client_->post(kMouvements, QJsonValue(std::move(body)));
}
