/*
 * Drives the equipment import from its menu on the list page, and from its card on the form, to
 * what the person sees at the end. A preset picker hands over a file, the importer uploads it to
 * the fake server, and the answer ends in a snack bar or in a report of refused lines. The tests
 * read back the uploaded part, the recorded messages and the number of list reloads. A report left
 * open keeps the import disabled, so a test has to close it before it can import again.
 */
#include "equipment_screens_fixture.h"

#include "core/utils/file_saver.h"
#include "features/equipments/domain/equipment_repository.h"
#include "features/equipments/presentation/equipment_form_page.h"
#include "features/equipments/presentation/equipment_import_card.h"
#include "features/equipments/presentation/equipment_list_page.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "features/services/services_providers.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/file_picker.h"
#include "shared/components/import_menu_button.h"
#include "shared/components/import_report_dialog.h"
#include "support/xlsx_builder.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QPushButton>

namespace {

using B = XlsxBuilder;

// Keeps each message with its kind, in order, so that a test can check both the wording and that
// nothing else was shown.
class RecordedSnackBars final : public SnackBarPresenter {
  public:
    void showSnackBar(const QString& text, SnackBarKind kind) override {
        shown.append({text, kind});
    }
    QList<QPair<QString, SnackBarKind>> shown;
};

// Answers every pick with `next` (nothing: the person cancelled).
class PresetPicker final : public FilePicker {
  public:
    // Notes the name filter of the request, then answers with a copy of `next`, so a preset file
    // stays in place until a test sets another.
    QCoro::Task<FilePick> pickFile(QWidget*, FileRequest request) override {
        ++asked;
        filter = request.nameFilter;
        FilePick answer = next;
        co_return answer;
    }
    FilePick next = std::optional<PickedFile>();
    int asked = 0;
    QString filter;
};

FilePick file(const QString& name, const QByteArray& bytes) {
    return std::optional<PickedFile>(PickedFile{QStringLiteral("/home/a/") + name, name, bytes});
}

QByteArray envelopeWithErrors(int created, int errors) {
    QJsonArray lines;
    for (int i = 0; i < errors; ++i) {
        lines.append(QJsonObject{{"ligne", i + 2}, {"message", QStringLiteral("Marque requise")}});
    }
    return QJsonDocument(QJsonObject{{"success", true},
                                     {"data", QJsonObject{{"crees", created}, {"erreurs", lines}}}})
        .toJson();
}

// The equipment import against the seeded fake server (240 equipment).
class EquipmentImportTest : public EquipmentScreensTest {
  protected:
    // The opener installed by this fixture captures `this`, so it has to be taken out before the
    // fixture is destroyed.
    void TearDown() override { setFileOpener(std::move(previousOpener_)); }

    // Waits until the first load has ended with rows. Otherwise that load could still be under way
    // and be counted as a reload caused by the import.
    std::unique_ptr<EquipmentListPage> openList() {
        EquipmentListPage::Dependencies d{container_.read(equipmentListProvider),
                                          container_.read(equipmentStateProvider),
                                          container_.read(equipmentRepositoryProvider),
                                          container_.read(authProvider),
                                          clock_,
                                          &navigator_,
                                          &snackBars_,
                                          {},
                                          {},
                                          picker_,
                                          {}};
        auto page = std::make_unique<EquipmentListPage>(d);
        page->resize(1280, 800);
        page->show();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const auto& s = list()->state();
            return !s.isLoading && !s.items.isEmpty();
        }));
        return page;
    }

    std::shared_ptr<EquipmentListController> list() {
        return container_.read(equipmentListProvider);
    }

    // Starts the import from the page's menu and waits for it to end, or for its report.
    void importThrough(EquipmentListPage& page) {
        // Both records are emptied first, so what the tests count afterwards belongs to this
        // import alone.
        server_.clearRequests();
        snackBars_.shown.clear();
        page.importMenuButton()->importAction()->trigger();
        // An open report counts as an end too, because the importer stays busy until the report is
        // closed. A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !page.importMenuButton()->importer()->isBusy() ||
                       page.findChild<ImportReportDialog*>() != nullptr;
            },
            5000));
    }

    // Counts from the clearRequests() in importThrough(), so the load made when the page opened is
    // not included.
    int listLoadsSinceImport() const {
        return static_cast<int>(server_.requestsTo("GET", "/equipements").size());
    }

    RecordedSnackBars snackBars_;
    std::shared_ptr<PresetPicker> picker_ = std::make_shared<PresetPicker>();
    QStringList opened_;
    // Installs the recording opener while the fixture is built and keeps the one it replaces for
    // TearDown(). It appends to opened_, which is declared above and so already exists.
    FileOpener previousOpener_ = setFileOpener([this](const QString& path) {
        opened_.append(path);
        return true;
    });
};

