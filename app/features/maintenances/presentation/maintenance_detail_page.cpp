/*
 * Shows one job with its actions and carries out what the user chooses. Jobs come from the
 * notifier through MaintenanceDetail to describe, which keeps the job in shown_ and builds the
 * hero, the actions and the sections. Changing the status, printing and deleting read shown_ when
 * they run, so they do nothing until a job has been described. The status change and the print
 * hold a QPointer to the page across their awaits, because the page can be destroyed while one is
 * pending.
 */
#include "features/maintenances/presentation/maintenance_detail_page.h"

#include "core/router/navigator.h"
#include "core/theme/tone_colours.h"
#include "features/auth/domain/session_source.h"
#include "features/maintenances/maintenance_paths.h"
#include "features/maintenances/presentation/maintenance_actions.h"
#include "features/maintenances/presentation/maintenance_figures.h"
#include "features/maintenances/presentation/maintenance_notifier.h"
#include "features/maintenances/presentation/maintenance_receipt_file.h"
#include "features/maintenances/presentation/maintenance_sections.h"
#include "features/maintenances/presentation/widgets/maintenance_status_dialog.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/coded_value_views.h"
#include "shared/shell/shell_icons.h"

#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A status change whose page went before the dialog confirmed: nothing was sent.
QCoro::Task<Result<void>> maintenanceStatusGone() {
    co_return fail(ServerFailure());
}

// Gives the system printer the form of a PrintReceipt, so that printReceipt calls it and an
// injected one alike.
QCoro::Task<MaintenanceReceiptPrinter::Outcome> systemPrint(QWidget* parent, QByteArray pdf) {
    return MaintenanceReceiptPrinter::print(parent, std::move(pdf));
}

}  // namespace

