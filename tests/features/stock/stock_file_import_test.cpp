/*
 * Checks how StockFileImport fits a stock notifier into the general file import: its limits, and
 * the text shown when a pick, an upload or a template download fails. flowOn() hands over the two
 * coroutines of a StubNotifier, and the test changes the stub's fields between calls to steer each
 * outcome. The order of the steps matters, because an error text set midway stays in the stub for
 * the later ones.
 */
#include "features/stock/presentation/stock_file_import.h"

#include "support/coro.h"

#include <gtest/gtest.h>

namespace {

// A stock notifier as the import flow sees it: answers nothing after leaving its text.
struct StubState {
    std::optional<QString> errorMessage;
};
struct StubNotifier {
    StubState state_;
    std::optional<StockImportReport> report;
    std::optional<QByteArray> templateBytes;
    // Returns a reference, so a text the test puts in state_ after flowOn() is still seen by the
    // flow.
    const StubState& state() const { return state_; }
    QCoro::Task<std::optional<StockImportReport>> importRows(QByteArray, QString) {
        co_return report;
    }
    QCoro::Task<std::optional<QByteArray>> downloadTemplate() { co_return templateBytes; }
};

FileImport::Dependencies flowOn(const std::shared_ptr<StubNotifier>& notifier) {
    return StockFileImport::dependencies(
        notifier, &StubNotifier::importRows, &StubNotifier::downloadTemplate,
        {QStringLiteral("Importer les articles"), QStringLiteral("modele-import-articles.xlsx")});
}

}  // namespace

TEST(StockFileImport, RefusalsAndFailuresSayTheStocksWords) {
    auto notifier = std::make_shared<StubNotifier>();
    const FileImport::Dependencies d = flowOn(notifier);
    EXPECT_EQ(d.byteLimit, 50 * 1024 * 1024);
    EXPECT_TRUE(d.extensions.isEmpty()) << "the server reads what the person picks";
    EXPECT_FALSE(d.workbookAsCsv);
    EXPECT_EQ(d.templateName, QStringLiteral("modele-import-articles.xlsx"));
    // For pickFailed the first argument is the reason and is shown; for the other two it is the
    // file name and is left out.
    EXPECT_EQ(d.texts.refused(QStringLiteral("disque illisible"), ImportRefusal::pickFailed),
              QStringLiteral("Échec de l'import : disque illisible"));
    EXPECT_EQ(d.texts.refused(QStringLiteral("a.csv"), ImportRefusal::empty),
              QStringLiteral("Échec de l'import"));
    EXPECT_EQ(d.texts.refused(QStringLiteral("a.csv"), ImportRefusal::tooLarge),
              QStringLiteral("Échec de l'import : fichier trop volumineux"));

    // The upload: the notifier's text when it left one, else the flow's.
    Result<ImportOutcome> failed = await(d.upload(QByteArray("x"), QStringLiteral("a.csv")));
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(d.texts.failure(failed.error(), QStringLiteral("a.csv")),
              QStringLiteral("Échec de l'import"));
    notifier->state_.errorMessage = QStringLiteral("Colonnes manquantes");
    failed = await(d.upload(QByteArray("x"), QStringLiteral("a.csv")));
    EXPECT_EQ(d.texts.failure(failed.error(), QStringLiteral("a.csv")),
              QStringLiteral("Colonnes manquantes"));
    // errorMessage is still set, yet the upload now succeeds: having a report decides, not the
    // lack of an error text.
    notifier->report = StockImportReport{};
    notifier->report->crees = 2;
    const Result<ImportOutcome> done = await(d.upload(QByteArray("x"), QStringLiteral("a.csv")));
    ASSERT_TRUE(done.has_value());
    EXPECT_FALSE(done->doneText.has_value()) << "the report dialog always shows";

    // The template: its download's failure in the notifier's words, an empty answer or a failed
    // save in the flow's.
    const Result<QByteArray> none = await(d.downloadTemplate());
    ASSERT_FALSE(none.has_value());
    EXPECT_EQ(d.texts.templateFailure(none.error()), QStringLiteral("Colonnes manquantes"));
    EXPECT_EQ(d.texts.templateFailure(FileExport::emptyAnswer()),
              QStringLiteral("Échec du téléchargement du modèle"));
    const FileExport::Save failing = [](QByteArray, QString) -> QCoro::Task<Result<QString>> {
        co_return fail(ServerFailure(QStringLiteral("Disque plein")));
    };
    // quietSave hides the reason of the failed save: "Disque plein" gives way to the general
    // template text.
    const Result<QString> saved =
        await(StockFileImport::quietSave(failing)(QByteArray("x"), QStringLiteral("m.xlsx")));
    ASSERT_FALSE(saved.has_value());
    EXPECT_EQ(d.texts.templateFailure(saved.error()),
              QStringLiteral("Échec du téléchargement du modèle"));
}
