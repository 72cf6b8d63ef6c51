/*
 * Asks for the confirmation of a status change and, depending on the target, for a diagnostic and
 * a cost. The constructor picks the fields, builds the form and fills it from the job. Confirming
 * starts a coroutine that turns the form into a save, submits it through the form's model and then
 * either closes the dialog or leaves it open with the messages in place.
 */
#include "features/maintenances/presentation/widgets/maintenance_status_dialog.h"

#include "features/maintenances/presentation/maintenance_figures.h"
#include "features/maintenances/presentation/maintenance_l10n.h"
#include "l10n/app_localizations.h"
#include "shared/components/styled_label.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using StatusField = EntityField<MaintenanceStatusDialog::Typed>;

// The page's change as the form's save, built outside the dialog's coroutine.
FormModel::Save maintenanceStatusSave(MaintenanceStatusDialog::OnConfirm onConfirm,
                                      MaintenanceStatusDialog::Typed typed) {
    // The closure owns the callback and both texts, so running it reads nothing from the dialog,
    // which may be destroyed while the save is pending.
    return [onConfirm = std::move(onConfirm), typed = std::move(typed)] {
        return onConfirm(typed.diagnostic, typed.cost);
    };
}

DialogFrame::Options maintenanceStatusFrame() {
    DialogFrame::Options options;
    options.width = 480;
    options.confirmText = l10n().twin(u"Confirmer", u"Confirm");
    return options;
}

}  // namespace

MaintenanceStatusDialog::Fields MaintenanceStatusDialog::fieldsFor(MaintenanceStatus target) {
    switch (target) {
        case MaintenanceStatus::enDiagnostic:
        case MaintenanceStatus::enReparation:
            return {true, false};
        case MaintenanceStatus::repare:
            return {true, true};
        case MaintenanceStatus::livre:
            return {false, true};
        // These targets record neither text and fall through to the empty Fields below. They are
        // listed rather than left to a default so that a compiler can warn about a status added
        // later.
        case MaintenanceStatus::recu:
        case MaintenanceStatus::enAttente:
        case MaintenanceStatus::attentePiece:
        case MaintenanceStatus::nonReparable:
            break;
    }
    return {};
}

MaintenanceStatusDialog::MaintenanceStatusDialog(const Maintenance& job, MaintenanceStatus target,
                                                 OnConfirm onConfirm, QWidget* parent)
    : DialogFrame(l10n().twin(u"Passer à ", u"Switch to ") + QLatin1Char('"') +
                      MaintenanceL10n::maintenanceStatusLabel(l10n(), target) + QLatin1Char('"'),
                  maintenanceStatusFrame(), parent),
      onConfirm_(std::move(onConfirm)) {
    setObjectName(QStringLiteral("maintenanceStatusDialog"));
    // A job without a receipt number is named "this maintenance" in the sentence.
    prompt_ = StyledLabel::wrapped(
        l10n().twin(u"Confirmez le changement de statut pour ", u"Confirm the status change for ") +
            job.numeroRecu.value_or(l10n().twin(u"cette maintenance", u"this maintenance")),
        "bodySmall");
    body()->addWidget(prompt_);
    // Both texts start from the job as shown; a hidden field hands the job's own, and only the
    // fields shown take the server's messages (a hidden one would keep its refusal out of sight).
    initial_ = {job.diagnostic.value_or(QString()), MaintenanceFigures::costText(job.cout)};
    const Fields fields = fieldsFor(target);
    if (fields.diagnostic) {
        form_.row(
            {StatusField::typed(QStringLiteral("diagnostic"), QStringLiteral("Diagnostic / Notes"),
                                &Typed::diagnostic, FieldKind::multiLine)});
    }
    if (fields.cost) {
        form_.row({StatusField::typed(QStringLiteral("cout"),
                                      l10n().twin(u"Coût total (FCFA)", u"Total cost (FCFA)"),
                                      &Typed::cost)
                       .hints(Qt::ImhFormattedNumbersOnly)});
    }
    body()->addWidget(form_.body());
    form_.load(initial_);
    // qobject_cast gives null for a null pointer or an editor of another type, so diagnosticEdit()
    // can be null and its callers must check.
    diagnostic_ = qobject_cast<QPlainTextEdit*>(form_.body()->editor(QStringLiteral("diagnostic")));
    cost_ = form_.body()->lineEdit(QStringLiteral("cout"));
    follow(form_.model());
    // The task confirm() returns is dropped here and the coroutine runs on by itself, which is why
    // it has to guard against the dialog's end on its own.
    setOnConfirm([this] { confirm(); });
}

QCoro::Task<void> MaintenanceStatusDialog::confirm() {
    if (!onConfirm_) {
        // With no change to run, the dialog closes as rejected, so nobody takes it for a confirmed
        // change.
        reject();
        co_return;
    }
    // Taken before the wait: the dialog can be closed and deleted while the save runs, and only
    // this pointer tells afterwards.
    QPointer<MaintenanceStatusDialog> self(this);
    // The typed values are laid over the initial ones. A move to livre shows only the cost, so the
    // diagnostic handed over is the job's own.
    const FormModel::Save save = maintenanceStatusSave(onConfirm_, form_.apply(initial_));
    const bool stored = co_await form_.model().submit(save);
    // The dialog is gone, so no member may be touched from here on.
    if (!self) {
        co_return;
    }
    const std::optional<Failure>& failure = self->form_.model().lastFailure();
    // Only a refusal whose messages found a field keeps the dialog open. A stored change, one
    // queued offline and a refusal with nothing to show on the fields all give false and close it.
    // The order matters: showServerErrors() runs only for a failure that is not a queued change.
    const bool onFields = !stored && failure && failure->code() != FailureCode::offlineQueued &&
                          self->form_.model().showServerErrors(*failure);
    if (!onFields) {
        self->accept();
    }
}

MaintenanceStatusDialog* MaintenanceStatusDialog::openOver(QWidget* anchor, const Maintenance& job,
                                                           MaintenanceStatus target,
                                                           OnConfirm onConfirm) {
    auto* dialog = new MaintenanceStatusDialog(job, target, std::move(onConfirm), anchor);
    // The dialog deletes itself on closing and open() returns at once, so a caller that keeps the
    // returned pointer should hold it in a QPointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}