TEST_F(EquipmentImportTest, AWorkbookIsSentAsCsvUnderItsNameAndItsRefusedLinesAreReported) {
    signIn();
    auto page = openList();
    ASSERT_TRUE(page->importMenuButton()->isVisible());
    // The sheet has gaps on purpose: row 3 is missing, row 4 has no condition and row 5 has only a
    // brand. Shared cells point into the string list by index, so B::shared("A4", 5) is "Dell";
    // inline cells carry their own text.
    picker_->next = file(
        QStringLiteral("Inventaire.XLSX"),
        B().sharedStrings({"marque", "modele", "etat", "HP", "ProBook 450", "Dell"})
            .sheet(B::row(1, {B::shared("A1", 0), B::shared("B1", 1), B::shared("C1", 2)}) +
                   B::row(2, {B::shared("A2", 3), B::shared("B2", 4), B::inlineText("C2", "bon")}) +
                   B::row(4, {B::shared("A4", 5), B::inlineText("B4", "Latitude; 5420")}) +
                   B::row(5, {B::shared("A5", 3)}))
            .build());
    importThrough(*page);

    const auto uploads = server_.requestsTo("POST", "/equipements/import");
    ASSERT_EQ(uploads.size(), 1);
    const std::optional<RecordedPart> sent = uploads[0].part(QStringLiteral("fichier"));
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->fileName, QStringLiteral("Inventaire.XLSX"));
    // The upload keeps the workbook's name but holds CSV in UTF-8 with a byte order mark. The
    // missing row is skipped, missing cells become empty fields, and "Latitude; 5420" is quoted
    // because it contains the separator.
    EXPECT_EQ(sent->bytes,
              QByteArray("\xEF\xBB\xBF") + QStringLiteral("marque;modele;etat\nHP;ProBook 450;bon\n"
                                                          "Dell;\"Latitude; 5420\";\nHP;;\n")
                                               .toUtf8());
    // 240 seeded rows and the two accepted lines; the line without a model is not created.
    EXPECT_EQ(world_->table("equipements").size(), 242);

    ImportReportDialog* dialog = page->findChild<ImportReportDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->view().title, QStringLiteral("Import terminé : 2 créé(s)"));
    EXPECT_EQ(dialog->view().errorsHeading, QStringLiteral("1 ligne(s) en erreur :"));
    EXPECT_EQ(dialog->shownLines(),
              QStringList{QStringLiteral("Ligne 4 : La marque et le modèle sont obligatoires")});
    // While the report is open the import stays disabled; the list is reloaded meanwhile.
    EXPECT_FALSE(page->importMenuButton()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return listLoadsSinceImport() == 1; }));
    dialog->closeButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->importMenuButton()->isEnabled(); }));
    EXPECT_TRUE(snackBars_.shown.isEmpty());
}

