#pragma once

#include "features/maintenances/presentation/maintenance_receipt_printer.h"

#include <QByteArray>

#include <memory>

class QDialog;
class QPrinter;
class QWidget;

// What the receipt module (libkorvane_receipts.so, the only binary linking Qt PDF and Qt Print
// Support) does for MaintenanceReceiptPrinter.
class ReceiptPrinting {
  public:
    // The module's one entry: ReceiptPrinting* ().
    static constexpr const char* kFactorySymbol = "korvane_create_receipt_printing";

    virtual ~ReceiptPrinting() = default;

    // Whether the platform offers any place to print.
    virtual bool canPrint() = 0;
    // A printer at high resolution, for the system's print dialog to set up.
    virtual std::shared_ptr<QPrinter> newPrinter() = 0;
    // The system's print dialog for `printer` over `parent`, not shown yet.
    virtual QDialog* newPrintDialog(QPrinter* printer, QWidget* parent) = 0;
    // MaintenanceReceiptPrinter::printTo.
    virtual MaintenanceReceiptPrinter::Outcome printTo(const QByteArray& pdf,
                                                       QPrinter& printer) = 0;
};
