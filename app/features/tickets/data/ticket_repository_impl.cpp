/*
 * Awaits the data source, then turns its raw answer into an entity, a list, bytes or a Failure
 * carrying a French text. Reads end there, but a write that met a network error is handed to the
 * offline queue with its method, endpoint and body. Creating, updating, assigning and resolving
 * share write() for this; deleting follows the same path by itself because it has no ticket to
 * return. Most answers go through answers_ with one of two rule sets: errorRules when the call
 * failed, answerRules when an answer came back. The list page and the technicians check their body
 * by hand.
 */
#include "features/tickets/data/ticket_repository_impl.h"

#include "core/data/write_queue.h"
#include "core/logging/app_logger.h"
#include "features/tickets/data/ticket_model.h"
#include "features/tickets/data/ticket_remote_data_source.h"

#include <cmath>

namespace {

// Shared by the member reader and the one readPage builds, so both work under the same tag.
const QString kTag = QStringLiteral("TICKETS");

QString loadText() {
    return QStringLiteral("Erreur lors du chargement des tickets");
}

// How an answer that came back is read: a refusal gives the server's message trimmed (or the
// operation's text), an answer of the wrong shape the operation's text.
FailureRules answerRules(const QString& operation, const QString& fallback) {
    FailureRules rules = FailureRules::named(operation);
    rules.text = fallback;
    rules.refused = FailureRules::Refused::trimmedMessageOrText;
    rules.other = FailureRules::Other::text;
    return rules;
}

// How a call that failed is read: no network apart, always the operation's text.
FailureRules errorRules(const QString& operation, const QString& text) {
    FailureRules rules = FailureRules::named(operation);
    rules.text = text;
    rules.errorAnswer = FailureRules::ErrorAnswer::textOnly;
    rules.other = FailureRules::Other::text;
    return rules;
}

// A pagination number: an integer as is, a real cut toward zero, text holding a decimal integer;
// the fallback otherwise.
int paginationNumber(const JsonValue& value, int fallback) {
    // Examples with fallback 0: 41 gives 41, 12.9 gives 12, "41" gives 41, and "abc" gives 0.
    if (value.isInteger()) {
        return value.integer().value_or(fallback);
    }
    if (value.isReal()) {
        const double number = value.number().value_or(0);
        // Infinity and NaN have no integer value, so they are caught before the cast.
        return std::isfinite(number) ? static_cast<int>(std::trunc(number)) : fallback;
    }
    // Empty text, text with a fraction such as "12.5" and numbers too large for an int leave ok
    // false, which selects the fallback.
    bool ok = false;
    const int parsed = value.text().toInt(&ok, 10);
    return ok ? parsed : fallback;
}

// Accepts both shapes of a resolution's answer: the ticket under "ticket", or data being the
// ticket itself. A "ticket" that is not an object is ignored and data is read instead.
std::optional<Ticket> resolvedTicket(const JsonValue& data) {
    const JsonValue inner = data["ticket"];
    return TicketModel::entityOf(inner.isObject() ? inner : data);
}

}  // namespace

// The queue goes to the base class and is not held here; only the data source and the reader are
// members.
TicketRepositoryImpl::TicketRepositoryImpl(std::shared_ptr<TicketRemoteDataSource> remote,
                                           std::shared_ptr<WriteQueue> queue, AppLogger& logger)
    : BaseRepository(std::move(queue)), remote_(std::move(remote)), answers_(kTag, logger) {}

