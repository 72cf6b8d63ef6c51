#pragma once

#include "features/maintenances/presentation/receipt_printing.h"

// Receipts through Qt PDF and Qt Print Support. Built into the receipt module only.
class PdfReceiptPrinting final : public ReceiptPrinting {
  public:
    bool canPrint() override;
    std::shared_ptr<QPrinter> newPrinter() override;
    QDialog* newPrintDialog(QPrinter* printer, QWidget* parent) override;
    MaintenanceReceiptPrinter::Outcome printTo(const QByteArray& pdf, QPrinter& printer) override;
};
