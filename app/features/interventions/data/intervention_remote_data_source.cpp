/*
 * Builds the requests for the /interventions endpoints and hands back what the client answers,
 * without reading it. The query builders depend on their arguments alone; getInterventions and
 * exportInterventions pass their result to the client. Only getInterventions is a coroutine: the
 * other calls start the client's call and return its task directly.
 */
#include "features/interventions/data/intervention_remote_data_source.h"

#include <QStringList>

namespace {

// The calls on one record share this path, and two of them add a verb: 12 gives
// "/interventions/12", then "/interventions/12/start" or "/interventions/12/complete".
QString pathOf(int id) {
    return QStringLiteral("/interventions/") + QString::number(id);
}

}  // namespace

QueryParams InterventionRemoteDataSource::listQuery(int page, int perPage,
                                                    const std::optional<QString>& statut,
                                                    const std::optional<QString>& type,
                                                    const std::optional<QString>& search) {
    QueryParams params{{QStringLiteral("page"), QString::number(page)},
                       {QStringLiteral("per_page"), QString::number(perPage)}};
    // Presence decides, not content: a filter that holds an empty text is still sent, with an
    // empty value. A caller that wants no filter must pass none.
    if (statut) {
        params.append({QStringLiteral("statut"), *statut});
    }
    if (type) {
        params.append({QStringLiteral("type"), *type});
    }
    if (search) {
        params.append({QStringLiteral("search"), *search});
    }
    return params;
}

QueryParams InterventionRemoteDataSource::exportQuery(const QString& format,
                                                      const std::optional<QString>& statut,
                                                      const std::optional<QString>& search,
                                                      const QList<int>& ids) {
    QueryParams params{{QStringLiteral("format"), format}};
    // A selection replaces the filters, hence the early return: chosen records are asked for by id
    // alone, whatever statut and search hold. The ids keep the order given and repeats stay, so 7,
    // 7 is written "7,7".
    if (!ids.isEmpty()) {
        QStringList written;
        for (const int id : ids) {
            written.append(QString::number(id));
        }
        params.append({QStringLiteral("ids"), written.join(QLatin1Char(','))});
        return params;
    }
    if (statut) {
        params.append({QStringLiteral("statut"), *statut});
    }
    if (search) {
        params.append({QStringLiteral("search"), *search});
    }
    return params;
}

QCoro::Task<ApiResult<ApiResponse>> InterventionRemoteDataSource::getInterventions(
    int page, int perPage, std::optional<QString> statut, std::optional<QString> type,
    std::optional<QString> search) {
    // The coroutine's own reference keeps the client alive until the answer comes, even if this
    // data source is destroyed during the wait.
    const std::shared_ptr<ApiClient> client = client_;
    QueryParams params = listQuery(page, perPage, statut, type, search);
    ApiResult<ApiResponse> answer =
        co_await client->get(QStringLiteral("/interventions"), std::move(params));
    co_return answer;
}

QCoro::Task<ApiResult<ApiResponse>> InterventionRemoteDataSource::getIntervention(int id) {
    // There is no co_await, so the path is built and the client called at once, before the caller
    // awaits anything.
    return client_->get(pathOf(id));
}

QCoro::Task<ApiResult<ApiResponse>> InterventionRemoteDataSource::createIntervention(
    QJsonObject data) {
    return client_->post(QStringLiteral("/interventions"), QJsonValue(std::move(data)));
}

QCoro::Task<ApiResult<ApiResponse>> InterventionRemoteDataSource::updateIntervention(
    int id, QJsonObject data) {
    return client_->put(pathOf(id), QJsonValue(std::move(data)));
}

QCoro::Task<ApiResult<ApiResponse>> InterventionRemoteDataSource::deleteIntervention(int id) {
    return client_->del(pathOf(id));
}

QCoro::Task<ApiResult<ApiResponse>> InterventionRemoteDataSource::startIntervention(int id) {
    // Sent without a body: the path alone says what changes.
    return client_->put(pathOf(id) + QStringLiteral("/start"));
}

QCoro::Task<ApiResult<ApiResponse>> InterventionRemoteDataSource::completeIntervention(
    int id, QJsonObject data) {
    return client_->put(pathOf(id) + QStringLiteral("/complete"), QJsonValue(std::move(data)));
}

QCoro::Task<ApiResult<ApiResponse>> InterventionRemoteDataSource::getToday() {
    return client_->get(QStringLiteral("/interventions/today"));
}

QCoro::Task<ApiResult<ApiResponse>> InterventionRemoteDataSource::getStats() {
    return client_->get(QStringLiteral("/interventions/stats"));
}

QCoro::Task<ApiResult<QByteArray>> InterventionRemoteDataSource::exportInterventions(
    QString format, std::optional<QString> statut, std::optional<QString> search, QList<int> ids) {
    // Only the exact text "pdf" asks for a PDF. Any other format, "PDF" in capitals included, is
    // requested as text/csv, while the format parameter itself goes out as given.
    const QByteArray accept = format == QLatin1String("pdf") ? QByteArrayLiteral("application/pdf")
                                                             : QByteArrayLiteral("text/csv");
    return client_->download(QStringLiteral("/interventions/export"),
                             exportQuery(format, statut, search, ids), accept);
}