Result<PaginatedTickets> TicketRepositoryImpl::readPage(const ApiResult<ApiResponse>& answer,
                                                        int requestedPage) {
    // The method is static and cannot reach answers_, so it builds its own reader on the global
    // logger.
    const AnswerReader answers(kTag, AppLogger::instance());
    if (!answer) {
        return fail(answers.failureOf(
            answer.error(), errorRules(QStringLiteral("Chargement des tickets"), loadText())));
    }
    const JsonValue body = answer->body;
    const JsonValue data = body["data"];
    const JsonValue pagination = body["pagination"];
    // The flag must hold exactly true: an empty optional fails the page just as false does. This
    // is stricter than deleteTicket, which lets a missing flag pass.
    if (!body.isObject() || body["success"].boolean() != std::optional<bool>(true) ||
        !data.isArray() || !pagination.isObject()) {
        return fail(ServerFailure(loadText()));
    }
    PaginatedTickets page;
    // A list of ticket, null, ticket gives two items, but one object with a number as its sujet
    // fails the page and drops the tickets already read.
    for (const JsonValue& element : data) {
        if (!element.isObject()) {
            continue;
        }
        std::optional<Ticket> ticket = TicketModel::entityOf(element);
        if (!ticket) {
            return fail(ServerFailure(loadText()));
        }
        page.items.append(std::move(*ticket));
    }
    // The total comes from the server and is independent of the number of items read, so skipped
    // elements do not lower it.
    page.total = paginationNumber(pagination["total"], 0);
    page.page = paginationNumber(pagination["page"], requestedPage);
    // The size that listQuery asks for, not one read from the answer.
    page.perPage = TicketRepository::kPageSize;
    return page;
}

QCoro::Task<Result<PaginatedTickets>> TicketRepositoryImpl::getTickets(
    int page, std::optional<QString> statut, std::optional<QString> priorite,
    std::optional<QString> categorie, std::optional<QString> search) {
    // Keeps the data source alive across the await. Nothing after it touches a member, since
    // readPage is static.
    const std::shared_ptr<TicketRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->getTickets(
        page, std::move(statut), std::move(priorite), std::move(categorie), std::move(search));
    co_return readPage(answer, page);
}

QCoro::Task<Result<Ticket>> TicketRepositoryImpl::getTicketById(int id) {
    // The data source is held as in getTickets, but answers_ is read after the await, so the
    // repository must still exist when the call resumes. The same holds for the other methods that
    // use answers_.
    const std::shared_ptr<TicketRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->getTicketById(id);
    // The operation's name carries the id, while the texts given as failures stay general: one for
    // a call that failed, another for an answer without a usable ticket.
    const QString operation = QStringLiteral("Chargement du ticket ") + QString::number(id);
    if (!answer) {
        co_return fail(answers_.failureOf(
            answer.error(),
            errorRules(operation, QStringLiteral("Erreur lors du chargement du ticket"))));
    }
    co_return answers_.item<Ticket>(answer,
                                    answerRules(operation, QStringLiteral("Ticket introuvable")),
                                    &TicketModel::entityOf);
}

// Takes over once the request has been answered. The method, endpoint and queuedBody matter only
// when the network failed; failureText serves as both the operation's name and its text.
QCoro::Task<Result<Ticket>> TicketRepositoryImpl::write(ApiResult<ApiResponse> answer,
                                                        QString method, QString endpoint,
                                                        QJsonObject queuedBody, QString failureText,
                                                        QString queuedText, bool inner) {
    if (!answer) {
        // Only network errors reach the queue. Any other error is returned at once and the write
        // is not kept for later.
        if (isNetworkError(answer.error())) {
            Failure failure = co_await offlineWriteFailure(std::move(method), std::move(endpoint),
                                                           std::move(queuedBody), queuedText);
            // A queued write is still a failure for the caller, because there is no ticket to
            // return yet. A caller that wants to treat it differently has to look at the Failure.
            co_return fail(failure);
        }
        co_return fail(answers_.failureOf(answer.error(), errorRules(failureText, failureText)));
    }
    const FailureRules rules = answerRules(failureText, failureText);
    // Chooses the reader: resolvedTicket also looks under "ticket", entityOf reads data directly.
    if (inner) {
        co_return answers_.item<Ticket>(answer, rules, &resolvedTicket);
    }
    co_return answers_.item<Ticket>(answer, rules, &TicketModel::entityOf);
}

