#pragma once

#include "core/modules/on_demand_module.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <memory>

class QPrinter;
class QWidget;

// Prints a receipt the server made (a PDF): the system's print dialog, then every page drawn to
// the chosen printer at its resolution, each scaled to fit its sheet. The pages are rendered and
// drawn on a worker thread, one after the other, while the window goes on.
//
// Qt PDF and Qt Print Support live in the receipt module, loaded off the UI thread by the first
// print. A module that cannot be loaded answers noPrinter, its failure logged.
class MaintenanceReceiptPrinter {
  public:
    static constexpr const char* kModuleFile = "libkorvane_receipts.so";

    enum class Outcome {
        printed,
        cancelled,   // the dialog was closed without printing
        noPrinter,   // the system offers nowhere to print, or printing is not installed
        unreadable,  // the bytes are no PDF the renderer can read
        failed,      // the printer refused the job
    };

    // Asks where to print over `parent`, then prints. Nothing when `parent` goes meanwhile, the
    // dialog with it (answers cancelled).
    static QCoro::Task<Outcome> print(QWidget* parent, QByteArray pdf,
                                      OnDemandModule module = OnDemandModule(kModuleFile));
    // printTo on a worker thread of its own; `printer` is not touched elsewhere meanwhile.
    static QCoro::Task<Outcome> printInBackground(
        QByteArray pdf, std::shared_ptr<QPrinter> printer,
        OnDemandModule module = OnDemandModule(kModuleFile));
    // Draws every page of `pdf` to `printer`, which must not be printing yet; the sheet's
    // orientation follows the first page. Blocks: each page is rendered at up to 300 dpi.
    static Outcome printTo(const QByteArray& pdf, QPrinter& printer,
                           const OnDemandModule& module = OnDemandModule(kModuleFile));
    // Whether the platform offers any place to print (a printer, or a file where the platform's
    // dialog offers one).
    static bool canPrint();
    // What the page says of an outcome; nothing for a dialog closed without printing.
    static QString said(Outcome outcome);
};
