// The equipment screens against the seeded fake server, for people to look at; not a test.
//
//   korvane_equipment_shots DIR    writes DIR/equipment-{list,form,edit,detail}-{wide,narrow}-
//                                  {light,dark}.png (1280 × 800 and 800 × 700, in French) and
//                                  exits
#include "app/korvane_app.h"
#include "core/router/router.h"
#include "core/theme/theme_providers.h"
#include "features/equipments/presentation/equipment_detail_page.h"
#include "features/equipments/presentation/equipment_form_page.h"
#include "main/startup.h"
#include "support/signed_in_app.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>

namespace {

// Runs the event loop for 900 ms so pending layout and painting finish before the grab. The
// outcome is printed for each file and returned for the exit code.
bool save(QWidget& window, const QString& path) {
    QTest::qWait(900);
    const bool saved = window.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvane_equipment_shots DIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // The result is not looked at: a folder that could not be made shows up as failed saves below.
    QDir().mkpath(out);
    (void)Startup::prepareProcess();

    // The sign-in must succeed before any shot, since the pages are opened inside the signed-in
    // application; otherwise the program ends with 1 and writes nothing.
    SignedInApp signedIn;
    if (!signedIn.start(QStringLiteral("admin@korvane.example"), QSize(1280, 800))) {
        return 1;
    }
    KorvaneApp& app = signedIn.app();
    auto theme = signedIn.container().read(themeModeProvider);
    struct Shot {
        const char* name;
        const char* location;
        bool pickService;  // the form with a numbering service chosen
        bool clickEdit;    // the detail's Edit, which opens the form on the equipment
    };
    // Four shots in two themes and two widths make sixteen files. The last two rows share one
    // location, and the click on Edit is what tells them apart.
    const Shot shots[] = {{"list", "/equipements", false, false},
                          {"form", "/equipements/nouveau", true, false},
                          {"detail", "/equipements/2", false, false},
                          {"edit", "/equipements/2", false, true}};
    bool ok = true;
    for (const Shot& shot : shots) {
        app.router().go(QString::fromLatin1(shot.location));
        QTest::qWait(600);
        // A missing page, sheet or button skips the click without touching the exit code, so the
        // picture then shows whatever page is open.
        if (shot.clickEdit) {
            if (auto* detail = app.findChild<EquipmentDetailPage*>()) {
                DetailSheet* sheet = detail->screen()->sheet();
                if (QPushButton* edit =
                        sheet ? sheet->button(QStringLiteral("editEquipment")) : nullptr) {
                    edit->click();
                    QTest::qWait(600);
                }
            }
        }
        // Fills the form once, ahead of the theme loop, so the light and dark pictures show the
        // same content.
        if (shot.pickService) {
            if (auto* form = app.findChild<EquipmentFormPage*>()) {
                form->edit(QStringLiteral("marque"))->setText(QStringLiteral("Dell"));
                form->edit(QStringLiteral("modele"))->setText(QStringLiteral("Latitude 5440"));
                form->choice(QStringLiteral("service_id"))->setCurrentIndex(0);
            }
        }
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            // Leaves %1 open for the width: "list" in light mode gives
            // "/equipment-list-%1-light.png", then "/equipment-list-wide-light.png". The argument
            // is filled in before the folder is prepended, so a "%1" in the folder's own name
            // stays as it is.
            const QString name = QStringLiteral("/equipment-") + QLatin1String(shot.name) +
                                 (mode == ThemeMode::light ? QStringLiteral("-%1-light.png")
                                                           : QStringLiteral("-%1-dark.png"));
            QCoro::waitFor(theme->setMode(mode));
            app.resize(1280, 800);
            // save() stands on the left of && so that it still runs after an earlier failure; the
            // other order would skip every later picture.
            ok = save(app, out + name.arg(QStringLiteral("wide"))) && ok;
            app.resize(1000, 700);
            // Lets the layout at 1000 pixels take effect before the window goes down to 800.
            QTest::qWait(100);
            app.resize(800, 700);
            ok = save(app, out + name.arg(QStringLiteral("narrow"))) && ok;
        }
    }
    return ok ? 0 : 1;
}
