/*
 * Prints a receipt PDF through a ReceiptPrinting whose factory is looked up by name in a module at
 * run time. print() checks that there is somewhere to print, resolves the factory in the
 * background, shows the dialog, then hands the bytes and the chosen printer to
 * printInBackground(). That runs printTo() on a worker, which resolves the factory again and makes
 * a ReceiptPrinting of its own. Every way out is an Outcome, which said() turns into text.
 */
#include "features/maintenances/presentation/maintenance_receipt_printer.h"

#include "core/logging/app_logger.h"
#include "core/utils/background_worker.h"
#include "features/maintenances/presentation/receipt_printing.h"
#include "shared/components/dialog_latch.h"
#include "l10n/app_localizations.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

namespace {

using Factory = ReceiptPrinting* (*)();

// Takes ownership of the object the factory allocates, and answers null when the symbol did not
// resolve, so callers test the pointer. The cast holds only while the exported function takes no
// argument and returns ReceiptPrinting*; the compiler cannot check it.
std::unique_ptr<ReceiptPrinting> printingFrom(const Result<QFunctionPointer>& factory) {
    if (!factory) {
        AppLogger::instance().warning(factory.error().message(), QStringLiteral("MAINTENANCES"));
        return nullptr;
    }
    return std::unique_ptr<ReceiptPrinting>(reinterpret_cast<Factory>(*factory)());
}

// Built outside coroutines (GCC 12 and capturing lambdas in coroutine bodies).
std::function<MaintenanceReceiptPrinter::Outcome()> receiptPrintJob(
    QByteArray pdf, std::shared_ptr<QPrinter> printer, OnDemandModule module) {
    // The closure owns the bytes and the module and shares the printer, so the references given to
    // printTo() stay valid for as long as the job runs.
    return [pdf = std::move(pdf), printer = std::move(printer), module = std::move(module)] {
        return MaintenanceReceiptPrinter::printTo(pdf, *printer, module);
    };
}

}  // namespace

bool MaintenanceReceiptPrinter::canPrint() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_ANDROID)
    return true;  // the dialog always offers printing to a PDF file here
#else
    const std::unique_ptr<ReceiptPrinting> printing =
        printingFrom(OnDemandModule(kModuleFile).resolve(ReceiptPrinting::kFactorySymbol));
    return printing && printing->canPrint();
#endif
}

MaintenanceReceiptPrinter::Outcome MaintenanceReceiptPrinter::printTo(
    const QByteArray& pdf, QPrinter& printer, const OnDemandModule& module) {
    const std::unique_ptr<ReceiptPrinting> printing =
        printingFrom(module.resolve(ReceiptPrinting::kFactorySymbol));
    return printing ? printing->printTo(pdf, printer) : Outcome::noPrinter;
}

QCoro::Task<MaintenanceReceiptPrinter::Outcome> MaintenanceReceiptPrinter::printInBackground(
    QByteArray pdf, std::shared_ptr<QPrinter> printer, OnDemandModule module) {
    // A picture of an A3 page at 300 dpi takes tens of milliseconds to render and longer to draw
    // into the print engine: neither is done on the window's thread.
    const auto worker = std::make_shared<BackgroundWorker>(QStringLiteral("ReceiptPrinter"));
    // The worker is a local of the coroutine, so the frame keeps it until the job has answered.
    const Outcome outcome = co_await worker->run(
        receiptPrintJob(std::move(pdf), std::move(printer), std::move(module)));
    co_return outcome;
}

QCoro::Task<MaintenanceReceiptPrinter::Outcome> MaintenanceReceiptPrinter::print(
    QWidget* parent, QByteArray pdf, OnDemandModule module) {
    if (!canPrint()) {
        co_return Outcome::noPrinter;
    }
    // The parent may be destroyed during either wait below. This pointer then turns null, and the
    // raw `parent` is used only after it has been tested.
    QPointer<QWidget> owner(parent);
    const Result<QFunctionPointer> factory =
        co_await module.resolveInBackground(ReceiptPrinting::kFactorySymbol);
    const std::unique_ptr<ReceiptPrinting> printing = printingFrom(factory);
    if (!printing) {
        co_return Outcome::noPrinter;
    }
    if (!owner) {
        co_return Outcome::cancelled;
    }
    const std::shared_ptr<QPrinter> printer = printing->newPrinter();
    // The dialog holds the printer as a raw pointer, so the printer has to outlive it. The dialog
    // is tracked because its parent may delete it during the wait; deleting the null pointer left
    // then does nothing.
    QPointer<QDialog> dialog = printing->newPrintDialog(printer.get(), parent);
    dialog->setWindowTitle(QStringLiteral("Korvane"));
    // Ends with the dialog's answer, or with the dialog itself when it goes with its parent.
    const bool accepted = co_await DialogLatch::open(dialog.data());
    // Gone before the printer it was given.
    delete dialog.data();
    // The owner is tested again because it may have gone while the dialog was open.
    if (!owner || !accepted) {
        co_return Outcome::cancelled;
    }
    const Outcome outcome = co_await printInBackground(std::move(pdf), printer, std::move(module));
    co_return outcome;
}

QString MaintenanceReceiptPrinter::said(Outcome outcome) {
    // There is no default label, so a compiler that warns about unhandled enum values can point
    // out an outcome added later.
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