// Runs the answers one after another on the same page, so each case also shows that the import
// before it left the button usable.
TEST_F(EquipmentImportTest, TheServersAnswerDecidesWhatThePersonSees) {
    signIn();
    auto page = openList();
    struct Case {
        const char* what;
        std::optional<FakeReply> reply;  // none: the fake server's own import
        QString snack;
        SnackBarKind kind;
        int reloads;
    };
    // A status of 200 is not enough: "success" false is shown as an error and reloads nothing. A
    // success without usable data counts as zero imported, but still reloads the list. Without a
    // message from the server, the error names the file instead.
    const QList<Case> cases = {
        {"all lines created", std::nullopt, "2 équipement(s) importé(s)", SnackBarKind::success, 1},
        {"no data in the answer", FakeReply::json(200, QJsonObject{{"success", true}}),
         "0 équipement(s) importé(s)", SnackBarKind::success, 1},
        {"data that is no object",
         FakeReply::json(200, QJsonObject{{"success", true}, {"data", QJsonArray{1, 2}}}),
         "0 équipement(s) importé(s)", SnackBarKind::success, 1},
        {"success false is a refusal, not zero imported",
         FakeReply::json(
             200, QJsonObject{{"success", false}, {"message", "Colonnes obligatoires manquantes"}}),
         "Erreur lors de l'import : Colonnes obligatoires manquantes", SnackBarKind::error, 0},
        {"success false without a message names the file",
         FakeReply::json(200, QJsonObject{{"success", false}}),
         "Erreur lors de l'import : parc.csv", SnackBarKind::error, 0},
        {"an error status", FakeReply::failure(422, "Fichier illisible"),
         "Erreur lors de l'import : Fichier illisible", SnackBarKind::error, 0},
    };
    for (const Case& c : cases) {
        picker_->next = file(QStringLiteral("parc.csv"),
                             "marque;modele\nHP;EliteBook 840\nLenovo;ThinkPad T14\n");
        // With nothing queued, the fake server handles the upload itself and creates both lines.
        if (c.reply) {
            server_.enqueue("POST", "/equipements/import", *c.reply);
        }
        importThrough(*page);
        ASSERT_EQ(server_.requestsTo("POST", "/equipements/import").size(), 1) << c.what;
        EXPECT_EQ(page->findChild<ImportReportDialog*>(), nullptr) << c.what;
        ASSERT_EQ(snackBars_.shown.size(), 1) << c.what;
        EXPECT_EQ(snackBars_.shown[0].first, c.snack) << c.what;
        EXPECT_EQ(snackBars_.shown[0].second, c.kind) << c.what;
        // A reload can be waited for, but the absence of one cannot, so the other branch gives a
        // stray request 100 ms to show up.
        if (c.reloads > 0) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return listLoadsSinceImport() == c.reloads; }))
                << c.what;
        } else {
            QTest::qWait(100);
            EXPECT_EQ(listLoadsSinceImport(), 0) << c.what;
        }
        EXPECT_TRUE(page->importMenuButton()->isEnabled()) << c.what;
    }
}

TEST_F(EquipmentImportTest, TwentyFiveRefusedLinesAreAllCountedAndTheFirstTwentyListed) {
    signIn();
    auto page = openList();
    server_.enqueue("POST", "/equipements/import",
                    FakeReply::raw(200, envelopeWithErrors(3, 25), "application/json"));
    picker_->next = file(QStringLiteral("parc.txt"), "marque;modele\n");
    importThrough(*page);
    ImportReportDialog* dialog = page->findChild<ImportReportDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->view().title, QStringLiteral("Import terminé : 3 créé(s)"));
    EXPECT_EQ(dialog->view().errorsHeading, QStringLiteral("25 ligne(s) en erreur :"));
    const QStringList lines = dialog->shownLines();
    ASSERT_EQ(lines.size(), 20);
    EXPECT_EQ(lines.first(), QStringLiteral("Ligne 2 : Marque requise"));
    EXPECT_EQ(lines.last(), QStringLiteral("Ligne 21 : Marque requise"));
    dialog->closeButton()->click();
}

TEST_F(EquipmentImportTest, NothingIsSentForACancelledPickOrAFileThatIsNoWorkbook) {
    signIn();
    auto page = openList();
    struct Case {
        FilePick pick;
        QStringList snacks;
    };
    // A cancelled pick and an empty file end without a word. A file named .xlsx whose bytes are no
    // workbook, and a workbook whose sheet has no cells, are each refused with an error that names
    // the file.
    const QList<Case> cases = {
        {std::optional<PickedFile>(), {}},
        {file(QStringLiteral("vide.csv"), QByteArray()), {}},
        {file(QStringLiteral("parc.xlsx"), "marque;modele\nHP;Z2\n"),
         {QStringLiteral("Erreur lors de l'import : parc.xlsx")}},
        {file(QStringLiteral("feuilles-vides.xlsx"), B().sheet(B::row(1, {})).build()),
         {QStringLiteral("Erreur lors de l'import : feuilles-vides.xlsx")}},
    };
    for (const Case& c : cases) {
        picker_->next = c.pick;
        importThrough(*page);
        EXPECT_TRUE(server_.requestsTo("POST", "/equipements/import").isEmpty());
        QStringList snacks;
        for (const auto& [text, kind] : snackBars_.shown) {
            snacks.append(text);
            EXPECT_EQ(kind, SnackBarKind::error);
        }
        EXPECT_EQ(snacks, c.snacks);
        // Nothing was uploaded, so there is no reason to load the list again.
        EXPECT_EQ(listLoadsSinceImport(), 0);
        EXPECT_TRUE(page->importMenuButton()->isEnabled());
    }
    // Left from the last pick, since the picker overwrites it each time.
    EXPECT_EQ(picker_->filter, QStringLiteral("Fichiers Excel, CSV ou texte (*.xlsx *.csv *.txt)"));
}

