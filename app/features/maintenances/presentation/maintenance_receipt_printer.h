#pragma once

#include <QByteArray>
#include <QCoroTask>

class QPrinter;
class QWidget;

// Prints a receipt the server made (a PDF): the system's print dialog, then every page drawn to
// the chosen printer at its resolution, each scaled to fit its sheet.
class MaintenanceReceiptPrinter {
  public:
    enum class Outcome {
        printed,
        cancelled,   // the dialog was closed without printing
        noPrinter,   // the system offers nowhere to print
        unreadable,  // the bytes are no PDF the renderer can read
        failed,      // the printer refused the job
    };

    // Asks where to print over `parent`, then prints. Nothing when `parent` goes meanwhile
    // (answers cancelled).
    static QCoro::Task<Outcome> print(QWidget* parent, QByteArray pdf);
    // Draws every page of `pdf` to `printer`, which must not be printing yet; the sheet's
    // orientation follows the first page.
    static Outcome printTo(const QByteArray& pdf, QPrinter& printer);
    // Whether the platform offers any place to print (a printer, or a file where the platform's
    // dialog offers one).
    static bool canPrint();
};
