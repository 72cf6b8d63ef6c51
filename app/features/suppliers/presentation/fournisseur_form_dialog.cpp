/*
 * Edits or creates a supplier in a dialog whose fields are bound to the entity's members. On
 * confirmation the form's values are merged with what it does not show, and the result is handed
 * as a save action to the base dialog, which runs it against the form's model. Whether that
 * creates or updates depends on the id alone. The function at the end opens the dialog, waits for
 * it to close and reports how it ended.
 */
#include "features/suppliers/presentation/fournisseur_form_dialog.h"

#include "features/suppliers/presentation/fournisseurs_notifier.h"
#include "l10n/app_localizations.h"
#include "shared/components/dialog_latch.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// A typed address, once trimmed, must look like one; blank passes.
FormRule supplierEmailRule() {
    // Static, so the pattern is built once and the lambda below can use it without capturing. It
    // asks for one @ and a dot somewhere after it, with no spaces: a domain without a dot is
    // refused.
    static const QRegularExpression shape(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return FormRules::custom(
        [](const QVariant& value) {
            // Trimmed before matching, so spaces around an otherwise good address do not fail the
            // rule.
            const QString text = value.toString().trimmed();
            return text.isEmpty() || shape.match(text).hasMatch();
        },
        l10n().twin(u"Adresse email invalide", u"Invalid email address"));
}

// The server's answer to a save; a refusal keeps its field messages for the form.
QCoro::Task<Result<void>> saveFournisseur(std::shared_ptr<FournisseursNotifier> fournisseurs,
                                          Fournisseur fournisseur) {
    // Must be read before the supplier is moved into one of the two calls below.
    const bool creating = !fournisseur.id.has_value();
    // No co_await inside a conditional expression: GCC 12 miscompiles it.
    QCoro::Task<Result<Fournisseur>> write = creating
                                                 ? fournisseurs->create(std::move(fournisseur))
                                                 : fournisseurs->update(std::move(fournisseur));
    // The task is moved because it cannot be copied. Of the stored supplier nothing is passed on:
    // the form only needs success or the error.
    Result<Fournisseur> saved = co_await std::move(write);
    if (!saved) {
        co_return fail(saved.error());
    }
    co_return ok();
}

// Built outside coroutines (GCC 12 and capturing lambdas in coroutine bodies).
FormModel::Save saveFournisseurAction(std::shared_ptr<FournisseursNotifier> fournisseurs,
                                      Fournisseur fournisseur) {
    // Both captures are copies, and saveFournisseur() takes its parameters by value, so the
    // running save depends neither on the dialog nor on this action staying alive.
    return [fournisseurs, fournisseur] {
        return saveFournisseur(fournisseurs, fournisseur);
    };
}

// A free function because the options are needed for the base class, before any member of the
// dialog exists.
DialogFrame::Options fournisseurDialogOptions() {
    DialogFrame::Options options;
    options.width = 480;
    options.height = 720;
    options.scrolls = true;
    options.whileBusy = DialogFrame::WhileBusy::hide;
    return options;
}

}  // namespace