QCoro::Task<Result<Ticket>> TicketRepositoryImpl::createTicket(QJsonObject body) {
    const std::shared_ptr<TicketRemoteDataSource> remote = remote_;
    // The body is copied and not moved, because write needs the same object again for the queue.
    ApiResult<ApiResponse> answer = co_await remote->createTicket(body);
    Result<Ticket> result =
        co_await write(std::move(answer), QStringLiteral("POST"), QStringLiteral("/tickets"), body,
                       QStringLiteral("Erreur lors de la création du ticket"),
                       QStringLiteral("Ticket mis en file d'attente pour synchronisation"), false);
    co_return result;
}

QCoro::Task<Result<Ticket>> TicketRepositoryImpl::updateTicket(int id, QJsonObject body) {
    const std::shared_ptr<TicketRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->updateTicket(id, body);
    Result<Ticket> result =
        co_await write(std::move(answer), QStringLiteral("PUT"), TicketRemoteDataSource::path(id),
                       body, QStringLiteral("Erreur lors de la mise à jour du ticket"),
                       QStringLiteral("Ticket mis en file d'attente pour synchronisation"), false);
    co_return result;
}

QCoro::Task<Result<void>> TicketRepositoryImpl::deleteTicket(int id) {
    const std::shared_ptr<TicketRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->deleteTicket(id);
    const QString text = QStringLiteral("Erreur lors de la suppression du ticket");
    if (!answer) {
        if (isNetworkError(answer.error())) {
            // A deletion has no body, so an empty object is queued with it.
            Failure failure = co_await offlineWriteFailure(
                QStringLiteral("DELETE"), TicketRemoteDataSource::path(id), QJsonObject(),
                QStringLiteral("Suppression mise en file d'attente pour synchronisation"));
            co_return fail(failure);
        }
        co_return fail(answers_.failureOf(answer.error(), errorRules(text, text)));
    }
    // An answer whose body says it did not succeed is a refusal, whatever its status; an empty
    // or other body is a success.
    const JsonValue success = answer->body["success"];
    // The absence test comes first so that an object without the flag, such as {}, counts as
    // deleted.
    if (answer->body.isObject() && !success.isAbsent() && !success.flag(true)) {
        co_return fail(answers_.refusal(*answer, answerRules(text, text)));
    }
    co_return ok();
}

QCoro::Task<Result<Ticket>> TicketRepositoryImpl::assignTicket(int id, int technicienId) {
    const std::shared_ptr<TicketRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->assignTicket(id, technicienId);
    // The data source builds its own body from the id, so the queued one is rebuilt here. The key
    // and the /assign suffix must match those in TicketRemoteDataSource::assignTicket.
    QJsonObject queued;
    queued.insert(QStringLiteral("technicien_id"), technicienId);
    Result<Ticket> result = co_await write(
        std::move(answer), QStringLiteral("PUT"),
        TicketRemoteDataSource::path(id) + QStringLiteral("/assign"), queued,
        QStringLiteral("Erreur lors de l'assignation du ticket"),
        QStringLiteral("Assignation mise en file d'attente pour synchronisation"), false);
    co_return result;
}

QCoro::Task<Result<Ticket>> TicketRepositoryImpl::resolveTicket(int id, QString solution,
                                                                std::optional<int> satisfaction) {
    const std::shared_ptr<TicketRemoteDataSource> remote = remote_;
    // The solution is passed as a copy because the queued body needs it below.
    ApiResult<ApiResponse> answer = co_await remote->resolveTicket(id, solution, satisfaction);
    // The queued body always carries the rating, null without one.
    QJsonObject queued;
    queued.insert(QStringLiteral("solution"), solution);
    queued.insert(QStringLiteral("satisfaction"),
                  satisfaction ? QJsonValue(*satisfaction) : QJsonValue(QJsonValue::Null));
    // The last argument, true, makes write accept a ticket nested under "ticket"; resolving is the
    // only write that asks for this.
    Result<Ticket> result = co_await write(
        std::move(answer), QStringLiteral("PUT"),
        TicketRemoteDataSource::path(id) + QStringLiteral("/resolve"), queued,
        QStringLiteral("Erreur lors de la résolution du ticket"),
        QStringLiteral("Résolution mise en file d'attente pour synchronisation"), true);
    co_return result;
}

