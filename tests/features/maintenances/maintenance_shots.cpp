// The maintenance detail, status dialog, form and printed receipt against the seeded fake server,
// for people to look at; not a test.
//
//   korvane_maintenance_shots DIR   registers a job with the form, moves it from reception to
//                                   delivery through the status dialog, saves and prints its
//                                   receipt to a PDF printer, and writes DIR/maintenance-{form,
//                                   detail,dialog,edit}-{wide,narrow}-{light,dark}[-end].png
//                                   (1280 and 800 wide, 720 high, scrolled to the end) and
//                                   DIR/maintenance-receipt-printed.png (the printed PDF's first
//                                   page), in French
#include "app/korvane_app.h"
#include "core/router/router.h"
#include "core/theme/theme_providers.h"
#include "features/maintenances/maintenances_providers.h"
#include "features/maintenances/presentation/maintenance_detail_page.h"
#include "features/maintenances/presentation/maintenance_form_page.h"
#include "features/maintenances/presentation/maintenance_receipt_printer.h"
#include "features/maintenances/presentation/widgets/maintenance_status_dialog.h"
#include "main/startup.h"
#include "shared/components/detail_frame.h"
#include "support/signed_in_app.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <cstdio>
#include <functional>

namespace {

// The wait keeps the event loop running, so layout, loading and repaints still pending when the
// caller navigated or resized can finish before the window is grabbed. A failed write is printed
// and returned rather than ending the run, so the remaining images are still attempted.
bool save(QWidget& window, const QString& path) {
    QTest::qWait(700);
    const bool saved = window.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

// Each theme at 1280 × 720 and 800 × 720, from the top and scrolled to the end of `area`'s
// page (none: the top only).
bool shoot(KorvaneApp& app, ThemeModeNotifier& theme, const QString& out, const char* name,
           const std::function<QScrollArea*()>& area = {}) {
    // Stays false once one image fails, while the loops go on to the other sizes and themes.
    bool ok = true;
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        // Blocks until the mode change has completed, so the grabs below don't start under the
        // previous theme.
        QCoro::waitFor(theme.setMode(mode));
        for (const int width : {1280, 800}) {
            // Only %1 to %4 are filled here. %5 stays in the text for the two saves below: with
            // "form" at 1280 in light mode the name ends in form-wide-light%5.png, which becomes
            // form-wide-light.png for the top and form-wide-light-end.png for the end.
            const QString file =
                QStringLiteral("%1/maintenance-%2-%3-%4%5.png")
                    .arg(out, QLatin1String(name),
                         width > 1000 ? QStringLiteral("wide") : QStringLiteral("narrow"),
                         mode == ThemeMode::light ? QStringLiteral("light")
                                                  : QStringLiteral("dark"));
            app.resize(width, 720);
            QTest::qWait(200);
            // Looked up again for each size, after the resize has been given time to take effect.
            // A null result gives the top image alone and doesn't count as a failure.
            QScrollArea* scroll = area ? area() : nullptr;
            if (scroll) {
                scroll->verticalScrollBar()->setValue(0);
            }
            // save() stands on the left of && so that it runs even when an earlier image has
            // already failed.
            ok = save(app, file.arg(QString())) && ok;
            if (scroll) {
                // The maximum depends on the current width and height, so it is read now rather
                // than kept from an earlier pass.
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
                ok = save(app, file.arg(QStringLiteral("-end"))) && ok;
            }
        }
    }
    // Leaves the window light and wide again, so the steps between two calls don't run in the last
    // combination, dark at 800.
    QCoro::waitFor(theme.setMode(ThemeMode::light));
    app.resize(1280, 720);
    return ok;
}

// Moves the shown job to `target` through the dialog, typing what it asks.
bool move(MaintenanceDetailPage& page, MaintenanceStatus target, const QString& diagnostic,
          const QString& cost) {
    // The dialog must be there as soon as this call returns, since it is fetched on the next line
    // without waiting.
    page.chooseStatus(target);
    MaintenanceStatusDialog* dialog = page.statusDialog();
    if (!dialog) {
        return false;
    }
    // An empty argument leaves the field as the dialog set it up; it doesn't clear it.
    if (!diagnostic.isEmpty()) {
        dialog->diagnosticEdit()->setPlainText(diagnostic);
    }
    if (!cost.isEmpty()) {
        dialog->costEdit()->setText(cost);
    }
    dialog->confirmButton()->click();
    // The click only starts the change. The page's own job is polled until it carries the target
    // status, because the next move starts from there; a change that doesn't arrive before the
    // timeout returns false.
    return QTest::qWaitFor(
        [&] { return page.shownMaintenance() && page.shownMaintenance()->statut == target; });
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Checked after QApplication is built, because it removes Qt's own options from argv; argv[1]
    // is then the folder even when such options come first. Exit code 2 means wrong usage, 1 a
    // failed step or image.
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvane_maintenance_shots DIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    (void)Startup::prepareProcess();

    SignedInApp signedIn;
    if (!signedIn.start(QStringLiteral("admin@korvane.example"), QSize(1280, 800))) {
        return 1;
    }
    KorvaneApp& app = signedIn.app();
    auto theme = signedIn.container().read(themeModeProvider);
    // Used below to notice that the form's save has gone through, to learn the new job's id and to
    // fetch the receipt.
    auto notifier = signedIn.container().read(maintenanceStateProvider);
    bool ok = true;

    // Reception: the form.
    app.router().go(QStringLiteral("/maintenances/nouveau"));
    QTest::qWait(800);
    auto* form = app.findChild<MaintenanceFormPage*>();
    if (!form) {
        std::fprintf(stderr, "no form\n");
        return 1;
    }
    form->nameEdit()->setText(QStringLiteral("Kouadio Jean"));
    form->phoneEdit()->setText(QStringLiteral("+225 07 12 34 56"));
    form->equipmentEdit()->setText(QStringLiteral("2"));
    form->descriptionEdit()->setPlainText(QStringLiteral("Le poste redémarre seul après 10 min."));
    ok = shoot(app, *theme, out, "form", [form] { return form->findChild<QScrollArea*>(); }) && ok;
    // Taken before the click, so that a larger total can only come from after it.
    const int before = notifier->state().total;
    form->saveButton()->click();
    if (!QTest::qWaitFor([&] { return notifier->state().total > before; }, 8000)) {
        std::fprintf(stderr, "the job was not created\n");
        return 1;
    }
    // Takes the first job of the list for the one just registered, so this relies on the list
    // putting the new job at its head.
    const int id = notifier->state().maintenances.first().id.value_or(0);
    QTest::qWait(2500);

    // Its detail, through every status to delivery.
    app.router().go(QStringLiteral("/maintenances/%1").arg(id));
    QTest::qWait(900);
    auto* detail = app.findChild<MaintenanceDetailPage*>();
    // The page can exist before its job has loaded, so both are checked before the moves use them.
    if (!detail || !detail->shownMaintenance()) {
        std::fprintf(stderr, "no detail\n");
        return 1;
    }
    ok = move(*detail, MaintenanceStatus::enDiagnostic, QStringLiteral("Alimentation défaillante"),
              {}) &&
         ok;
    ok = move(*detail, MaintenanceStatus::enReparation, {}, {}) && ok;
    // Opened but not confirmed, so the dialog is still up while the window is drawn. No scroll
    // area is passed, hence no "-end" images.
    detail->chooseStatus(MaintenanceStatus::repare);
    ok = shoot(app, *theme, out, "dialog") && ok;
    if (MaintenanceStatusDialog* dialog = detail->statusDialog()) {
        // A window of its own: drawn apart from the application's.
        ok = dialog->grab().save(out + QStringLiteral("/maintenance-dialog-window.png")) && ok;
        // Rejecting leaves the job under repair, so the move below opens a new dialog for the same
        // status and this time confirms it.
        dialog->reject();
        QTest::qWait(100);
    }
    ok = move(*detail, MaintenanceStatus::repare, QStringLiteral("Alimentation remplacée"),
              QStringLiteral("35000")) &&
         ok;
    ok = move(*detail, MaintenanceStatus::livre, {}, {}) && ok;
    ok = shoot(app, *theme, out, "detail", [detail] { return detail->frame()->contentArea(); }) &&
         ok;

    // The edit form of the delivered job.
    if (QPushButton* edit = detail->editButton()) {
        edit->click();
        QTest::qWait(900);
        auto* editing = app.findChild<MaintenanceFormPage*>();
        // A missing form makes the whole expression false before shoot() is reached, so the null
        // pointer is never used and the run is reported as failed.
        ok = editing &&
             shoot(app, *theme, out, "edit",
                   [editing] { return editing->findChild<QScrollArea*>(); }) &&
             ok;
    }

    // The receipt: saved and opened as the button does, then printed to a PDF printer.
    const std::optional<QString> made = QCoro::waitFor(notifier->generateReceipt(id));
    // Asked for after generateReceipt() has finished, since the download needs a receipt that has
    // been made.
    const std::optional<QByteArray> pdf = QCoro::waitFor(notifier->downloadReceipt(id));
    if (!made || !pdf) {
        std::fprintf(stderr, "no receipt\n");
        return 1;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out + QStringLiteral("/maintenance-receipt-printed.pdf"));
    const bool printed = MaintenanceReceiptPrinter::printTo(*pdf, printer) ==
                         MaintenanceReceiptPrinter::Outcome::printed;
    std::printf("%s the receipt to %s\n", printed ? "printed" : "could not print",
                qPrintable(printer.outputFileName()));
    QPdfDocument document;
    // The printed file is read back from disk, so the image shows what the printer wrote and not
    // the downloaded bytes.
    if (printed && document.load(printer.outputFileName()) == QPdfDocument::Error::None) {
        const QSizeF points = document.pagePointSize(0);
        // A point is 1/72 inch, so 1.5 pixels per point gives 108 dpi: an A4 page of 595 × 842
        // points becomes about 893 × 1263 pixels.
        const QImage page = document.render(0, (points * 1.5).toSize());
        ok = page.save(out + QStringLiteral("/maintenance-receipt-printed.png")) && ok;
    } else {
        ok = false;
    }
    return ok ? 0 : 1;
}
