/*
 * Drives an import from file pick through conversion and upload to its report, with the picker,
 * server calls, report window and save step replaced by scripted fakes. A test builds an importer
 * from the fixture's dependencies, starts it with a picked file, then answers the pending upload
 * or download by hand, so the importer can be inspected while it is suspended. What the importer
 * tells the outside world lands in the fixture's notices, reports, saved files and reload count.
 * Those records and the scripted calls are shared by the importers of one test, so loops clear
 * what they check again and count calls with a running index.
 */
#include "shared/kit/file_import.h"
#include "shared/components/import_menu_button.h"

#include "scripted_call.h"
#include "shared/components/file_picker.h"
#include "support/coro.h"
#include "support/dependency_reports.h"
#include "support/xlsx_builder.h"

#include <QMenu>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Answers each pick when the test says so.
class ScriptedPicker final : public FilePicker {
  public:
    // Records the request before suspending, so the size of `requests` tells how many pickers were
    // opened, answered or not.
    QCoro::Task<FilePick> pickFile(QWidget*, FileRequest request) override {
        requests.push_back(request);
        return picks.call({});
    }
    ScriptedCall<FilePick> picks;
    std::vector<FileRequest> requests;
};

// Builds the success form of a pick. A FilePick has three outcomes here: a file, an empty optional
// for a cancelled dialog, and an unexpected string for a read error. The path is just text; the
// bytes travel in memory and nothing is written to disk.
FilePick picked(const QString& name, const QByteArray& bytes) {
    return std::optional<PickedFile>(PickedFile{QStringLiteral("/tmp/") + name, name, bytes});
}

// Leaves `doneText` unset, so an outcome from here leads to the report view unless the test fills
// that text in. Error rows are numbered from 2: three errors carry "2", "3" and "4".
ImportOutcome reportOf(int errors) {
    ImportOutcome outcome;
    outcome.report.title = QStringLiteral("Import terminé : 2 créé(s)");
    for (int i = 0; i < errors; ++i) {
        outcome.report.errors.append({QString::number(i + 2), QStringLiteral("Marque requise")});
    }
    return outcome;
}

// Holds the fakes and what they recorded. The callbacks given to an importer capture this fixture,
// so it has to outlive them; importers made as locals of a test body end before it does.
class FileImportTest : public ::testing::Test {
  protected:
    // Returns a complete, working set on each call, so a test can take away or change one part
    // without touching another importer's set.
    FileImport::Dependencies dependencies() {
        FileImport::Dependencies d;
        d.picker = picker;
        d.upload = [this](QByteArray bytes, QString name) {
            return uploads.call({bytes, name});
        };
        d.extensions = {QStringLiteral("xlsx"), QStringLiteral("csv"), QStringLiteral("txt")};
        d.workbookAsCsv = true;
        // The size case in the refusal test sends 20001 bytes, one over this limit.
        d.byteLimit = 20000;
        // The refusal's enum value is printed as a number, so the expected texts such as "(4)"
        // depend on the order of ImportRefusal. An empty file gets an empty text, for which the
        // tests expect no notice.
        d.texts.refused = [](const QString& name, ImportRefusal why) {
            return why == ImportRefusal::empty
                       ? QString()
                       : QStringLiteral("refusé %1 (%2)").arg(name).arg(static_cast<int>(why));
        };
        // Falls back on the file name when the failure has no message, so the sentence does not
        // end at the colon: an empty server message for parc.csv gives "Erreur lors de l'import :
        // parc.csv".
        d.texts.failure = [](const Failure& failure, const QString& name) {
            return QStringLiteral("Erreur lors de l'import : ") +
                   (failure.message().isEmpty() ? name : failure.message());
        };
        d.texts.templateSaved = [](const QString& saved) {
            return QStringLiteral("Modèle enregistré : ") + saved;
        };
        d.texts.templateFailure = [](const Failure& failure) {
            return QStringLiteral("Erreur lors du téléchargement : ") + failure.message();
        };
        d.notice = [this](const QString& text, bool error) {
            notices.push_back({text, error});
        };
        d.uploaded = [this] {
            ++reloads;
        };
        d.showReport = [this](QWidget*, ImportReportView view) {
            return showReport(std::move(view));
        };
        d.downloadTemplate = [this] {
            return templates.call({});
        };
        d.templateName = QStringLiteral("modele-import-equipements.csv");
        // The attempt is recorded before `saveFails` is looked at, so a failed save still counts
        // as one save. The flag is read when the save runs, not when the dependencies are built.
        d.saveTemplate = [this](QByteArray bytes, QString name) -> QCoro::Task<Result<QString>> {
            saved.push_back({name, bytes});
            if (saveFails) {
                co_return fail(ServerFailure(QStringLiteral("Disque plein")));
            }
            co_return QStringLiteral("/tmp/") + name;
        };
        return d;
    }

