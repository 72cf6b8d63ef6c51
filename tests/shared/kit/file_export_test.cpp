/*
 * Follows an export from the request to the notice: download the bytes, name the file after the
 * day, save it, then tell the person how it went. The exporter gets its download, clock, texts,
 * notice and save as functions or objects, so the tests replace them and hold a download pending
 * until they answer it. While one run is pending the exporter is busy and refuses another. Later
 * tests put the menu button in front of the same exporter and check how it is disabled, held, and
 * shown behind a progress dialog.
 */
#include "shared/kit/file_export.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/save_progress_dialog.h"

#include "core/time/fixed_clock.h"
#include "core/utils/file_saver.h"
#include "scripted_call.h"
#include "support/coro.h"
#include "support/dependency_reports.h"

#include <QFile>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ExportFormats, DatedFileNamesHaveTwoDigitMonthAndDayAndTheFormatsExtension) {
    struct Case {
        QDate day;
        ExportFormat format;
        QString name;
    };
    // The 5th of March and the 9th of January need padding with zeros, as in 2026-03-05; the 31st
    // of December does not.
    for (const Case& c : {Case{{2026, 3, 5}, ExportFormat::csv, "structures_2026-03-05.csv"},
                          Case{{2025, 12, 31}, ExportFormat::pdf, "structures_2025-12-31.pdf"},
                          Case{{2026, 1, 9}, ExportFormat::xlsx, "structures_2026-01-09.xlsx"}}) {
        EXPECT_EQ(ExportFormats::datedFileName(QStringLiteral("structures"), c.day, c.format),
                  c.name);
    }
}

// What one save was asked to write, and under which name.
struct Saved {
    QByteArray bytes;
    QString name;
};

// Notes the save before deciding its outcome, so a save that fails still counts as attempted. On
// success it answers a made-up full path ending in the name.
QCoro::Task<Result<QString>> recordSave(QByteArray bytes, QString name, std::vector<Saved>* saved,
                                        std::optional<Failure> failure) {
    saved->push_back({bytes, name});
    if (failure) {
        co_return fail(*failure);
    }
    co_return QStringLiteral("/home/a/Téléchargements/") + name;
}

class FileExportTest : public ::testing::Test {
  protected:
    // Returns a complete set that writes to the fixture's own logs. The functions hold this, so
    // they are valid only while the fixture lives. A test may change one entry before building its
    // exporter.
    FileExport::Dependencies dependencies() {
        FileExport::Dependencies d;
        // Records the format's code as the argument and stays pending until the test answers that
        // call by its index.
        d.download = [this](ExportFormat f) {
            return downloads.call({ExportFormats::code(f)});
        };
        d.fileBase = QStringLiteral("interventions");
        // The clock stands still on 7 March 2025, which is why the expected names end in
        // 2025-03-07.
        d.clock = std::make_shared<FixedClock>(QDateTime(QDate(2025, 3, 7), QTime(10, 0)));
        d.texts.success = [](ExportFormat f, const QString& path) {
            return ExportFormats::code(f) + QStringLiteral(" → ") + path;
        };
        d.texts.failure = [](ExportFormat, const Failure& failure) {
            return QStringLiteral("Erreur lors de l'export : ") + failure.message();
        };
        d.notice = [this](const QString& text, bool error) {
            notices.push_back({text, error});
        };
        // saveFailure is read when the save happens, so a test can set it at any moment before
        // that.
        d.save = [this](QByteArray b, QString n) {
            return recordSave(std::move(b), std::move(n), &saved, saveFailure);
        };
        return d;
    }
    ScriptedCall<Result<QByteArray>> downloads;
    std::vector<Saved> saved;
    std::optional<Failure> saveFailure;
    std::vector<std::pair<QString, bool>> notices;
};