MaintenanceDetailPage::MaintenanceDetailPage(int id, Dependencies dependencies, QWidget* parent)
    : QWidget(parent), id_(id), deps_(std::move(dependencies)) {
    setObjectName(QStringLiteral("maintenanceDetailPage"));
    DetailScreen::Options options;
    options.notFoundText = l10n().twin(u"Maintenance introuvable", u"Maintenance not found");
    // With nothing to pop, as when this page is the first one opened, the list takes its place.
    options.close = [navigator = deps_.navigator] {
        if (navigator && navigator->canPop()) {
            navigator->pop();
        } else if (navigator) {
            navigator->go(MaintenancePaths::list());
        }
    };
    options.notice = [this](const QString& text, bool isError) {
        notify(text, isError);
    };
    options.save = deps_.save;
    options.open = deps_.open;
    options.twoColumnsFrom = 900;
    screen_ = new DetailScreen(std::move(options), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(screen_);
    // Without a notifier the screen stays unbound and no job is loaded.
    if (deps_.maintenances) {
        detail_ = std::make_shared<MaintenanceDetail>(id_, deps_.maintenances);
        screen_->bind<MaintenanceShown, int>(
            detail_, [this](const MaintenanceShown& shown) { return describe(shown); });
    }
}

MaintenanceDetailPage::~MaintenanceDetailPage() = default;

void MaintenanceDetailPage::setConfirm(ConfirmSeam confirm) {
    screen_->confirmed().setConfirm(std::move(confirm));
}

DetailDescription MaintenanceDetailPage::describe(const MaintenanceShown& shown) {
    // Kept before the rest is built: the later actions take the job from here, while the edit
    // button and the status selector use the copy captured below.
    shown_ = shown;
    const Maintenance& job = shown.job;
    const AppLocalizations& t = l10n();
    // The page's own id serves when the job carries none, so the receipt's download has an id
    // either way.
    const int id = job.id.value_or(id_);
    DetailDescription d;
    d.blank = MaintenanceSections::kMaintenanceBlank;
    d.hero = {.title = job.numeroRecu.value_or(QStringLiteral("Maintenances")),
              .subtitle = job.equipementLabel(),
              .icon = ShellIcons::icon(ShellGlyph::build, Qt::black),
              .tone = Tone::progress,
              .badges = {codedChip(maintenanceStatuses, job.statut),
                         codedChip(maintenancePriorities, job.priorite)}};
    // The test is for presence, so a cost of 0 still gets its badge.
    if (job.cout) {
        d.hero.badges.append({MaintenanceFigures::amount(*job.cout), ToneColours::of(Tone::info)});
    }
    // Made by the server and never queued: a receipt needs the server to answer.
    const QString offline = shown.fromCache
                                ? t.twin(u"Le reçu est fait par le serveur, hors d'atteinte",
                                         u"The receipt is made by the server, out of reach")
                                : QString();
    // may() is evaluated while the description is built, so editing and deleting carry the rights
    // of that moment until the job is described again.
    d.hero.actions = {
        {QStringLiteral("editMaintenance"), t.twin(u"Modifier", u"Edit"),
         AppIcons::icon(AppIcon::edit, &ColorScheme::primary), DetailAction::Look::outlined,
         may(MaintenanceAbility::edit),
         [this, job] {
             // The closure holds its own copy of the job, since the reference `job` may not
             // outlive this call.
             edit(job);
         }},
        screen_->fileAction({.name = QStringLiteral("generateReceipt"),
                             .text = t.twin(u"Générer PDF", u"Generate PDF"),
                             .icon = AppIcons::icon(AppIcon::pdfFile, &ColorScheme::primary),
                             .unavailable = offline,
                             .download = MaintenanceReceiptFile::download(deps_.maintenances, id),
                             .fileName = MaintenanceReceiptFile::name(job),
                             .texts = MaintenanceReceiptFile::texts()}),
        {QStringLiteral("printReceipt"), t.twin(u"Imprimer", u"Print"),
         AppIcons::icon(AppIcon::download, &ColorScheme::primary), DetailAction::Look::outlined,
         true, [this] { printReceipt(); }, offline},
        {QStringLiteral("deleteMaintenance"), t.twin(u"Supprimer", u"Delete"),
         AppIcons::icon(AppIcon::deleteOutline, &ColorScheme::error), DetailAction::Look::danger,
         may(MaintenanceAbility::remove), [this] {
             // A QCoro task starts at once and runs on when its Task is dropped, so the deletion
             // needs no one to await it.
             confirmDelete();
         }}};

    d.sections = MaintenanceSections::of(
        t, shown, {.title = t.twin(u"Changer le statut", u"Change status"), .widget = [this, job] {
                       return statusSelectorFor(job);
                   }});
    return d;
}

QWidget* MaintenanceDetailPage::statusSelectorFor(const Maintenance& job) {
    // Made without a parent, so the receiver must take ownership of it.
    auto* status = new QComboBox;
    status->setObjectName(QStringLiteral("statusSelector"));
    status->setAccessibleName(l10n().twin(u"Changer le statut", u"Change status"));
    addCodedItems(*status, maintenanceStatuses);
    // Looked up by coded value, which depends neither on the order of the items nor on the
    // language. findData answers -1 for a value it does not hold, and the box then shows no
    // choice.
    const int current = status->findData(MaintenanceStatuses::value(job.statut));
    status->setCurrentIndex(current);
    status->setEnabled(may(MaintenanceAbility::edit));
    // activated comes only from the user's choice, unlike currentIndexChanged, so resetting the
    // index inside the handler does not start another change. It also comes when the current entry
    // is picked again, which chooseStatus ignores.
    connect(status, &QComboBox::activated, this, [this, status, current](int index) {
        const QString value = status->itemData(index).toString();
        // The selector shows the job's status until a change is saved.
        status->setCurrentIndex(current);
        chooseStatus(MaintenanceStatuses::fromValue(value));
    });
    return status;
}

std::optional<Maintenance> MaintenanceDetailPage::shownMaintenance() const {
    return shown_ ? std::optional<Maintenance>(shown_->job) : std::nullopt;
}

QComboBox* MaintenanceDetailPage::statusSelector() const {
    return screen_->sheet()
               ? screen_->sheet()->findChild<QComboBox*>(QStringLiteral("statusSelector"))
               : nullptr;
}

QPushButton* MaintenanceDetailPage::button(const QString& name) const {
    return screen_->sheet() ? screen_->sheet()->button(name) : nullptr;
}

MaintenanceStatusDialog* MaintenanceDetailPage::statusDialog() const {
    // A dialog that is hidden but not yet destroyed counts as none; once destroyed, the pointer is
    // null by itself.
    return statusDialog_ && statusDialog_->isVisible() ? statusDialog_.data() : nullptr;
}

bool MaintenanceDetailPage::may(MaintenanceAbility ability) const {
    // Asked anew on each call, so a changed session counts at once. Without a session source or a
    // session the answer is no.
    const std::optional<UserSession> session =
        deps_.session ? deps_.session->currentSession() : std::nullopt;
    return session && session->may(ability);
}

void MaintenanceDetailPage::edit(const Maintenance& job) {
    // A job without an id has no edit path, so nothing is opened.
    if (deps_.navigator && job.id) {
        deps_.navigator->push(MaintenancePaths::edit(*job.id), job);
    }
}

void MaintenanceDetailPage::notify(const QString& text, bool isError) {
    if (deps_.snackBars && !text.isEmpty()) {
        deps_.snackBars->showSnackBar(text, isError ? SnackBarKind::error : SnackBarKind::info);
    }
}

void MaintenanceDetailPage::chooseStatus(MaintenanceStatus target) {
    // The right is tested again although the selector is disabled without it, because the session
    // can change after the selector was built.
    if (!shown_ || !shown_->job.id || target == shown_->job.statut ||
        !may(MaintenanceAbility::edit)) {
        return;
    }
    // The dialog's callback gets this guarded pointer and not `this`, so a confirmation that comes
    // after the page is destroyed ends as a failure and does not reach a dead object.
    QPointer<MaintenanceDetailPage> self(this);
    statusDialog_ = MaintenanceStatusDialog::openOver(
        this, shown_->job, target,
        [self, target](QString diagnostic, QString cost) -> QCoro::Task<Result<void>> {
            if (!self) {
                return maintenanceStatusGone();
            }
            return self->confirmStatus(target, std::move(diagnostic), std::move(cost));
        });
}

QCoro::Task<Result<void>> MaintenanceDetailPage::confirmStatus(MaintenanceStatus target,
                                                               QString diagnostic, QString cost) {
    // Tested again because time passes while the dialog is open, and shown_ is replaced with each
    // description.
    if (!shown_ || !shown_->job.id || !deps_.maintenances) {
        co_return fail(ServerFailure());
    }
    const int id = *shown_->job.id;
    const std::optional<double> sent = MaintenanceFigures::costToSend(cost, shown_->job.cout);
    QPointer<MaintenanceDetailPage> self(this);
    // What the update needs is taken from the page before the await. This share keeps the notifier
    // alive until the update ends, even if the page goes first.
    const std::shared_ptr<MaintenanceNotifier> maintenances = deps_.maintenances;
    const Result<Maintenance> updated = co_await maintenances->updateStatus(
        id, MaintenanceStatuses::value(target), sent, std::move(diagnostic));
    // From here on the page may be gone, so its members are reached only through `self`; the
    // result is still returned to the caller.
    if (self) {
        bool isError = false;
        const QString said = MaintenanceActions::statusEnding(updated, &isError);
        self->notify(said, isError);
    }
    // A queued change carries an error as well, so the caller gets a failure for both queued and
    // refused. The notice above is what tells the two apart.
    if (!updated) {
        co_return fail(updated.error());
    }
    co_return ok();
}

QCoro::Task<void> MaintenanceDetailPage::printReceipt() {
    if (!shown_ || !shown_->job.id || !deps_.maintenances) {
        co_return;
    }
    // The system's printers matter only when no print function was injected. Asking before the
    // download avoids fetching a receipt that cannot be printed.
    if (!deps_.print && !MaintenanceReceiptPrinter::canPrint()) {
        notify(MaintenanceReceiptPrinter::said(MaintenanceReceiptPrinter::Outcome::noPrinter),
               true);
        co_return;
    }
    QPointer<MaintenanceDetailPage> self(this);
    const FileExport::Download download =
        MaintenanceReceiptFile::download(deps_.maintenances, *shown_->job.id);
    Result<QByteArray> bytes = co_await download(ExportFormat::pdf);
    // The download may outlast the page; there is then nobody to tell and no parent for the print.
    if (!self) {
        co_return;
    }
    if (!bytes) {
        self->notify(bytes.error().message(), true);
        co_return;
    }
    // Copied into the coroutine, so the function stays valid while the print is pending even if
    // the page and its deps_ are destroyed.
    const PrintReceipt print = self->deps_.print ? self->deps_.print : PrintReceipt(systemPrint);
    const MaintenanceReceiptPrinter::Outcome outcome = co_await print(self, std::move(*bytes));
    // Printing is a second wait, so the page is tested once more. Any outcome but printed takes
    // the error tone.
    if (self) {
        self->notify(MaintenanceReceiptPrinter::said(outcome),
                     outcome != MaintenanceReceiptPrinter::Outcome::printed);
    }
}

QCoro::Task<ConfirmedOutcome> MaintenanceDetailPage::confirmDelete() {
    if (!shown_ || !shown_->job.id || !deps_.maintenances) {
        // Having nothing to delete is answered as a refusal by the user would be, without asking
        // the question.
        co_return ConfirmedOutcome::declined;
    }
    // The page stays on a deletion kept in the offline queue; it closes once one is stored.
    const ConfirmedOutcome outcome = co_await screen_->remove(
        MaintenanceActions::deletionQuestion(shown_->job),
        MaintenanceActions::deletion(deps_.maintenances, *shown_->job.id),
        MaintenanceActions::deleted(), MaintenanceActions::deletionReport());
    co_return outcome;
}
