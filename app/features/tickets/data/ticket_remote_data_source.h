#pragma once

#include "core/network/api_client.h"
#include "features/tickets/domain/ticket_export_query.h"

#include <QCoroTask>
#include <QJsonObject>

#include <memory>
#include <optional>

// The /tickets calls and the technicians of a structure. Answers each raw response or the
// client's error, unchanged.
class TicketRemoteDataSource {
  public:
    explicit TicketRemoteDataSource(std::shared_ptr<ApiClient> client)
        : client_(std::move(client)) {}

    // page, per_page (8), then statut, priorite, categorie and search, each only when given.
    static QueryParams listQuery(int page, const std::optional<QString>& statut,
                                 const std::optional<QString>& priorite,
                                 const std::optional<QString>& categorie,
                                 const std::optional<QString>& search);
    // format, then the ticked ids ("12,5,40") alone, or the filters that are set.
    static QueryParams exportQuery(const TicketExportQuery& query);

    QCoro::Task<ApiResult<ApiResponse>> getTickets(int page, std::optional<QString> statut,
                                                   std::optional<QString> priorite,
                                                   std::optional<QString> categorie,
                                                   std::optional<QString> search);
    QCoro::Task<ApiResult<ApiResponse>> getTicketById(int id);
    QCoro::Task<ApiResult<ApiResponse>> createTicket(QJsonObject data);
    QCoro::Task<ApiResult<ApiResponse>> updateTicket(int id, QJsonObject data);
    QCoro::Task<ApiResult<ApiResponse>> deleteTicket(int id);
    QCoro::Task<ApiResult<ApiResponse>> assignTicket(int id, int technicienId);
    // "solution", then "satisfaction" only when given.
    QCoro::Task<ApiResult<ApiResponse>> resolveTicket(int id, QString solution,
                                                      std::optional<int> satisfaction);
    QCoro::Task<ApiResult<ApiResponse>> generateReceipt(int id);
    QCoro::Task<ApiResult<QByteArray>> downloadReceipt(int id);
    // The file of the export, asked with its type ("application/pdf" or "text/csv").
    QCoro::Task<ApiResult<QByteArray>> exportTickets(TicketExportQuery query);
    QCoro::Task<ApiResult<ApiResponse>> getTechniciansForStructure(int structureId);

    static QString path(int id);

  private:
    std::shared_ptr<ApiClient> client_;
};
