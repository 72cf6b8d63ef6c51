#include "features/services/presentation/service_form_dialog.h"

#include "core/errors/failure.h"
#include "features/services/presentation/services_notifier.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/dialog_latch.h"
#include "shared/components/form_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The server's answer to a save; a refusal keeps its field messages for the form.
QCoro::Task<Result<void>> saveService(std::shared_ptr<ServicesNotifier> services, Service service) {
    const bool creating = !service.id.has_value();
    // No co_await inside a conditional expression: GCC 12 miscompiles it.
    QCoro::Task<Result<Service>> write =
        creating ? services->create(std::move(service)) : services->update(std::move(service));
    Result<Service> saved = co_await std::move(write);
    if (!saved) {
        co_return fail(saved.error());
    }
    co_return ok();
}

// Built outside coroutines (GCC 12 and capturing lambdas in coroutine bodies).
FormModel::Save saveAction(std::shared_ptr<ServicesNotifier> services, Service service) {
    return [services, service] {
        return saveService(services, service);
    };
}

// Typed letters show in capitals, as the code is stored.
class UpperCaseEdit : public QLineEdit {
  public:
    UpperCaseEdit() {
        connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
            const QString upper = text.toUpper();
            if (upper != text) {
                const int cursor = cursorPosition();
                setText(upper);
                setCursorPosition(cursor);
            }
        });
    }
};

}  // namespace

ServiceFormDialog::ServiceFormDialog(std::shared_ptr<ServicesNotifier> services,
                                     std::optional<Service> service, QWidget* parent)
    : QDialog(parent), services_(std::move(services)), editing_(std::move(service)) {
    setObjectName(QStringLiteral("serviceFormDialog"));
    setModal(true);
    setProperty("surface", QStringLiteral("light"));
    const QString title = editing_ ? l10n().twin(u"Modifier le service", u"Edit service")
                                   : l10n().twin(u"Nouveau service", u"New service");
    setWindowTitle(title);
    setFixedWidth(420);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 22, 24, 20);
    outer->setSpacing(14);
    auto* heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("serviceFormTitle"));
    heading->setStyleSheet(QStringLiteral("QLabel { font-size: 15pt; font-weight: 700; }"));
    outer->addWidget(heading);

    code_ = new UpperCaseEdit;
    code_->setObjectName(QStringLiteral("code"));
    auto* codeField = new FormField(l10n().twin(u"Code du service", u"Service code"), code_);
    auto* codeHelp = new QLabel(l10n().twin(u"Utilisé dans le n° d'inventaire (ex. SI)",
                                            u"Used in the inventory number (e.g. SI)"));
    codeHelp->setStyleSheet(QStringLiteral("QLabel { color: palette(placeholder-text); }"));
    libelle_ = new QLineEdit;
    libelle_->setObjectName(QStringLiteral("libelle"));
    auto* libelleField =
        new FormField(l10n().twin(u"Libellé du service", u"Service name"), libelle_);
    manager_ = new QLineEdit;
    manager_->setObjectName(QStringLiteral("responsable_nom"));
    auto* managerField =
        new FormField(l10n().twin(u"Responsable (optionnel)", u"Manager (optional)"), manager_);
    outer->addWidget(codeField);
    outer->addWidget(codeHelp);
    outer->addWidget(libelleField);
    outer->addWidget(managerField);

    form_.bind(QStringLiteral("code"), codeField,
               {FormRules::required(l10n().twin(u"Le code est requis", u"Code is required"))});
    form_.bind(QStringLiteral("libelle"), libelleField,
               {FormRules::required(l10n().twin(u"Le libellé est requis", u"Name is required"))});
    form_.bind(QStringLiteral("responsable_nom"), managerField);

    auto* note = new QLabel(l10n().twin(
        u"Les numéros d'inventaire suivront le format RÉGION-CODE-0001 pour ce service.",
        u"Inventory numbers will follow the format REGION-CODE-0001 for this service."));
    note->setWordWrap(true);
    note->setStyleSheet(
        QStringLiteral("QLabel { color: palette(placeholder-text); font-size: 9pt; }"));
    outer->addWidget(note);

    message_ = new QLabel;
    message_->setObjectName(QStringLiteral("serviceFormMessage"));
    message_->setWordWrap(true);
    message_->setTextFormat(Qt::PlainText);
    message_->setStyleSheet(QStringLiteral("QLabel { color: #C62828; font-weight: 600; }"));
    message_->setVisible(false);
    outer->addWidget(message_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancel_ = new QPushButton(l10n().twin(u"Annuler", u"Cancel"));
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel_);
    save_ = new QPushButton(AppIcons::icon(AppIcon::check, Qt::white),
                            l10n().twin(u"Enregistrer", u"Save"));
    save_->setObjectName(QStringLiteral("saveButton"));
    save_->setDefault(true);
    save_->setStyleSheet(QStringLiteral(
        "QPushButton { background: palette(highlight); color: palette(highlighted-text);"
        " border: none; border-radius: 8px; padding: 8px 18px; font-weight: 600; }"
        " QPushButton:disabled { background: palette(mid); }"));
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    buttons->addWidget(save_);
    outer->addLayout(buttons);

    if (editing_) {
        code_->setText(editing_->code);
        libelle_->setText(editing_->libelle);
        manager_->setText(editing_->responsableNom.value_or(QString()));
    }
    connect(&form_, &FormModel::savingChanged, this, &ServiceFormDialog::renderSaving);
}

