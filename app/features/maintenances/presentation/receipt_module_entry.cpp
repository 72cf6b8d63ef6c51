// The receipt module's one entry: MaintenanceReceiptPrinter resolves it by name after loading the
// module.
#include "features/maintenances/presentation/pdf_receipt_printing.h"

extern "C" __attribute__((visibility("default"))) ReceiptPrinting*
korvane_create_receipt_printing() {
    return new PdfReceiptPrinting();
}
