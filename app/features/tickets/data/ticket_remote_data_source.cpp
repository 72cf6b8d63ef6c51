/*
 * Turns each call into one request through the shared ApiClient and hands the answer back without
 * looking inside. The static query builders shape the parameters of the list and the export, and
 * path() gives the address that single-ticket calls use or extend. Bodies for assigning and
 * resolving are built here, while those for creating and updating come ready from the caller.
 */
#include "features/tickets/data/ticket_remote_data_source.h"

#include "features/tickets/domain/ticket_repository.h"

#include <QStringList>

// path(12) gives "/tickets/12". The repository also builds the endpoints of its queued writes from
// it, so a change here moves sent and queued requests together.
QString TicketRemoteDataSource::path(int id) {
    return QStringLiteral("/tickets/") + QString::number(id);
}

QueryParams TicketRemoteDataSource::listQuery(int page, const std::optional<QString>& statut,
                                              const std::optional<QString>& priorite,
                                              const std::optional<QString>& categorie,
                                              const std::optional<QString>& search) {
    QueryParams params{{QStringLiteral("page"), QString::number(page)},
                       {QStringLiteral("per_page"), QString::number(TicketRepository::kPageSize)}};
    // Pairs each parameter name with a pointer to the caller's optional, so no text is copied
    // until it is appended. The order here is the order in the query.
    const std::pair<const char*, const std::optional<QString>*> optional[] = {
        {"statut", &statut},
        {"priorite", &priorite},
        {"categorie", &categorie},
        {"search", &search}};
    for (const auto& [name, value] : optional) {
        // Tests the optional and not its text, so a filter holding an empty string is still sent.
        // Page 2 with statut "ouvert" and search "vpn" gives page, per_page, statut, search.
        if (*value) {
            params.append({QString::fromLatin1(name), **value});
        }
    }
    return params;
}

QueryParams TicketRemoteDataSource::exportQuery(const TicketExportQuery& query) {
    QueryParams params{{QStringLiteral("format"), query.format}};
    // Ticked ids win: the early return leaves the filters out even when they are set. An empty
    // list means no selection, and the filters then apply.
    if (!query.ids.isEmpty()) {
        QStringList ids;
        for (int id : query.ids) {
            ids.append(QString::number(id));
        }
        params.append({QStringLiteral("ids"), ids.join(QLatin1Char(','))});
        return params;
    }
    const std::pair<const char*, const std::optional<QString>*> optional[] = {
        {"statut", &query.statut},
        {"priorite", &query.priorite},
        {"categorie", &query.categorie},
        {"search", &query.search}};
    for (const auto& [name, value] : optional) {
        if (*value) {
            params.append({QString::fromLatin1(name), **value});
        }
    }
    return params;
}

QCoro::Task<ApiResult<ApiResponse>> TicketRemoteDataSource::getTickets(
    int page, std::optional<QString> statut, std::optional<QString> priorite,
    std::optional<QString> categorie, std::optional<QString> search) {
    // The local copy keeps the client alive in the coroutine frame while the request is suspended,
    // even if this object goes away meanwhile. The other coroutines here do the same.
    const std::shared_ptr<ApiClient> client = client_;
    QueryParams params = listQuery(page, statut, priorite, categorie, search);
    ApiResult<ApiResponse> answer =
        co_await client->get(QStringLiteral("/tickets"), std::move(params));
    co_return answer;
}

QCoro::Task<ApiResult<ApiResponse>> TicketRemoteDataSource::getTicketById(int id) {
    const std::shared_ptr<ApiClient> client = client_;
    ApiResult<ApiResponse> answer = co_await client->get(path(id));
    co_return answer;
}

QCoro::Task<ApiResult<ApiResponse>> TicketRemoteDataSource::createTicket(QJsonObject data) {
    const std::shared_ptr<ApiClient> client = client_;
    ApiResult<ApiResponse> answer =
        co_await client->post(QStringLiteral("/tickets"), QJsonValue(std::move(data)));
    co_return answer;
}

QCoro::Task<ApiResult<ApiResponse>> TicketRemoteDataSource::updateTicket(int id, QJsonObject data) {
    const std::shared_ptr<ApiClient> client = client_;
    ApiResult<ApiResponse> answer = co_await client->put(path(id), QJsonValue(std::move(data)));
    co_return answer;
}

QCoro::Task<ApiResult<ApiResponse>> TicketRemoteDataSource::deleteTicket(int id) {
    const std::shared_ptr<ApiClient> client = client_;
    ApiResult<ApiResponse> answer = co_await client->del(path(id));
    co_return answer;
}

QCoro::Task<ApiResult<ApiResponse>> TicketRemoteDataSource::assignTicket(int id, int technicienId) {
    const std::shared_ptr<ApiClient> client = client_;
    QJsonObject body;
    body.insert(QStringLiteral("technicien_id"), technicienId);
    ApiResult<ApiResponse> answer =
        co_await client->put(path(id) + QStringLiteral("/assign"), QJsonValue(body));
    co_return answer;
}

QCoro::Task<ApiResult<ApiResponse>> TicketRemoteDataSource::resolveTicket(
    int id, QString solution, std::optional<int> satisfaction) {
    const std::shared_ptr<ApiClient> client = client_;
    QJsonObject body;
    body.insert(QStringLiteral("solution"), solution);
    // Without a rating the key is left out of the request, not sent as null.
    if (satisfaction) {
        body.insert(QStringLiteral("satisfaction"), *satisfaction);
    }
    ApiResult<ApiResponse> answer =
        co_await client->put(path(id) + QStringLiteral("/resolve"), QJsonValue(body));
    co_return answer;
}

QCoro::Task<ApiResult<ApiResponse>> TicketRemoteDataSource::generateReceipt(int id) {
    const std::shared_ptr<ApiClient> client = client_;
    // Posted without a body; downloadReceipt later fetches from the same path.
    ApiResult<ApiResponse> answer = co_await client->post(path(id) + QStringLiteral("/receipt"));
    co_return answer;
}

QCoro::Task<ApiResult<QByteArray>> TicketRemoteDataSource::downloadReceipt(int id) {
    // Not a coroutine: the client is called at once and its own task is returned for the caller to
    // await.
    return client_->getBytes(path(id) + QStringLiteral("/receipt"));
}

QCoro::Task<ApiResult<QByteArray>> TicketRemoteDataSource::exportTickets(TicketExportQuery query) {
    // The comparison is exact, so "PDF" or any other text asks for text/csv, while the format
    // parameter goes out as given.
    const QByteArray accept = query.format == QLatin1String("pdf")
                                  ? QByteArrayLiteral("application/pdf")
                                  : QByteArrayLiteral("text/csv");
    return client_->download(QStringLiteral("/tickets/export"), exportQuery(query), accept);
}

QCoro::Task<ApiResult<ApiResponse>> TicketRemoteDataSource::getTechniciansForStructure(
    int structureId) {
    const std::shared_ptr<ApiClient> client = client_;
    QueryParams params;
    params.append({QStringLiteral("structure_id"), QString::number(structureId)});
    ApiResult<ApiResponse> answer =
        co_await client->get(QStringLiteral("/users/technicians"), std::move(params));
    co_return answer;
}