Service ServiceFormDialog::built() const {
    Service s;
    if (editing_) {
        s.id = editing_->id;
        s.structureId = editing_->structureId;
        s.actif = editing_->actif;
    }
    s.code = code_->text().trimmed().toUpper();
    s.libelle = libelle_->text().trimmed();
    const QString manager = manager_->text().trimmed();
    if (!manager.isEmpty()) {
        s.responsableNom = manager;
    }
    return s;
}

void ServiceFormDialog::save() {
    if (form_.isSaving()) {
        return;
    }
    runSave();
}

void ServiceFormDialog::reject() {
    if (form_.isSaving()) {
        return;
    }
    QDialog::reject();
}

QCoro::Task<void> ServiceFormDialog::runSave() {
    QPointer<ServiceFormDialog> self(this);
    message_->setVisible(false);
    const FormModel::Save action = saveAction(services_, built());
    const bool saved = co_await form_.submit(action);
    if (!self) {
        co_return;
    }
    if (saved) {
        self->accept();
        co_return;
    }
    // Refused by the rules (their messages are under the fields), or by the server (its field
    // messages are under theirs too).
    if (const std::optional<Failure>& refusal = self->form_.lastFailure()) {
        const QString text = refusal->message();
        self->message_->setText(text.isEmpty()
                                    ? l10n().twin(u"Échec de l'enregistrement du service",
                                                  u"Failed to save the service")
                                    : text);
        self->message_->setVisible(true);
    }
}

void ServiceFormDialog::renderSaving(bool saving) {
    for (QWidget* w : {static_cast<QWidget*>(code_), static_cast<QWidget*>(libelle_),
                       static_cast<QWidget*>(manager_), static_cast<QWidget*>(save_),
                       static_cast<QWidget*>(cancel_)}) {
        w->setEnabled(!saving);
    }
    save_->setText(saving ? l10n().twin(u"Enregistrement…", u"Saving…")
                          : l10n().twin(u"Enregistrer", u"Save"));
}

QCoro::Task<bool> showServiceFormDialog(QWidget* parent, std::shared_ptr<ServicesNotifier> services,
                                        std::optional<Service> service) {
    QPointer<ServiceFormDialog> dialog =
        new ServiceFormDialog(std::move(services), std::move(service), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const bool saved = co_await DialogLatch::open(dialog.data());
    co_return saved;
}