    // Stays suspended until the test answers `reportClosed`, standing for a report window left
    // open. The view is stored first so that it can be checked during that time.
    QCoro::Task<void> showReport(ImportReportView view) {
        reports.push_back(view);
        co_await reportClosed.call({});
    }

    // Runs an import to its upload (or its end) with the picked file.
    void pick(FileImport& importer, const FilePick& file) {
        // A QCoro task starts running as soon as it is created, so the picker has already been
        // asked when the next line answers it. The task is kept in the fixture because the import
        // goes on after this helper returns.
        task = std::make_unique<QCoro::Task<void>>(importer.run(&page));
        // Answers the latest pick, since earlier importers of the same test have used up the lower
        // indexes. At least one picker must have been opened by now.
        picker->picks.answer(picker->picks.count() - 1, file);
    }

    // Lets the worker's conversion come back.
    void settle(FileImport& importer) {
        // Runs the event loop, for 5 seconds at most, so that the worker's result can be
        // delivered. It returns at once for files that are not being converted. A failed ASSERT
        // leaves this helper but not the calling test.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return importer.stage() != FileImport::Stage::converting; }, 5000));
    }

    QWidget page;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    ScriptedCall<Result<ImportOutcome>> uploads;
    ScriptedCall<Result<QByteArray>> templates;
    ScriptedCall<bool> reportClosed;
    std::vector<std::pair<QString, bool>> notices;
    std::vector<ImportReportView> reports;
    std::vector<std::pair<QString, QByteArray>> saved;
    bool saveFails = false;
    int reloads = 0;
    // Declared last, so it is destroyed first, before the scripted calls it may still be waiting
    // on.
    std::unique_ptr<QCoro::Task<void>> task;
};