TEST_F(FileExportTest, AMissingDownloadOrClockIsReportedAndTheRunFailsWithoutACrash) {
    struct Case {
        const char* name;
        std::function<void(FileExport::Dependencies&)> strip;
        QStringList reported;  // when built, then when run
    };
    // A download that is absent is reported once over building and running, an absent clock at
    // both moments.
    const Case cases[] = {
        {"no download",
         [](FileExport::Dependencies& d) { d.download = nullptr; },
         {"FileExport.download"}},
        {"no clock",
         [](FileExport::Dependencies& d) { d.clock = nullptr; },
         {"FileExport.clock", "FileExport.clock"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created before the exporter, so that it also catches what the constructor reports, and
        // inside the loop, so each case starts with an empty list.
        DependencyReports gaps;
        FileExport::Dependencies d = dependencies();
        c.strip(d);
        FileExport exporter(std::move(d));
        // Nobody answers a download here, so the await can end only because the run gives up
        // before waiting for one.
        const Result<QString> run = await(exporter.run(ExportFormat::csv));
        EXPECT_FALSE(run.has_value());
        EXPECT_EQ(gaps.reports, c.reported);
        EXPECT_FALSE(exporter.isBusy());
        EXPECT_TRUE(saved.empty());
    }
}

TEST_F(FileExportTest, SavesTheBytesUnderTheDatedNameAndSaysWhereTheyWent) {
    FileExport exporter(dependencies());
    // The run starts at once, without being awaited: the exporter is already busy and download 0
    // can be answered.
    auto task = exporter.run(ExportFormat::csv);
    EXPECT_TRUE(exporter.isBusy());
    downloads.answer(0, QByteArray("a;b\n"));
    const Result<QString> path = await(std::move(task));
    ASSERT_TRUE(path.has_value());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].name, QStringLiteral("interventions_2025-03-07.csv"));
    EXPECT_EQ(saved[0].bytes, QByteArray("a;b\n"));
    ASSERT_EQ(notices.size(), 1u);
    // The text is built by the success function from the format's code and the path that the save
    // returned, not from the name alone.
    EXPECT_EQ(notices[0].first,
              QStringLiteral("csv → /home/a/Téléchargements/interventions_2025-03-07.csv"));
    EXPECT_FALSE(notices[0].second);
    EXPECT_FALSE(exporter.isBusy());
}

TEST_F(FileExportTest, FailuresAreReportedInTheFeaturesWordsAndNothingIsSavedWithoutBytes) {
    struct Case {
        Result<QByteArray> download;
        std::optional<Failure> saveFailure;
        QString notice;
        size_t saves;
    };
    // One row for each stage that can fail: the download, an empty result, and the save. Only the
    // last gets as far as saving, hence its count of 1.
    const Case cases[] = {
        {fail(ServerFailure(QStringLiteral("Accès refusé"))), std::nullopt,
         QStringLiteral("Erreur lors de l'export : Accès refusé"), 0},
        {QByteArray(), std::nullopt, QStringLiteral("Erreur lors de l'export : Fichier vide"), 0},
        {QByteArray("%PDF"), ServerFailure(QStringLiteral("Disque plein")),
         QStringLiteral("Erreur lors de l'export : Disque plein"), 1},
    };
    // The download log is shared by the cases and is not cleared, so the index keeps growing: the
    // third case answers call 2.
    size_t index = 0;
    for (const Case& c : cases) {
        saved.clear();
        notices.clear();
        saveFailure = c.saveFailure;
        FileExport exporter(dependencies());
        auto task = exporter.run(ExportFormat::pdf);
        downloads.answer(index++, c.download);
        EXPECT_FALSE(await(std::move(task)).has_value());
        EXPECT_EQ(saved.size(), c.saves);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].first, c.notice);
        // The flag marks the notice as an error.
        EXPECT_TRUE(notices[0].second);
        EXPECT_FALSE(exporter.isBusy());
    }
}

TEST(FileExportListTexts, TheOverviewInTheFeaturesWordsTheCsvAndAFailureWithItsWords) {
    // The given sentence is used for the PDF, while the CSV has a fixed one; neither includes the
    // path.
    const FileExport::Texts texts = FileExport::listTexts(QStringLiteral("Point exporté en PDF"));
    EXPECT_EQ(texts.success(ExportFormat::pdf, QStringLiteral("/tmp/a.pdf")),
              QStringLiteral("Point exporté en PDF"));
    EXPECT_EQ(texts.success(ExportFormat::csv, QStringLiteral("/tmp/a.csv")),
              QStringLiteral("Export CSV téléchargé"));
    EXPECT_EQ(texts.failure(ExportFormat::csv, ServerFailure(QStringLiteral("Accès refusé"))),
              QStringLiteral("Erreur lors de l'export : Accès refusé"));
    // A failure without words of its own says its kind's.
    const QString wordless = texts.failure(ExportFormat::pdf, NetworkFailure());
    EXPECT_TRUE(wordless.startsWith(QStringLiteral("Erreur lors de l'export : ")));
    // Longer than the prefix, so some words follow it even though the failure was given none.
    EXPECT_GT(wordless.size(), QStringLiteral("Erreur lors de l'export : ").size());
}

