/*
 * Hands the conversion to a function resolved by name from the module, and returns whatever that
 * function wrote.
 */
#include "core/workbook/workbook_reader.h"

namespace {

using Convert = void (*)(const QByteArray& workbook, const WorkbookLimits& limits,
                         XlsxToCsv::Bytes* out);

}  // namespace

WorkbookReader::WorkbookReader(OnDemandModule module) : module_(std::move(module)) {}

Result<XlsxToCsv::Bytes> WorkbookReader::toCsvBytesWithBom(const QByteArray& workbook,
                                                           const WorkbookLimits& limits) const {
    const Result<Convert> convert = module_.resolveAs<Convert>(kConvertSymbol);
    if (!convert) {
        return fail(convert.error());
    }
    // The entry returns void and answers through this slot. A conversion error travels inside it,
    // within a successful Result.
    XlsxToCsv::Bytes out = tl::make_unexpected(WorkbookError::unreadable);
    (*convert)(workbook, limits, &out);
    return out;
}