TEST_F(EquipmentImportTest, TheTemplateIsSavedInTheTemporaryFolderAndOpened) {
    signIn();
    auto page = openList();
    // Removes what an earlier run may have left, so the file read below can only have been written
    // by this download.
    QDir(privateTemporaryFolder()).removeRecursively();
    page->importMenuButton()->templateAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snackBars_.shown.isEmpty(); }));
    EXPECT_EQ(snackBars_.shown[0],
              qMakePair(QStringLiteral("Modèle CSV téléchargé"), SnackBarKind::success));
    const QString path =
        privateTemporaryFolder() + QStringLiteral("/modele-import-equipements.csv");
    // The opener gets the very path the template was saved under, and gets it once.
    EXPECT_EQ(opened_, QStringList{path});
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("numero_serie;marque;modele"));

    snackBars_.shown.clear();
    // The second download fails at the server: the person gets an error, and the count of opened
    // files stays at the one from the first download.
    server_.enqueue("GET", "/equipements/template", FakeReply::failure(500, "Erreur interne"));
    page->importMenuButton()->templateAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snackBars_.shown.isEmpty(); }));
    EXPECT_TRUE(
        snackBars_.shown[0].first.startsWith(QStringLiteral("Erreur lors du téléchargement : ")));
    EXPECT_EQ(snackBars_.shown[0].second, SnackBarKind::error);
    EXPECT_EQ(opened_.size(), 1);
}

TEST_F(EquipmentImportTest, TheImportIsOfferedOnlyWithItsPermission) {
    // Signs in with the rights to read and to export but not to import. The import button still
    // exists and is only hidden, while the export button beside it shows.
    signIn(QStringList{QStringLiteral("equipements.lire"), QStringLiteral("equipements.exporter")});
    auto page = openList();
    EXPECT_FALSE(page->importMenuButton()->isVisibleTo(page.get()));
    EXPECT_TRUE(page->exportButton()->isVisibleTo(page.get()));
}

TEST_F(EquipmentImportTest, TheFormOffersTheImportWhenCreatingOnly) {
    signIn();
    int reloads = 0;
    // Builds the form with the picker and a reload callback. The callback captures the counter by
    // reference, so the counter is declared before the page and outlives it.
    const auto open = [&](std::optional<Equipment> equipment) {
        EquipmentFormPage::Dependencies d{container_.read(equipmentStateProvider),
                                          container_.read(servicesProvider),
                                          container_.read(equipmentRepositoryProvider),
                                          clock_,
                                          &navigator_,
                                          &snackBars_,
                                          picker_,
                                          [&reloads] { ++reloads; },
                                          {}};
        return std::make_unique<EquipmentFormPage>(d, std::move(equipment));
    };
    Equipment existing;
    existing.id = 1;
    // An equipment with an id makes this an edit, and for an edit no card is created at all.
    EXPECT_EQ(open(existing)->importCard(), nullptr);

    auto page = open(std::nullopt);
    page->show();
    EquipmentImportCard* card = page->importCard();
    ASSERT_NE(card, nullptr);
    picker_->next = file(QStringLiteral("parc.csv"), "marque;modele\nHP;EliteBook 840\n");
    // Nothing created and one refused line, so a report opens. The 200 ms delay leaves time to see
    // both buttons disabled while the upload runs.
    server_.enqueue("POST", "/equipements/import",
                    FakeReply::raw(200, envelopeWithErrors(0, 1), "application/json")
                        .after(std::chrono::milliseconds(200)));
    card->importButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !card->importButton()->isEnabled(); }));
    EXPECT_FALSE(card->templateButton()->isEnabled());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return page->findChild<ImportReportDialog*>() != nullptr; }, 5000));
    // The callback has already run while the report is still open, and it ran although no line was
    // created.
    EXPECT_EQ(reloads, 1);
    // The answer alone does not free the card; both buttons come back once the report is closed.
    EXPECT_FALSE(card->importButton()->isEnabled());
    page->findChild<ImportReportDialog*>()->closeButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->importButton()->isEnabled(); }));
    EXPECT_TRUE(card->templateButton()->isEnabled());
}

}  // namespace
