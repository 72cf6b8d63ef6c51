/*
 * Converts small in-memory workbooks to CSV through the reader and checks success, a refused input
 * and a module that cannot be loaded. Results have two layers: the outer one fails when the module
 * is unavailable, the inner one when the module refuses the bytes.
 */
#include "core/workbook/workbook_reader.h"

#include "support/xlsx_builder.h"

#include <gtest/gtest.h>

namespace {

TEST(WorkbookReader, ConvertsThroughTheWorkbookModule) {
    using B = XlsxBuilder;
    const QByteArray workbook =
        B().sheet(B::row(1, {B::inlineText("A1", "Marque"), B::number("B1", "12.0")})).build();
    const Result<XlsxToCsv::Bytes> converted = WorkbookReader().toCsvBytesWithBom(workbook);
    ASSERT_TRUE(converted.has_value()) << converted.error().message().toStdString();
    ASSERT_TRUE(converted->has_value());
    // The output starts with the UTF-8 byte order mark, and the stored "12.0" is written as 12.
    EXPECT_EQ(**converted, QByteArray("\xEF\xBB\xBF") + "Marque;12\n");

    // The module's own refusals come through as they are.
    const Result<XlsxToCsv::Bytes> refused =
        WorkbookReader().toCsvBytesWithBom(QByteArray("Marque;Modèle\n"));
    ASSERT_TRUE(refused.has_value());
    ASSERT_FALSE(refused->has_value());
    EXPECT_EQ(refused->error(), WorkbookError::unreadable);
}

TEST(WorkbookReader, WithoutItsModuleEveryConversionAnswersTheModulesFailure) {
    const WorkbookReader reader(OnDemandModule(QStringLiteral("/nonexistent/libkorvane_xlsx.so")));
    // The second call shows that a failed load is reported again in the same way.
    for (int call = 0; call < 2; ++call) {
        const Result<XlsxToCsv::Bytes> converted =
            reader.toCsvBytesWithBom(XlsxBuilder().sheet(XlsxBuilder::row(1, {})).build());
        ASSERT_FALSE(converted.has_value());
        EXPECT_TRUE(converted.error().message().startsWith(
            QStringLiteral("Module libkorvane_xlsx.so indisponible")))
            << converted.error().message().toStdString();
    }
}

}  // namespace