// The base class is initialised first, so the title can still test the supplier; only afterwards
// is it moved into editing_, which from then on tells an edit from a creation.
FournisseurFormDialog::FournisseurFormDialog(std::shared_ptr<FournisseursNotifier> fournisseurs,
                                             std::optional<Fournisseur> fournisseur,
                                             QWidget* parent)
    : DialogFrame(fournisseur ? l10n().twin(u"Modifier le fournisseur", u"Edit supplier")
                              : l10n().twin(u"Nouveau fournisseur", u"New supplier"),
                  fournisseurDialogOptions(), parent),
      fournisseurs_(std::move(fournisseurs)),
      editing_(std::move(fournisseur)) {
    setObjectName(QStringLiteral("fournisseurFormDialog"));
    using Field = EntityField<Fournisseur>;
    // Shortens the declaration of the optional texts. The field names used here are the JSON keys
    // the supplier is sent with, which is what lets a server message find its field; rename them
    // together.
    const auto optional = [](const char16_t* name, QString label,
                             std::optional<QString> Fournisseur::*member) {
        return Field::optionalText(QString::fromUtf16(name), std::move(label), member);
    };
    form_.row({Field::text(QStringLiteral("nom"),
                           l10n().twin(u"Nom du fournisseur", u"Supplier name"), &Fournisseur::nom)
                   .required(l10n().twin(u"Le nom est requis", u"The name is required"))});
    form_.row({optional(u"contact", l10n().twin(u"Contact (optionnel)", u"Contact (optional)"),
                        &Fournisseur::contact)});
    form_.row({optional(u"telephone", l10n().twin(u"Téléphone (optionnel)", u"Phone (optional)"),
                        &Fournisseur::telephone)
                   .hints(Qt::ImhDialableCharactersOnly),
               optional(u"email", l10n().twin(u"Email (optionnel)", u"Email (optional)"),
                        &Fournisseur::email)
                   .hints(Qt::ImhEmailCharactersOnly)
                   .rule(supplierEmailRule())});
    form_.row({optional(u"adresse", l10n().twin(u"Adresse (optionnel)", u"Address (optional)"),
                        &Fournisseur::adresse)});
    form_.row({optional(u"siret",
                        l10n().twin(u"SIRET / registre de commerce (optionnel)",
                                    u"SIRET / business register (optional)"),
                        &Fournisseur::siret)});
    form_.row({Field::notes(QStringLiteral("notes"),
                            l10n().twin(u"Notes (optionnel)", u"Notes (optional)"),
                            &Fournisseur::notes)});
    // Bound like the others, so that a server message about the flag shows under it.
    form_.row({Field::toggle(QStringLiteral("actif"),
                             l10n().twin(u"Fournisseur actif", u"Active supplier"),
                             &Fournisseur::actif)});
    body()->addWidget(form_.body());
    body()->addStretch(1);
    // Loaded once all rows are declared, so that every field receives its value. A new supplier
    // starts from a default entity: empty texts and the active switch on.
    form_.load(editing_.value_or(Fournisseur{}));
    // Ties the dialog to the same form model that save() later submits.
    follow(form_.model());
    setOnConfirm([this] { save(); });
}

QLineEdit* FournisseurFormDialog::edit(const QString& name) const {
    return form_.body()->lineEdit(name);
}

QPlainTextEdit* FournisseurFormDialog::notesEdit() const {
    // Null when the editor under that name is not a plain text edit.
    return qobject_cast<QPlainTextEdit*>(form_.body()->editor(QStringLiteral("notes")));
}

QCheckBox* FournisseurFormDialog::activeSwitch() const {
    return form_.body()->toggle(QStringLiteral("actif"));
}

// The form supplies what it shows; id and equipment count have no field and are carried over from
// the edited supplier. Without the id an edit would be saved as a new supplier, and without the
// count it would fall back to 0.
Fournisseur FournisseurFormDialog::built() const {
    Fournisseur kept;
    if (editing_) {
        kept.id = editing_->id;
        kept.equipementsCount = editing_->equipementsCount;
    }
    return form_.apply(kept);
}

// The supplier is built at the moment of confirming, so the action holds a snapshot and later
// typing does not change what is sent.
void FournisseurFormDialog::save() {
    submit(form_.model(), saveFournisseurAction(fournisseurs_, built()),
           l10n().twin(u"Le fournisseur n'a pas été enregistré", u"The supplier was not saved"));
}

QCoro::Task<FournisseurFormEnding> showFournisseurFormDialog(
    QWidget* parent, std::shared_ptr<FournisseursNotifier> fournisseurs,
    std::optional<Fournisseur> fournisseur) {
    // Not deleted on close: a save's failure after the closing is read from it once it ends.
    QPointer<FournisseurFormDialog> dialog =
        new FournisseurFormDialog(std::move(fournisseurs), std::move(fournisseur), parent);
    // The parent may destroy the dialog during this wait; the QPointer then turns null.
    const bool saved = co_await DialogLatch::open(dialog.data());
    FournisseurFormEnding ending;
    ending.saved = saved;
    // If the dialog is gone, the ending still says whether it was saved, but carries no failure.
    if (dialog) {
        // Has to be read before the dialog is released. deleteLater() leaves the destruction to
        // the event loop, so a handler of the dialog still running can finish.
        ending.failure = dialog->failureAfterClose();
        dialog->deleteLater();
    }
    co_return ending;
}
