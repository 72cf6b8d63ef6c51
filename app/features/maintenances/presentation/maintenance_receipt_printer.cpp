#include "features/maintenances/presentation/maintenance_receipt_printer.h"

#include "l10n/app_localizations.h"

#include "core/utils/background_worker.h"
#include "shared/components/dialog_latch.h"

#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <functional>
#include <memory>

namespace {

constexpr double kPictureDpi = 300.0;

// Qt PDF reads a file at once; a device may be read later, after the bytes went.
bool loadInto(QPdfDocument& document, QTemporaryFile& file, const QByteArray& pdf) {
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush()) {
        return false;
    }
    file.close();
    return document.load(file.fileName()) == QPdfDocument::Error::None && document.pageCount() > 0;
}

// Built outside coroutines (GCC 12 and capturing lambdas in coroutine bodies).
std::function<MaintenanceReceiptPrinter::Outcome()> receiptPrintJob(
    QByteArray pdf, std::shared_ptr<QPrinter> printer) {
    return [pdf = std::move(pdf), printer = std::move(printer)] {
        return MaintenanceReceiptPrinter::printTo(pdf, *printer);
    };
}

}  // namespace

bool MaintenanceReceiptPrinter::canPrint() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_ANDROID)
    return true;  // the dialog always offers printing to a PDF file here
#else
    return !QPrinterInfo::availablePrinterNames().isEmpty();
#endif
}

MaintenanceReceiptPrinter::Outcome MaintenanceReceiptPrinter::printTo(const QByteArray& pdf,
                                                                      QPrinter& printer) {
    QPdfDocument document;
    QTemporaryFile file;
    if (!loadInto(document, file, pdf)) {
        return Outcome::unreadable;
    }
    const QSizeF first = document.pagePointSize(0);
    printer.setPageOrientation(first.width() > first.height() ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer)) {
        return Outcome::failed;
    }
    const double dpi = printer.resolution();
    for (int page = 0; page < document.pageCount(); ++page) {
        if (page > 0 && !printer.newPage()) {
            painter.end();
            return Outcome::failed;
        }
        const QRect sheet = painter.viewport();
        const QSizeF points = document.pagePointSize(page);
        QSizeF size = points * (dpi / 72.0);
        size.scale(sheet.size(), Qt::KeepAspectRatio);
        // Drawn from a picture of at most 300 dpi: a printer's 1200 dpi would make an A3 page a
        // picture of several hundred megabytes for no visible gain.
        const double scale = std::min(1.0, kPictureDpi / dpi);
        const QImage image = document.render(page, (size * scale).toSize());
        const QPointF at(sheet.x() + (sheet.width() - size.width()) / 2.0,
                         sheet.y() + (sheet.height() - size.height()) / 2.0);
        painter.setViewport(sheet);
        painter.setWindow(sheet);
        painter.drawImage(QRectF(at, size), image);
    }
    return painter.end() ? Outcome::printed : Outcome::failed;
}

QCoro::Task<MaintenanceReceiptPrinter::Outcome> MaintenanceReceiptPrinter::printInBackground(
    QByteArray pdf, std::shared_ptr<QPrinter> printer) {
    // A picture of an A3 page at 300 dpi takes tens of milliseconds to render and longer to draw
    // into the print engine: neither is done on the window's thread.
    const auto worker = std::make_shared<BackgroundWorker>(QStringLiteral("ReceiptPrinter"));
    const Outcome outcome =
        co_await worker->run(receiptPrintJob(std::move(pdf), std::move(printer)));
    co_return outcome;
}

QCoro::Task<MaintenanceReceiptPrinter::Outcome> MaintenanceReceiptPrinter::print(QWidget* parent,
                                                                                 QByteArray pdf) {
    if (!canPrint()) {
        co_return Outcome::noPrinter;
    }
    QPointer<QWidget> owner(parent);
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get(), parent);
    dialog->setWindowTitle(QStringLiteral("Korvane"));
    // Ends with the dialog's answer, or with the dialog itself when it goes with its parent.
    const bool accepted = co_await DialogLatch::open(dialog.data());
    // Gone before the printer it was given.
    delete dialog.data();
    if (!owner || !accepted) {
        co_return Outcome::cancelled;
    }
    const Outcome outcome = co_await printInBackground(std::move(pdf), std::move(printer));
    co_return outcome;
}

QString MaintenanceReceiptPrinter::said(Outcome outcome) {
    switch (outcome) {
        case Outcome::printed:
            return l10n().twin(u"Reçu envoyé à l'impression", u"Receipt sent to the printer");
        case Outcome::cancelled:
            break;
        case Outcome::noPrinter:
            return l10n().twin(u"Aucune imprimante n'est disponible", u"No printer is available");
        case Outcome::unreadable:
            return l10n().twin(u"Le reçu reçu du serveur est illisible",
                               u"The receipt from the server cannot be read");
        case Outcome::failed:
            return l10n().twin(u"L'impression a échoué", u"Printing failed");
    }
    return {};
}
