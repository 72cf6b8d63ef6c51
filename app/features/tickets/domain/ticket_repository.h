#pragma once

#include "core/errors/result.h"
#include "features/tickets/domain/ticket.h"
#include "features/tickets/domain/ticket_export_query.h"
#include "features/tickets/domain/ticket_structure_technician.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonObject>

// The help-desk tickets as the screens' states see them. Every operation answers a value or the
// failure in the user's words; nothing throws.
class TicketRepository {
  public:
    static constexpr int kPageSize = 8;

    virtual ~TicketRepository() = default;

    virtual QCoro::Task<Result<PaginatedTickets>> getTickets(int page,
                                                             std::optional<QString> statut,
                                                             std::optional<QString> priorite,
                                                             std::optional<QString> categorie,
                                                             std::optional<QString> search) = 0;
    virtual QCoro::Task<Result<Ticket>> getTicketById(int id) = 0;
    // Bodies carry "sujet", "description", "categorie" and "priorite".
    virtual QCoro::Task<Result<Ticket>> createTicket(QJsonObject body) = 0;
    virtual QCoro::Task<Result<Ticket>> updateTicket(int id, QJsonObject body) = 0;
    virtual QCoro::Task<Result<void>> deleteTicket(int id) = 0;
    virtual QCoro::Task<Result<Ticket>> assignTicket(int id, int technicienId) = 0;
    virtual QCoro::Task<Result<Ticket>> resolveTicket(int id, QString solution,
                                                      std::optional<int> satisfaction) = 0;
    // The address of the generated receipt ("" when the server gave none).
    virtual QCoro::Task<Result<QString>> generateReceipt(int id) = 0;
    virtual QCoro::Task<Result<QByteArray>> downloadReceipt(int id) = 0;
    // The file the server makes of the tickets asked for.
    virtual QCoro::Task<Result<QByteArray>> exportTickets(TicketExportQuery query) = 0;
    // The technicians of a structure; an answer that is not a success reads as none.
    virtual QCoro::Task<Result<QList<TicketStructureTechnician>>> getStructureTechnicians(
        int structureId) = 0;
};
