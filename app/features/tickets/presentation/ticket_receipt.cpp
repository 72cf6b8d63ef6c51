/*
 * Fetches a ticket's receipt in two server steps and words the outcome for FileExport. The
 * download function and the failure text share one flag, through which the text learns whether
 * generation or download stopped.
 */
#include "features/tickets/presentation/ticket_receipt.h"

#include "features/tickets/presentation/ticket_notifier.h"
#include "l10n/app_localizations.h"

namespace {

QCoro::Task<Result<QByteArray>> generatedReceipt(std::shared_ptr<TicketNotifier> tickets, int id,
                                                 std::shared_ptr<bool> notGenerated) {
    const Result<QString> generated = co_await tickets->generateReceipt(id);
    // Without a generated receipt the download is not tried. The flag is set before the failure is
    // returned, so the text built from it can read it.
    if (!generated) {
        *notGenerated = true;
        co_return fail(generated.error());
    }
    Result<QByteArray> bytes = co_await tickets->downloadReceipt(id);
    co_return bytes;
}

}  // namespace

TicketReceipt::TicketReceipt(std::shared_ptr<TicketNotifier> tickets, int id)
    : tickets_(std::move(tickets)), id_(id) {}

QString TicketReceipt::fileName(int id) {
    return QStringLiteral("recu_ticket_%1.pdf").arg(id);
}

// Copies the members instead of capturing `this`, so the function stays usable after the
// TicketReceipt is gone.
FileExport::Download TicketReceipt::download() const {
    return [tickets = tickets_, id = id_, notGenerated = notGenerated_](ExportFormat) {
        return generatedReceipt(tickets, id, notGenerated);
    };
}

FileExport::Texts TicketReceipt::texts() const {
    return {[](ExportFormat, const QString& path) {
                return l10n().twin(u"Reçu téléchargé : ", u"Receipt downloaded: ") + path;
            },
            [notGenerated = notGenerated_](ExportFormat, const Failure&) {
                // The failure's own message is not shown here; the flag alone picks the sentence.
                return *notGenerated ? l10n().twin(u"Impossible de générer le reçu",
                                                   u"Unable to generate the receipt")
                                     : l10n().twin(u"Erreur lors du téléchargement du reçu",
                                                   u"Error downloading the receipt");
            }};
}
