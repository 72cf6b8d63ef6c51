#pragma once

#include "core/data/answer_reader.h"
#include "core/data/base_repository.h"
#include "features/tickets/domain/ticket_repository.h"

#include <memory>

class AppLogger;
class TicketRemoteDataSource;
class WriteQueue;

// Reads the /tickets answers into results, each failure in the operation's own words. Writes
// that fail for want of network go to the offline queue, and say so only when they were queued.
class TicketRepositoryImpl final : public TicketRepository, public BaseRepository {
  public:
    TicketRepositoryImpl(std::shared_ptr<TicketRemoteDataSource> remote,
                         std::shared_ptr<WriteQueue> queue, AppLogger& logger);

    QCoro::Task<Result<PaginatedTickets>> getTickets(int page, std::optional<QString> statut,
                                                     std::optional<QString> priorite,
                                                     std::optional<QString> categorie,
                                                     std::optional<QString> search) override;
    QCoro::Task<Result<Ticket>> getTicketById(int id) override;
    QCoro::Task<Result<Ticket>> createTicket(QJsonObject body) override;
    QCoro::Task<Result<Ticket>> updateTicket(int id, QJsonObject body) override;
    QCoro::Task<Result<void>> deleteTicket(int id) override;
    QCoro::Task<Result<Ticket>> assignTicket(int id, int technicienId) override;
    QCoro::Task<Result<Ticket>> resolveTicket(int id, QString solution,
                                              std::optional<int> satisfaction) override;
    QCoro::Task<Result<QString>> generateReceipt(int id) override;
    QCoro::Task<Result<QByteArray>> downloadReceipt(int id) override;
    QCoro::Task<Result<QByteArray>> exportTickets(TicketExportQuery query) override;
    QCoro::Task<Result<QList<TicketStructureTechnician>>> getStructureTechnicians(
        int structureId) override;

    // One page of the list: "success" true, "data" a list and "pagination" an object; elements
    // that are not objects are skipped, a ticket that cannot be read spoils the page; a total
    // that cannot be read is 0, a page the one asked for.
    static Result<PaginatedTickets> readPage(const ApiResult<ApiResponse>& answer,
                                             int requestedPage);

  private:
    // A write answered with a ticket (the resolution's may sit under "ticket").
    QCoro::Task<Result<Ticket>> write(ApiResult<ApiResponse> answer, QString method,
                                      QString endpoint, QJsonObject queuedBody, QString failureText,
                                      QString queuedText, bool inner);

    std::shared_ptr<TicketRemoteDataSource> remote_;
    AnswerReader answers_;
};
