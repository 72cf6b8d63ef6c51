#pragma once

#include "core/errors/result.h"
#include "core/modules/on_demand_module.h"
#include "core/workbook/xlsx_to_csv.h"

// Workbooks as the application reads them: through the workbook module (libkorvane_xlsx.so, the
// only binary linking QuaZip), loaded by the first conversion. A module that cannot be loaded
// answers its Failure.
class WorkbookReader {
  public:
    static constexpr const char* kModuleFile = "libkorvane_xlsx.so";
    // The module's one entry: void (const QByteArray& workbook, const WorkbookLimits& limits,
    // XlsxToCsv::Bytes* out), XlsxToCsv::toCsvBytesWithBom.
    static constexpr const char* kConvertSymbol = "korvane_xlsx_to_csv_bytes";

    explicit WorkbookReader(OnDemandModule module = OnDemandModule(kModuleFile));

    // XlsxToCsv::toCsvBytesWithBom. Blocking, the module's load included: callers run it on a
    // worker thread.
    Result<XlsxToCsv::Bytes> toCsvBytesWithBom(const QByteArray& workbook,
                                               const WorkbookLimits& limits = {}) const;

  private:
    OnDemandModule module_;
};
