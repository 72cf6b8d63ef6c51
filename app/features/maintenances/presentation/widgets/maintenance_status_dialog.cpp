#include "features/maintenances/presentation/widgets/maintenance_status_dialog.h"

#include "features/maintenances/presentation/maintenance_figures.h"
#include "features/maintenances/presentation/maintenance_l10n.h"
#include "l10n/app_localizations.h"
#include "shared/components/form_field.h"
#include "shared/components/modal_overlay.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

MaintenanceStatusDialog::Fields MaintenanceStatusDialog::fieldsFor(MaintenanceStatus target) {
    switch (target) {
        case MaintenanceStatus::enDiagnostic:
        case MaintenanceStatus::enReparation:
            return {true, false};
        case MaintenanceStatus::repare:
            return {true, true};
        case MaintenanceStatus::livre:
            return {false, true};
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
    : QFrame(parent), onConfirm_(std::move(onConfirm)) {
    setObjectName(QStringLiteral("maintenanceStatusDialog"));
    setProperty("card", true);
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(12);

    auto* title = new QLabel;
    title->setTextFormat(Qt::PlainText);
    title->setText(l10n.twin(u"Passer à ", u"Switch to ") + QLatin1Char('"') +
                   MaintenanceL10n::maintenanceStatusLabel(l10n, target) + QLatin1Char('"'));
    title->setObjectName(QStringLiteral("statusDialogTitle"));
    title->setProperty("role", QStringLiteral("dialogTitle"));
    title->setWordWrap(true);
    column->addWidget(title);

    prompt_ = new QLabel;
    prompt_->setTextFormat(Qt::PlainText);
    prompt_->setWordWrap(true);
    prompt_->setProperty("textStyle", QStringLiteral("bodySmall"));
    prompt_->setText(
        l10n.twin(u"Confirmez le changement de statut pour ", u"Confirm the status change for ") +
        job.numeroRecu.value_or(l10n.twin(u"cette maintenance", u"this maintenance")));
    column->addWidget(prompt_);

    const Fields fields = fieldsFor(target);
    // Both texts start from the job as shown, even when their field is hidden: the change sends
    // them either way.
    diagnostic_ = new QPlainTextEdit(job.diagnostic.value_or(QString()));
    diagnostic_->setObjectName(QStringLiteral("statusDiagnostic"));
    diagnostic_->setTabChangesFocus(true);
    diagnostic_->setFixedHeight(diagnostic_->fontMetrics().lineSpacing() * 3 + 18);
    cost_ = new QLineEdit(MaintenanceFigures::costText(job.cout));
    cost_->setObjectName(QStringLiteral("statusCost"));
    cost_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    auto* diagnosticField = new FormField(QStringLiteral("Diagnostic / Notes"), diagnostic_);
    auto* costField = new FormField(l10n.twin(u"Coût total (FCFA)", u"Total cost (FCFA)"), cost_);
    column->addWidget(diagnosticField);
    column->addWidget(costField);
    diagnosticField->setVisible(fields.diagnostic);
    costField->setVisible(fields.cost);
    // Only the fields shown take the server's messages: a hidden one would keep its refusal
    // out of sight.
    if (fields.diagnostic) {
        form_.bind(QStringLiteral("diagnostic"), diagnosticField);
    }
    if (fields.cost) {
        form_.bind(QStringLiteral("cout"), costField);
    }

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    cancel_ = new QPushButton(l10n.twin(u"Annuler", u"Cancel"));
    cancel_->setObjectName(QStringLiteral("cancelStatus"));
    cancel_->setProperty("variant", QStringLiteral("text"));
    connect(cancel_, &QPushButton::clicked, this, &MaintenanceStatusDialog::closeRequested);
    buttons->addWidget(cancel_);
    confirm_ = new QPushButton(l10n.twin(u"Confirmer", u"Confirm"));
    confirm_->setObjectName(QStringLiteral("confirmStatus"));
    connect(confirm_, &QPushButton::clicked, this, [this] { confirm(); });
    buttons->addWidget(confirm_);
    column->addLayout(buttons);
}

namespace {

// The page's change as the form's save, built outside the dialog's coroutine.
FormModel::Save maintenanceStatusSave(MaintenanceStatusDialog::OnConfirm onConfirm,
                                      QString diagnostic, QString cost) {
    return [onConfirm = std::move(onConfirm), diagnostic = std::move(diagnostic),
            cost = std::move(cost)] {
        return onConfirm(diagnostic, cost);
    };
}

}  // namespace

void MaintenanceStatusDialog::setBusy(bool busy) {
    confirm_->setEnabled(!busy);
    diagnostic_->setReadOnly(busy);
    cost_->setReadOnly(busy);
}

QCoro::Task<void> MaintenanceStatusDialog::confirm() {
    if (!onConfirm_) {
        emit closeRequested();
        co_return;
    }
    QPointer<MaintenanceStatusDialog> self(this);
    setBusy(true);
    const FormModel::Save save =
        maintenanceStatusSave(onConfirm_, diagnostic_->toPlainText(), cost_->text());
    const bool stored = co_await form_.submit(save);
    if (!self) {
        co_return;
    }
    self->setBusy(false);
    const std::optional<Failure>& failure = self->form_.lastFailure();
    const bool onFields = !stored && failure && failure->code() != FailureCode::offlineQueued &&
                          self->form_.showServerErrors(*failure);
    if (!onFields) {
        emit self->closeRequested();
    }
}

ModalOverlay* MaintenanceStatusDialog::open(QWidget* anchor, const Maintenance& job,
                                            MaintenanceStatus target, OnConfirm onConfirm) {
    auto* dialog = new MaintenanceStatusDialog(job, target, std::move(onConfirm));
    ModalOverlay::Options options;
    options.maxWidth = 480;
    ModalOverlay* overlay = ModalOverlay::open(anchor, dialog, options);
    QObject::connect(dialog, &MaintenanceStatusDialog::closeRequested, overlay,
                     &ModalOverlay::dismiss);
    return overlay;
}