TEST_F(FileImportTest, AMissingPartIsReportedWhenBuiltAndWhenAskedNeverSkippedInSilence) {
    enum class Ask { import, templateFile };
    struct Case {
        const char* name;
        // Removes one part from a complete set, so the reported name can come from that gap alone.
        std::function<void(FileImport::Dependencies&)> strip;
        Ask ask;
        // The import cases expect the name twice, while a missing template is expected once over
        // both steps.
        QStringList reported;  // when built, then when asked
    };
    const Case cases[] = {
        {"no picker",
         [](FileImport::Dependencies& d) { d.picker = nullptr; },
         Ask::import,
         {"FileImport.picker", "FileImport.picker"}},
        {"no upload",
         [](FileImport::Dependencies& d) { d.upload = nullptr; },
         Ask::import,
         {"FileImport.upload", "FileImport.upload"}},
        {"no template",
         [](FileImport::Dependencies& d) { d.downloadTemplate = nullptr; },
         Ask::templateFile,
         {"FileImport.downloadTemplate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created before the importer so that it is in place while the constructor runs.
        DependencyReports gaps;
        FileImport::Dependencies d = dependencies();
        c.strip(d);
        FileImport importer(std::move(d));
        if (c.ask == Ask::import) {
            await(importer.run(&page));
        } else {
            // No fake is answered in this test, so either await ends only because the call gives
            // up before reaching one.
            await(importer.runTemplate());
        }
        EXPECT_EQ(gaps.reports, c.reported);
        EXPECT_FALSE(importer.isBusy());
        EXPECT_FALSE(importer.isTemplateBusy());
        EXPECT_TRUE(picker->requests.empty()) << "nothing asked of the person";
        EXPECT_EQ(uploads.count(), 0u);
        EXPECT_EQ(templates.count(), 0u);
    }
}

TEST_F(FileImportTest, ACancelledPickSendsNothingAndSaysNothing) {
    FileImport importer(dependencies());
    // The empty optional is the cancelled dialog, as opposed to an error or a file with no bytes.
    pick(importer, std::optional<PickedFile>());
    EXPECT_EQ(uploads.count(), 0u);
    EXPECT_TRUE(notices.empty());
    EXPECT_FALSE(importer.isBusy());
    ASSERT_EQ(picker->requests.size(), 1u);
    EXPECT_EQ(picker->requests[0].byteLimit, 20000);
}

// The two workbook cases expect a UTF-8 byte order mark followed by semicolon-separated text, sent
// under the original .xlsx name. The text cases must arrive byte for byte.
TEST_F(FileImportTest, AWorkbookGoesUpAsCsvUnderItsOwnNameOtherFilesUnchanged) {
    const QByteArray workbook =
        XlsxBuilder()
            .sheet(XlsxBuilder::row(1, {XlsxBuilder::inlineText("A1", "Marque"),
                                        XlsxBuilder::inlineText("B1", "Modèle")}))
            .build();
    struct Case {
        QString name;
        QByteArray bytes;
        QByteArray sent;
    };
    // Quotes and CRLF line ends are there to show that a CSV is not parsed and written again.
    const QByteArray csv("marque;modele\r\nHP;\"Z2\"\r\n");
    const QList<Case> cases = {
        {"parc.XLSX", workbook,
         QByteArray("\xEF\xBB\xBF") + QStringLiteral("Marque;Modèle\n").toUtf8()},
        {"parc.xlsx", workbook,
         QByteArray("\xEF\xBB\xBF") + QStringLiteral("Marque;Modèle\n").toUtf8()},
        {"parc.csv", csv, csv},
        {"parc.txt", "\xEF\xBB\xBFmarque\tmodele\n", "\xEF\xBB\xBFmarque\tmodele\n"},
    };
    // `uploads` belongs to the fixture and keeps counting across importers, so case n is upload n.
    size_t index = 0;
    for (const Case& c : cases) {
        FileImport importer(dependencies());
        std::vector<FileImport::Stage> stages;
        // Connected before the import starts; later, the change to `converting` would already have
        // been missed.
        QObject::connect(&importer, &FileImport::stageChanged,
                         [&stages](FileImport::Stage s) { stages.push_back(s); });
        pick(importer, picked(c.name, c.bytes));
        settle(importer);
        ASSERT_EQ(uploads.count(), index + 1) << c.name.toStdString();
        EXPECT_EQ(uploads.args(index)[0].toByteArray(), c.sent) << c.name.toStdString();
        EXPECT_EQ(uploads.args(index)[1].toString(), c.name);
        const bool converted = c.name.endsWith(QStringLiteral("XLSX"), Qt::CaseInsensitive);
        EXPECT_EQ(std::count(stages.begin(), stages.end(), FileImport::Stage::converting),
                  converted ? 1 : 0)
            << c.name.toStdString();
        // With a done text the import ends without a report, so nothing has to be closed before
        // the next case.
        ImportOutcome done;
        done.doneText = QStringLiteral("1 importé(s)");
        uploads.answer(index++, done);
        EXPECT_FALSE(importer.isBusy());
        EXPECT_TRUE(reports.empty());
    }
}

// The cases give plain text named as a workbook, a workbook whose single row has no cells, an
// extension outside the accepted list, a file one byte too long, and an empty file. The last is
// refused too, but its text is empty, hence no expected notice.
TEST_F(FileImportTest, FilesThatCannotBeUsedAreRefusedBeforeAnyUpload) {
    struct Case {
        QString name;
        QByteArray bytes;
        std::optional<QString> notice;
    };
    const QList<Case> cases = {
        {"parc.xlsx", "Marque;Modele\nHP;Z2\n", "refusé parc.xlsx (4)"},
        {"vide.xlsx", XlsxBuilder().sheet(XlsxBuilder::row(1, {})).build(), "refusé vide.xlsx (5)"},
        {"parc.pdf", "%PDF-1.4", "refusé parc.pdf (1)"},
        {"parc.csv", QByteArray(20001, 'a'), "refusé parc.csv (3)"},
        {"parc.csv", QByteArray(), std::nullopt},
    };
    for (const Case& c : cases) {
        notices.clear();
        FileImport importer(dependencies());
        pick(importer, picked(c.name, c.bytes));
        // The two .xlsx cases can be refused during conversion, so their notice may arrive only
        // after the event loop has run.
        settle(importer);
        EXPECT_EQ(uploads.count(), 0u) << c.name.toStdString();
        if (c.notice) {
            ASSERT_EQ(notices.size(), 1u) << c.name.toStdString();
            EXPECT_EQ(notices[0].first, *c.notice);
            EXPECT_TRUE(notices[0].second);
        } else {
            EXPECT_TRUE(notices.empty());
        }
        EXPECT_FALSE(importer.isBusy());
    }
    // A file the disk would not give.
    FileImport importer(dependencies());
    pick(importer, tl::unexpected(QStringLiteral("Permission refusée")));
    EXPECT_EQ(uploads.count(), 0u);
    EXPECT_FALSE(importer.isBusy());
}

TEST_F(FileImportTest, AFailedOrRefusedUploadIsAnErrorAndReloadsNothing) {
    struct Case {
        Failure failure;
        QString notice;
    };
    // The network case passes no message, so its expected wording comes from NetworkFailure
    // itself; the server cases supply their own, one of them empty to reach the file name
    // fallback.
    const QList<Case> cases = {
        {ServerFailure(QStringLiteral("Format de fichier invalide")),
         "Erreur lors de l'import : Format de fichier invalide"},
        {NetworkFailure(), "Erreur lors de l'import : Pas de connexion internet"},
        {ServerFailure(QString()), "Erreur lors de l'import : parc.csv"},
    };
    size_t index = 0;
    for (const Case& c : cases) {
        notices.clear();
        FileImport importer(dependencies());
        pick(importer, picked(QStringLiteral("parc.csv"), "a;b\n"));
        // The import is now suspended on the upload; this also shows that the later idle state
        // results from the failure.
        EXPECT_TRUE(importer.isBusy());
        uploads.answer(index++, fail(c.failure));
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].first, c.notice);
        EXPECT_TRUE(notices[0].second);
        EXPECT_EQ(reloads, 0);
        EXPECT_TRUE(reports.empty());
        EXPECT_FALSE(importer.isBusy());
    }
}