TEST_F(FileExportTest, OneExportAtATimeAndNothingAfterThePageWent) {
    // Made with new so that it can be deleted while its first run is still waiting for the
    // download.
    auto* exporter = new FileExport(dependencies());
    auto first = exporter->run(ExportFormat::csv);
    const Result<QString> second = await(exporter->run(ExportFormat::pdf));
    EXPECT_FALSE(second.has_value());
    // The refused run never reached the download: only the first one asked for it.
    EXPECT_EQ(downloads.count(), 1u);
    delete exporter;
    // The answer comes after the exporter has gone, and must lead to neither a save nor a notice.
    downloads.answer(0, QByteArray("x"));
    EXPECT_TRUE(saved.empty());
    EXPECT_TRUE(notices.empty());
}

TEST_F(FileExportTest, ARunWithItsOwnDownloadAndBaseSharesTheOneAtATimeRule) {
    FileExport exporter(dependencies());
    ScriptedCall<Result<QByteArray>> selected;
    // This overload takes its own download and base name for one run; the clock, save and texts
    // are still the exporter's.
    auto task = exporter.run(
        ExportFormat::pdf,
        [&selected](ExportFormat f) { return selected.call({ExportFormats::code(f)}); },
        QStringLiteral("interventions_selection"));
    EXPECT_TRUE(exporter.isBusy());
    // The menu's own export waits its turn: refused while the other runs.
    EXPECT_FALSE(await(exporter.run(ExportFormat::csv)).has_value());
    // The shared download was never asked, neither by the run with its own nor by the refused one.
    EXPECT_EQ(downloads.count(), 0u);
    selected.answer(0, QByteArray("%PDF"));
    ASSERT_TRUE(await(std::move(task)).has_value());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].name, QStringLiteral("interventions_selection_2025-03-07.pdf"));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_FALSE(notices[0].second);
    EXPECT_FALSE(exporter.isBusy());
}

TEST_F(FileExportTest, TheTemporaryFolderSaveWritesTheFileAndOpensIt) {
    QStringList opened;
    // The opener is shared by the whole program, so the one it replaces is kept to be put back.
    const FileOpener previous = setFileOpener([&opened](const QString& path) {
        opened << path;
        return true;
    });
    FileExport::Dependencies d = dependencies();
    d.save = FileExport::temporaryFolder();
    FileExport exporter(d);
    auto task = exporter.run(ExportFormat::pdf);
    downloads.answer(0, QByteArray("%PDF-1.7"));
    const Result<QString> saved = await(std::move(task));
    // Put back before the assertions: a failing ASSERT leaves the test at once, and the opener
    // would go on pointing at a local list.
    setFileOpener(previous);
    ASSERT_TRUE(saved.has_value());
    // This save answers with the bare file name, whereas the opener receives the full path.
    EXPECT_EQ(*saved, QStringLiteral("interventions_2025-03-07.pdf"));
    const QString path = privateTemporaryFolder() + QStringLiteral("/interventions_2025-03-07.pdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("%PDF-1.7"));
    EXPECT_EQ(opened, QStringList{path});
}

TEST_F(FileExportTest, TheMenuOffersTheFeaturesFormatsEachWithItsOwnIconAndRunsThem) {
    ExportMenuButton button(
        {{ExportFormat::csv, QStringLiteral("Exporter en CSV (.csv)"), {}},
         {ExportFormat::xlsx, QStringLiteral("Exporter en Excel (.xlsx)"), {}},
         {ExportFormat::pdf, QStringLiteral("PDF"), QStringLiteral("Point des interventions")}},
        new FileExport(dependencies()));
    button.setTexts(QStringLiteral("Exporter"), QStringLiteral("Exporter la liste"));
    const QList<QAction*> actions = button.choiceActions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Exporter en CSV (.csv)"));
    // A choice with a detail shows it after a dash; one with an empty detail shows its label
    // alone.
    EXPECT_EQ(actions[2]->text(), QStringLiteral("PDF — Point des interventions"));
    // QIcon offers no comparison, so the icons are drawn at the same size and compared as images.
    const QImage pdf = actions[2]->icon().pixmap(24).toImage();
    EXPECT_NE(actions[0]->icon().pixmap(24).toImage(), pdf);
    EXPECT_NE(actions[1]->icon().pixmap(24).toImage(), pdf);
    EXPECT_NE(actions[0]->icon().pixmap(24).toImage(), actions[1]->icon().pixmap(24).toImage());

    actions[1]->trigger();
    ASSERT_EQ(downloads.count(), 1u);
    EXPECT_EQ(downloads.args(0).at(0).toString(), QStringLiteral("xlsx"));
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.toolTip(), QStringLiteral("Opération en cours…"));
    downloads.answer(0, QByteArray("PK"));
    // The run was started by the menu, which gives the test no task to await, so it watches for
    // the button to be enabled again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return button.isEnabled(); }, 2000));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Exporter la liste"));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].name, QStringLiteral("interventions_2025-03-07.xlsx"));
}

