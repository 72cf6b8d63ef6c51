// The equipment import against the seeded fake server, for people to look at; not a test.
//
//   korvane_equipment_import_shots DIR   writes DIR/equipment-import-{menu,report,done,card}-
//                                        {wide,narrow}-{light,dark}.png (in French) and exits
#include "app/korvane_app.h"
#include "core/router/router.h"
#include "core/theme/theme_providers.h"
#include "core/utils/file_saver.h"
#include "features/equipments/presentation/equipment_list_page.h"
#include "main/startup.h"
#include "shared/components/file_picker.h"
#include "shared/components/image_picker_provider.h"
#include "shared/components/import_menu_button.h"
#include "shared/components/import_report_dialog.h"
#include "support/signed_in_app.h"
#include "support/xlsx_builder.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <cstdio>

namespace {

using B = XlsxBuilder;

// Hands over the next file as if the person had picked it.
class PresetPicker final : public FilePicker {
  public:
    // Answers with a copy, so the same file is handed over until `next` is set again.
    QCoro::Task<FilePick> pickFile(QWidget*, FileRequest) override {
        FilePick answer = next;
        co_return answer;
    }
    // Starts as a pick without a file, which is what a cancelled dialog gives.
    FilePick next = std::optional<PickedFile>();
};

// A workbook as a person fills the template in: two good lines, then lines the server refuses.
QByteArray filledWorkbook() {
    QString rows = B::row(1, {B::inlineText("A1", "numero_serie"), B::inlineText("B1", "marque"),
                              B::inlineText("C1", "modele"), B::inlineText("D1", "etat")});
    rows += B::row(2, {B::inlineText("A2", "SN900001"), B::inlineText("B2", "HP"),
                       B::inlineText("C2", "EliteBook 840 G9"), B::inlineText("D2", "neuf")});
    rows += B::row(3, {B::inlineText("A3", "SN900002"), B::inlineText("B3", "Dell"),
                       B::inlineText("C3", "Latitude 5440"), B::inlineText("D3", "bon")});
    // Rows 4 to 29 have no cell in column C, so 26 lines lack a model and are refused. That is
    // more than the report lists, so the picture shows it full.
    for (int r = 4; r < 30; ++r) {
        const QString n = QString::number(r);
        rows += B::row(r, {B::inlineText("A" + n, "SN9" + n), B::inlineText("B" + n, "Lenovo"),
                           B::inlineText("D" + n, r % 2 ? "neuf" : "usé")});
    }
    return B().sheet(rows).build();
}

// Reports each path and gives the result back, so one failed picture does not end the run.
bool save(const QPixmap& picture, const QString& path) {
    const bool saved = picture.save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

// The window with a dialog or a menu drawn where it stands over it.
QPixmap withPopup(QWidget& window, QWidget* popup) {
    // grab() paints the window and its children but not other top-level windows such as a menu or
    // a dialog, so these are painted in afterwards.
    QPixmap picture = window.grab();
    if (popup && popup->isVisible()) {
        QPainter p(&picture);
        // Goes through screen coordinates to find the popup's place inside the window; whatever
        // reaches past the window's edge is cut off.
        p.drawPixmap(window.mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
    }
    return picture;
}

}  // namespace

// Exits with 2 without a folder, with 1 if the app or the page cannot be reached or a picture was
// not written, and with 0 otherwise.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvane_equipment_import_shots DIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    (void)Startup::prepareProcess();
    // Claims success without opening anything, so no other program starts during the run.
    setFileOpener([](const QString&) { return true; });

    SignedInApp signedIn;
    auto picker = std::make_shared<PresetPicker>();
    // Replaced before the app starts, so that the pages are built with this picker and no file
    // dialog waits for a person.
    signedIn.container().overrideWithValue<FilePicker>(filePickerProvider, picker);
    if (!signedIn.start(QStringLiteral("admin@korvane.example"), QSize(1280, 800))) {
        return 1;
    }
    KorvaneApp& app = signedIn.app();
    auto theme = signedIn.container().read(themeModeProvider);
    bool ok = true;
    // Writes four pictures per name: light and dark, each wide and narrow. For "menu" in light the
    // pattern is "/equipment-import-menu-%1-light.png", and %1 becomes wide, then narrow. popup()
    // is called for each picture, so a menu is placed again after the window has changed size.
    const auto sizes = [&](const QString& name, const std::function<QWidget*()>& popup) {
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            QCoro::waitFor(theme->setMode(mode));
            const QString file = QStringLiteral("/equipment-import-") + name +
                                 (mode == ThemeMode::light ? QStringLiteral("-%1-light.png")
                                                           : QStringLiteral("-%1-dark.png"));
            app.resize(1280, 800);
            QTest::qWait(700);
            // save() stands before `&& ok`, so it still runs after an earlier failure. popup() is
            // evaluated as an argument, before the window is grabbed.
            ok = save(withPopup(app, popup()), out + file.arg(QStringLiteral("wide"))) && ok;
            app.resize(800, 700);
            QTest::qWait(700);
            ok = save(withPopup(app, popup()), out + file.arg(QStringLiteral("narrow"))) && ok;
        }
    };

    app.router().go(QStringLiteral("/equipements"));
    QTest::qWait(800);
    auto* page = app.findChild<EquipmentListPage*>();
    if (!page || !page->importMenuButton()) {
        std::fprintf(stderr, "no import on the equipment page\n");
        return 1;
    }
    ImportMenuButton* button = page->importMenuButton();
    sizes(QStringLiteral("menu"), [button] {
        // popup() returns at once, where exec() would block until the menu closes. The menu opens
        // 4 pixels below the button.
        button->entriesMenu()->popup(button->mapToGlobal(QPoint(0, button->height() + 4)));
        QTest::qWait(200);
        return button->entriesMenu();
    });
    button->entriesMenu()->hide();

    picker->next = std::optional<PickedFile>(
        PickedFile{"/home/a/inventaire.xlsx", "inventaire.xlsx", filledWorkbook()});
    button->importAction()->trigger();
    (void)QTest::qWaitFor([&] { return page->findChild<ImportReportDialog*>() != nullptr; }, 5000);
    // The dialog is looked up for each picture; if it never came, the pointer is null and the
    // window is drawn alone.
    sizes(QStringLiteral("report"),
          [page] { return static_cast<QWidget*>(page->findChild<ImportReportDialog*>()); });
    if (auto* dialog = page->findChild<ImportReportDialog*>()) {
        // The import stays disabled while its report is open, so the report has to be closed
        // before the next file can be imported.
        dialog->closeButton()->click();
    }
    QTest::qWait(300);

    // Both lines have a brand and a model, so no report opens and the window is pictured without a
    // popup.
    picker->next = std::optional<PickedFile>(PickedFile{
        "/home/a/parc.csv", "parc.csv", "marque;modele\nCanon;i-SENSYS MF445\nAPC;Back-UPS 700\n"});
    button->importAction()->trigger();
    QTest::qWait(300);
    sizes(QStringLiteral("done"), [] { return nullptr; });

    // The form for a new equipment carries the import card; the form for an existing one does not.
    app.router().go(QStringLiteral("/equipements/nouveau"));
    QTest::qWait(800);
    sizes(QStringLiteral("card"), [] { return nullptr; });
    return ok ? 0 : 1;
}