TEST_F(FileImportTest, ADoneTextIsShownInPlaceOfTheReportAndTheListReloads) {
    FileImport importer(dependencies());
    pick(importer, picked(QStringLiteral("parc.csv"), "a;b\n"));
    // The outcome carries both a report title and a done text, so the test shows which one wins.
    ImportOutcome outcome = reportOf(0);
    outcome.doneText = QStringLiteral("12 équipement(s) importé(s)");
    uploads.answer(0, outcome);
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(reports.empty());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], std::make_pair(QStringLiteral("12 équipement(s) importé(s)"), false));
    EXPECT_FALSE(importer.isBusy());
}

TEST_F(FileImportTest, TheImportStaysBusyUntilTheReportClosesAndASecondOneCannotStart) {
    FileImport importer(dependencies());
    pick(importer, picked(QStringLiteral("parc.csv"), "a;b\n"));
    // A second import while the first is under way: not even a picker.
    auto second = importer.run(&page);
    // Still one request: the second run returned without opening a picker, and it leaves the first
    // run's state alone.
    EXPECT_EQ(picker->requests.size(), 1u);
    uploads.answer(0, reportOf(25));
    // The list reloads as soon as the upload succeeds, without waiting for the report to close.
    EXPECT_EQ(reloads, 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].errors.size(), 25);
    EXPECT_TRUE(importer.isBusy());
    EXPECT_EQ(importer.stage(), FileImport::Stage::reporting);
    // Resumes the suspended report callback, which lets the first run finish.
    reportClosed.answer(0, true);
    EXPECT_FALSE(importer.isBusy());
}