TEST_F(FileExportTest, BehindTheProgressDialogAChoiceEndsSayingTheDatedName) {
    QWidget host;
    host.resize(400, 300);
    host.show();
    auto* button = new ExportMenuButton({{ExportFormat::pdf, QStringLiteral("PDF"), {}},
                                         {ExportFormat::csv, QStringLiteral("CSV"), {}}},
                                        new FileExport(dependencies()), &host);
    // Short timings keep the test quick: the gauge takes 100 ms and each result stays for 50 ms.
    SaveProgressOptions options;
    options.progressTitle = QStringLiteral("Exportation en cours…");
    options.successTitle = QStringLiteral("Exportation réussie");
    options.timings.gauge = std::chrono::milliseconds(100);
    options.timings.successHold = std::chrono::milliseconds(50);
    options.timings.failureHold = std::chrono::milliseconds(50);
    button->setProgressDialog(options, QStringLiteral("Liste téléchargée : "));

    QString title;
    QString message;
    auto task = button->run(ExportFormat::csv);
    auto* dialog = host.findChild<SaveProgressDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Exportation en cours…"));
    // Behind the dialog the download may not have started when run() returns, so the test waits
    // for the call before answering it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return downloads.count() == 1u; }, 2000));
    downloads.answer(0, QByteArray("a;b"));
    // The success phase lasts only 50 ms, so its texts are copied as soon as it is seen. A title
    // that is no longer empty ends the wait.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (dialog && dialog->phase() == SaveProgressDialog::Phase::success) {
                title = dialog->title();
                message = dialog->message();
            }
            return !title.isEmpty();
        },
        3000));
    EXPECT_EQ(title, QStringLiteral("Exportation réussie"));
    // The prefix given to setProgressDialog() is followed by the dated name.
    EXPECT_EQ(message, QStringLiteral("Liste téléchargée : interventions_2025-03-07.csv"));
    EXPECT_TRUE(await(std::move(task)));
    ASSERT_EQ(saved.size(), 1u);
}

TEST_F(FileExportTest, AButtonHeldByAnotherOperationStaysDisabledUntilReleased) {
    ExportMenuButton button({{ExportFormat::csv, QStringLiteral("CSV"), {}}},
                            new FileExport(dependencies()));
    button.setTexts(QStringLiteral("Exporter"), QStringLiteral("Exporter"));
    button.setHeld(true);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.toolTip(), QStringLiteral("Opération en cours…"));
    // An export that ends while the page is still held does not free the button.
    button.exporter()->run(ExportFormat::csv);
    downloads.answer(0, QByteArray("a;b"));
    // Waits for the export to be over, so that being held is the only reason left for the button
    // to stay disabled.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !button.exporter()->isBusy(); }, 2000));
    EXPECT_FALSE(button.isEnabled());
    // With no export running, the release enables the button at once and brings back its usual
    // tooltip.
    button.setHeld(false);
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(button.toolTip(), QStringLiteral("Exporter"));
}

}  // namespace
