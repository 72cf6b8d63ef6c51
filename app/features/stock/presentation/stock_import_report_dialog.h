#pragma once

#include "features/stock/domain/stock_import_report.h"
#include "shared/kit/import_report.h"

#include <QCoroTask>

class QWidget;

// The server's report on an imported spreadsheet of articles or stores, in the stock's words,
// shown by the screen kit's ImportReportDialog: the records created and updated, a note when the
// server read only the start of the file, and the first 30 lines in error (the others are not
// mentioned).
struct StockImportReportDialog {
    static ImportReportView viewOf(const StockImportReport& report);
    // Opens the dialog over `parent` and completes when it is closed.
    static QCoro::Task<void> show(QWidget* parent, StockImportReport report);
};