QCoro::Task<Result<QString>> TicketRepositoryImpl::generateReceipt(int id) {
    const std::shared_ptr<TicketRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->generateReceipt(id);
    const QString text = QStringLiteral("Erreur lors de la génération du reçu");
    if (!answer) {
        co_return fail(answers_.failureOf(answer.error(), errorRules(text, text)));
    }
    // Checks run in order: the call, the envelope, then the shape of data. A failure from the
    // envelope is passed on as it is.
    Result<ApiEnvelope> envelope = answers_.envelope(answer, answerRules(text, text));
    if (!envelope) {
        co_return fail(envelope.error());
    }
    if (!envelope->data.isObject()) {
        co_return fail(ServerFailure(text));
    }
    // Only the data object is checked. The address is passed on as read, so a caller must be ready
    // for an empty one.
    QString url = envelope->data["file_url"].text();
    co_return url;
}

QCoro::Task<Result<QByteArray>> TicketRepositoryImpl::downloadReceipt(int id) {
    const std::shared_ptr<TicketRemoteDataSource> remote = remote_;
    ApiResult<QByteArray> answer = co_await remote->downloadReceipt(id);
    if (!answer) {
        const QString text = QStringLiteral("Erreur lors du téléchargement du reçu");
        co_return fail(answers_.failureOf(answer.error(), errorRules(text, text)));
    }
    // The bytes are handed over unexamined; nothing here checks that they form a document.
    QByteArray bytes = std::move(*answer);
    co_return bytes;
}

QCoro::Task<Result<QByteArray>> TicketRepositoryImpl::exportTickets(TicketExportQuery query) {
    const std::shared_ptr<TicketRemoteDataSource> remote = remote_;
    // The query can be moved, since an export is never queued and nothing needs it afterwards.
    ApiResult<QByteArray> answer = co_await remote->exportTickets(std::move(query));
    if (!answer) {
        // The client's own description, which never carries the query.
        const ApiError error = answer.error();
        // Unlike the other methods, this one uses no rule set: a network error gives a plain
        // NetworkFailure, anything else the client's text.
        if (isNetworkError(error)) {
            co_return fail(NetworkFailure());
        }
        co_return fail(ServerFailure(error.toString()));
    }
    QByteArray bytes = std::move(*answer);
    co_return bytes;
}

QCoro::Task<Result<QList<TicketStructureTechnician>>> TicketRepositoryImpl::getStructureTechnicians(
    int structureId) {
    const std::shared_ptr<TicketRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->getTechniciansForStructure(structureId);
    if (!answer) {
        const QString text = QStringLiteral("Erreur lors du chargement des techniciens");
        co_return fail(answers_.failureOf(answer.error(), errorRules(text, text)));
    }
    QList<TicketStructureTechnician> technicians;
    const JsonValue body = answer->body;
    const JsonValue data = body["data"];
    // An answer of another shape leaves the list empty and still counts as a success, whereas
    // readPage fails. Callers cannot tell it from a structure without technicians.
    if (body.isObject() && body["success"].boolean() == std::optional<bool>(true) &&
        data.isArray()) {
        for (const JsonValue& element : data) {
            if (!element.isObject()) {
                continue;
            }
            // The values are positional: id, full name, telephone. An id of "12" gives 12, while
            // one that cannot be read gives 0, so 0 does not identify a technician.
            technicians.append({TicketModel::integerOf(element["id"]).value_or(0),
                                element["nom_complet"].text(), element["telephone"].text()});
        }
    }
    co_return technicians;
}