TEST_F(FileImportTest, AnImporterGoneDuringTheUploadShowsNothingAndReloadsNothing) {
    auto importer = std::make_unique<FileImport>(dependencies());
    pick(*importer, picked(QStringLiteral("parc.csv"), "a;b\n"));
    // Destroys the importer while its coroutine waits on the upload. The fixture and its callbacks
    // are still alive, so a reload, report or notice made after the answer would be recorded.
    importer.reset();
    uploads.answer(0, reportOf(3));
    EXPECT_EQ(reloads, 0);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(notices.empty());
}

TEST_F(FileImportTest, TheTemplateIsSavedUnderItsNameAndFailuresAreSaid) {
    struct Case {
        Result<QByteArray> download;
        bool saveFails;
        size_t saves;
        QString notice;
        bool error;
    };
    // Covers the ways out in order: saved, download failed, downloaded but empty, and save failed.
    // An empty download is reported as an error without any attempt to save, hence 0 saves against
    // 1 in the last case.
    const QList<Case> cases = {
        {QByteArray("numero_serie;marque\n"), false, 1,
         "Modèle enregistré : /tmp/modele-import-equipements.csv", false},
        {fail(ServerFailure(QStringLiteral("Accès refusé"))), false, 0,
         "Erreur lors du téléchargement : Accès refusé", true},
        {QByteArray(), false, 0, "Erreur lors du téléchargement : Fichier vide", true},
        {QByteArray("x"), true, 1, "Erreur lors du téléchargement : Disque plein", true},
    };
    size_t index = 0;
    for (const Case& c : cases) {
        notices.clear();
        saved.clear();
        saveFails = c.saveFails;
        FileImport importer(dependencies());
        auto run = importer.runTemplate();
        // The download has not been answered yet, so the run is suspended here and the busy flag
        // can be seen.
        EXPECT_TRUE(importer.isTemplateBusy());
        templates.answer(index++, c.download);
        await(std::move(run));
        ASSERT_EQ(saved.size(), c.saves);
        if (c.saves) {
            EXPECT_EQ(saved[0].first, QStringLiteral("modele-import-equipements.csv"));
        }
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0], std::make_pair(c.notice, c.error));
        EXPECT_FALSE(importer.isTemplateBusy());
    }
}

TEST_F(FileImportTest, TheMenuButtonOffersTemplateAndImportAndIsDisabledWhileImporting) {
    auto* button = new ImportMenuButton(
        new FileImport(dependencies()),
        {QStringLiteral("Importer"), QStringLiteral("Importer"),
         QStringLiteral("Télécharger le modèle"), QStringLiteral("CSV à remplir"),
         QStringLiteral("Importer un fichier"), QStringLiteral("Création en masse")},
        QIcon(), &page);
    ASSERT_NE(button->templateAction(), nullptr);
    // Two entries, template and import, as the dependencies include a template download.
    EXPECT_EQ(button->entriesMenu()->actions().size(), 2);
    EXPECT_EQ(button->templateAction()->text(),
              QStringLiteral("Télécharger le modèle — CSV à remplir"));
    button->importAction()->trigger();
    // The button is disabled from the moment the picker opens, before a file is known.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(picker->requests.size(), 1u);
    picker->picks.answer(0, picked(QStringLiteral("parc.csv"), "a;b\n"));
    EXPECT_FALSE(button->isEnabled());
    // During the import the tooltip tells the stage; the idle text is back once the upload is
    // answered.
    EXPECT_EQ(button->toolTip(), ImportMenuButton::stageText(FileImport::Stage::uploading));
    ImportOutcome outcome;
    outcome.doneText = QStringLiteral("1 équipement(s) importé(s)");
    uploads.answer(0, outcome);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->toolTip(), QStringLiteral("Importer"));
    // Checks only that the entry reaches the download; the call is left unanswered.
    button->templateAction()->trigger();
    EXPECT_EQ(templates.count(), 1u);
}

}  // namespace
