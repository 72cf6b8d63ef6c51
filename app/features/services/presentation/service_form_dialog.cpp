/*
 * Builds the dialog that creates or edits one service, and the coroutine that opens it. The
 * constructor binds each field to a Service member and loads the edited service if there is one;
 * confirming runs save(), which reads the fields through built() and hands the result to the
 * notifier. editing_ decides what built() carries over, and the id in the built service then
 * chooses between update and creation.
 */
#include "features/services/presentation/service_form_dialog.h"

#include "features/services/presentation/services_notifier.h"
#include "l10n/app_localizations.h"
#include "shared/components/dialog_latch.h"
#include "shared/kit/form_save.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

DialogFrame::Options serviceDialogOptions() {
    DialogFrame::Options options;
    options.width = 420;
    return options;
}

}  // namespace

// The title reads `service` before editing_ moves from it, as the base is initialised ahead of the
// members.
ServiceFormDialog::ServiceFormDialog(std::shared_ptr<ServicesNotifier> services,
                                     std::optional<Service> service, QWidget* parent)
    : DialogFrame(service ? l10n().twin(u"Modifier le service", u"Edit service")
                          : l10n().twin(u"Nouveau service", u"New service"),
                  serviceDialogOptions(), parent),
      services_(std::move(services)),
      editing_(std::move(service)) {
    setObjectName(QStringLiteral("serviceFormDialog"));
    using Field = EntityField<Service>;
    form_.row({Field::text(QStringLiteral("code"), l10n().twin(u"Code du service", u"Service code"),
                           &Service::code)
                   .capitals()
                   .required(l10n().twin(u"Le code est requis", u"Code is required"))
                   .help(l10n().twin(u"Utilisé dans le n° d'inventaire (ex. SI)",
                                     u"Used in the inventory number (e.g. SI)"))});
    form_.row({Field::text(QStringLiteral("libelle"),
                           l10n().twin(u"Libellé du service", u"Service name"), &Service::libelle)
                   .required(l10n().twin(u"Le libellé est requis", u"Name is required"))});
    form_.row({Field::optionalText(QStringLiteral("responsable_nom"),
                                   l10n().twin(u"Responsable (optionnel)", u"Manager (optional)"),
                                   &Service::responsableNom)});
    form_.note(l10n().twin(
        u"Les numéros d'inventaire suivront le format RÉGION-CODE-0001 pour ce service.",
        u"Inventory numbers will follow the format REGION-CODE-0001 for this service."));
    body()->addWidget(form_.body());
    if (editing_) {
        form_.load(*editing_);
    }
    follow(form_.model());
    setOnConfirm([this] { save(); });
}

// The three accessors find their field by the name given to it in the constructor, so the two must
// change together.
QLineEdit* ServiceFormDialog::codeEdit() const {
    return form_.body()->lineEdit(QStringLiteral("code"));
}

QLineEdit* ServiceFormDialog::libelleEdit() const {
    return form_.body()->lineEdit(QStringLiteral("libelle"));
}

QLineEdit* ServiceFormDialog::managerEdit() const {
    return form_.body()->lineEdit(QStringLiteral("responsable_nom"));
}

Service ServiceFormDialog::built() const {
    // Only what the form shows is sent, with what an edit keeps; the server's joined names
    // never go back.
    Service kept;
    if (editing_) {
        kept.id = editing_->id;
        kept.structureId = editing_->structureId;
        kept.actif = editing_->actif;
    }
    // The fields are written over `kept`. No field is bound to the id, the structure or the active
    // flag, so those come through as set above.
    return form_.apply(kept);
}

void ServiceFormDialog::save() {
    // A service with an id is updated, a new one created.
    const FormModel::Save write = formSave<Service>([services = services_, service = built()] {
        return service.id ? services->update(service) : services->create(service);
    });
    submit(form_.model(), write,
           l10n().twin(u"Échec de l'enregistrement du service", u"Failed to save the service"));
}

QCoro::Task<bool> showServiceFormDialog(QWidget* parent, std::shared_ptr<ServicesNotifier> services,
                                        std::optional<Service> service) {
    // The dialog deletes itself on close, hence a guarded pointer that turns null instead of
    // dangling. The answer comes from the latch, not from the dialog, which may be gone by then.
    QPointer<ServiceFormDialog> dialog =
        new ServiceFormDialog(std::move(services), std::move(service), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const bool saved = co_await DialogLatch::open(dialog.data());
    co_return saved;
}
