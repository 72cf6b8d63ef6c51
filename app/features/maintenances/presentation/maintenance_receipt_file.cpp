/*
 * Turns a job's receipt into what the file export asks for: a download callback, a file name and
 * the messages to show. The callback makes two notifier calls in order, generation then download,
 * and turns an empty answer from either into a ServerFailure with its own text. The name is worked
 * out apart from the download, from the filtered receipt number or else the job's id.
 */
#include "features/maintenances/presentation/maintenance_receipt_file.h"

#include "core/errors/failure_message.h"
#include "features/maintenances/presentation/maintenance_notifier.h"
#include "l10n/app_localizations.h"

namespace {

// The notifier is taken by value so that the coroutine frame keeps it alive over both waits; a
// reference could dangle once the caller has returned.
QCoro::Task<Result<QByteArray>> fetchMaintenanceReceipt(
    std::shared_ptr<MaintenanceNotifier> maintenances, int id) {
    const std::optional<QString> made = co_await maintenances->generateReceipt(id);
    if (!made) {
        co_return fail(ServerFailure(
            l10n().twin(u"Erreur lors de la génération du reçu", u"Error generating the receipt")));
    }
    const std::optional<QByteArray> bytes = co_await maintenances->downloadReceipt(id);
    // An answer of zero bytes counts as a failure too, so an empty file is not passed on as a
    // receipt.
    if (!bytes || bytes->isEmpty()) {
        co_return fail(ServerFailure(l10n().twin(u"Erreur lors du téléchargement du reçu",
                                                 u"Error downloading the receipt")));
    }
    QByteArray out = *bytes;
    co_return out;
}

}  // namespace

QString MaintenanceReceiptFile::safePart(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool kept = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
                          (u >= u'0' && u <= u'9') || u == u'.' || u == u'_' || u == u'-';
        // Each UTF-16 unit is replaced one for one: "N° 12/A" becomes "N__12_A".
        out.append(kept ? c : QLatin1Char('_'));
    }
    // Runs after the replacement: "../x" is ".._x" by now and ends as "_x", while "..." ends
    // empty.
    qsizetype dots = 0;
    while (dots < out.size() && out.at(dots) == QLatin1Char('.')) {
        ++dots;
    }
    return out.mid(dots);
}

QString MaintenanceReceiptFile::name(const Maintenance& job) {
    QString part = job.numeroRecu ? safePart(*job.numeroRecu) : QString();
    if (part.isEmpty()) {
        part = QString::number(job.id.value_or(0));
    }
    return QStringLiteral("recu_") + part + QStringLiteral(".pdf");
}

FileExport::Download MaintenanceReceiptFile::download(
    std::shared_ptr<MaintenanceNotifier> maintenances, int id) {
    // A plain lambda that calls a coroutine: the task gets its own copy of the pointer and does
    // not depend on the lambda's captures. The format is ignored, a receipt being a PDF whatever
    // is asked.
    return [maintenances = std::move(maintenances), id](ExportFormat) {
        return fetchMaintenanceReceipt(maintenances, id);
    };
}

FileExport::Texts MaintenanceReceiptFile::texts() {
    FileExport::Texts texts;
    texts.success = [](ExportFormat, const QString& path) {
        return l10n().twin(u"Reçu téléchargé dans Téléchargements : ",
                           u"Receipt downloaded to Downloads: ") +
               path;
    };
    texts.failure = [](ExportFormat, const Failure& failure) {
        return failure.message().isEmpty() ? failureMessage(l10n(), failure) : failure.message();
    };
    // The saver's own words name the file or folder at fault.
    texts.notSaved = [](ExportFormat, const Failure& failure) {
        const QString why =
            failure.message().isEmpty() ? failureMessage(l10n(), failure) : failure.message();
        return l10n().twin(u"Impossible d'enregistrer le reçu : ",
                           u"Could not save the receipt: ") +
               why;
    };
    texts.notOpened = [](ExportFormat, const QString& path) {
        return l10n().twin(u"Reçu enregistré, mais impossible de l'ouvrir : ",
                           u"Receipt saved, but it could not be opened: ") +
               path;
    };
    return texts;
}
