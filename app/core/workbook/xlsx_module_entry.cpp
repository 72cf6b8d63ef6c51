// The workbook module's one entry: WorkbookReader resolves it by name after loading the module.
#include "core/workbook/xlsx_to_csv.h"

extern "C" __attribute__((visibility("default"))) void korvane_xlsx_to_csv_bytes(
    const QByteArray& workbook, const WorkbookLimits& limits, XlsxToCsv::Bytes* out) {
    *out = XlsxToCsv::toCsvBytesWithBom(workbook, limits);
}
