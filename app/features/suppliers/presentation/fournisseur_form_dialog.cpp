#include "features/suppliers/presentation/fournisseur_form_dialog.h"

#include "features/suppliers/presentation/fournisseurs_notifier.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/dialog_latch.h"
#include "shared/components/form_field.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

std::optional<QString> emptyToNone(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// A typed address, once trimmed, must look like one; blank passes.
FormRule emailRule() {
    static const QRegularExpression shape(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return FormRules::custom(
        [](const QVariant& value) {
            const QString text = value.toString().trimmed();
            return text.isEmpty() || shape.match(text).hasMatch();
        },
        l10n().twin(u"Adresse email invalide", u"Invalid email address"));
}

// The server's answer to a save; a refusal keeps its field messages for the form.
QCoro::Task<Result<void>> saveFournisseur(std::shared_ptr<FournisseursNotifier> fournisseurs,
                                          Fournisseur fournisseur) {
    const bool creating = !fournisseur.id.has_value();
    // No co_await inside a conditional expression: GCC 12 miscompiles it.
    QCoro::Task<Result<Fournisseur>> write = creating
                                                 ? fournisseurs->create(std::move(fournisseur))
                                                 : fournisseurs->update(std::move(fournisseur));
    Result<Fournisseur> saved = co_await std::move(write);
    if (!saved) {
        co_return fail(saved.error());
    }
    co_return ok();
}

// Built outside coroutines (GCC 12 and capturing lambdas in coroutine bodies).
FormModel::Save saveAction(std::shared_ptr<FournisseursNotifier> fournisseurs,
                           Fournisseur fournisseur) {
    return [fournisseurs, fournisseur] {
        return saveFournisseur(fournisseurs, fournisseur);
    };
}

}  // namespace

FournisseurFormDialog::FournisseurFormDialog(std::shared_ptr<FournisseursNotifier> fournisseurs,
                                             std::optional<Fournisseur> fournisseur,
                                             QWidget* parent)
    : QDialog(parent), fournisseurs_(std::move(fournisseurs)), editing_(std::move(fournisseur)) {
    setObjectName(QStringLiteral("fournisseurFormDialog"));
    setModal(true);
    setWindowTitle(isEditing() ? l10n().twin(u"Modifier le fournisseur", u"Edit supplier")
                               : l10n().twin(u"Nouveau fournisseur", u"New supplier"));
    const Fournisseur initial = editing_.value_or(Fournisseur{});

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 18, 20, 16);
    outer->setSpacing(12);
    auto* title = new QLabel(windowTitle());
    title->setObjectName(QStringLiteral("fournisseurFormTitle"));
    title->setStyleSheet(QStringLiteral("QLabel { font-size: 15pt; font-weight: 700; }"));
    outer->addWidget(title);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 8, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    auto place = [this, grid](const QString& name, int row, int column, int span) {
        grid->addWidget(form_.field(name), row, column, 1, span);
    };
    addLine(QStringLiteral("nom"), l10n().twin(u"Nom du fournisseur", u"Supplier name"),
            initial.nom);
    place(QStringLiteral("nom"), 0, 0, 2);
    addLine(QStringLiteral("contact"), l10n().twin(u"Contact (optionnel)", u"Contact (optional)"),
            initial.contact.value_or(QString()));
    place(QStringLiteral("contact"), 1, 0, 2);
    addLine(QStringLiteral("telephone"), l10n().twin(u"Téléphone (optionnel)", u"Phone (optional)"),
            initial.telephone.value_or(QString()))
        ->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    place(QStringLiteral("telephone"), 2, 0, 1);
    addLine(QStringLiteral("email"), l10n().twin(u"Email (optionnel)", u"Email (optional)"),
            initial.email.value_or(QString()))
        ->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    place(QStringLiteral("email"), 2, 1, 1);
    addLine(QStringLiteral("adresse"), l10n().twin(u"Adresse (optionnel)", u"Address (optional)"),
            initial.adresse.value_or(QString()));
    place(QStringLiteral("adresse"), 3, 0, 2);
    addLine(QStringLiteral("siret"),
            l10n().twin(u"SIRET / registre de commerce (optionnel)",
                        u"SIRET / business register (optional)"),
            initial.siret.value_or(QString()));
    place(QStringLiteral("siret"), 4, 0, 2);
    notes_ = new QPlainTextEdit(initial.notes.value_or(QString()));
    notes_->setObjectName(QStringLiteral("notes"));
    notes_->setFixedHeight(notes_->fontMetrics().lineSpacing() * 3 + 16);
    auto* notesField =
        new FormField(l10n().twin(u"Notes (optionnel)", u"Notes (optional)"), notes_);
    form_.bind(QStringLiteral("notes"), notesField);
    grid->addWidget(notesField, 5, 0, 1, 2);
    actif_ = new QCheckBox(l10n().twin(u"Fournisseur actif", u"Active supplier"));
    actif_->setObjectName(QStringLiteral("actif"));
    actif_->setChecked(initial.actif);
    // Bound like the others so that a server message about the flag shows under it; the box
    // says what it is, so its field shows no label of its own.
    auto* actifField = new FormField(actif_->text(), actif_);
    actifField->label()->hide();
    form_.bind(QStringLiteral("actif"), actifField);
    grid->addWidget(actifField, 6, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(7, 1);

    message_ = new QLabel;
    message_->setObjectName(QStringLiteral("fournisseurFormMessage"));
    message_->setWordWrap(true);
    message_->setTextFormat(Qt::PlainText);
    message_->setStyleSheet(
        QStringLiteral("QLabel { color: white; background: #C62828; border-radius: 8px;"
                       " padding: 8px 12px; }"));
    message_->setVisible(false);
    outer->addWidget(message_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cancel_ = new QPushButton(l10n().twin(u"Annuler", u"Cancel"));
    cancel_->setObjectName(QStringLiteral("cancel"));
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel_);
    save_ = new QPushButton(AppIcons::icon(AppIcon::check, Qt::white),
                            l10n().twin(u"Enregistrer", u"Save"));
    save_->setObjectName(QStringLiteral("save"));
    save_->setDefault(true);
    save_->setStyleSheet(QStringLiteral(
        "QPushButton { background: #0B6E4F; color: white; border: none; border-radius: 8px;"
        " padding: 8px 18px; font-weight: 600; }"
        " QPushButton:disabled { background: palette(mid); }"));
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    buttons->addWidget(save_);
    outer->addLayout(buttons);

    connect(&form_, &FormModel::savingChanged, this, &FournisseurFormDialog::renderSaving);
    resize(480, 720);
    renderSaving();
}

QLineEdit* FournisseurFormDialog::addLine(const QString& name, const QString& label,
                                          const QString& text) {
    auto* line = new QLineEdit(text);
    line->setObjectName(name);
    auto* field = new FormField(label, line);
    QList<FormRule> rules;
    if (name == u"nom") {
        rules.append(
            FormRules::required(l10n().twin(u"Le nom est requis", u"The name is required")));
    } else if (name == u"email") {
        rules.append(emailRule());
    }
    form_.bind(name, field, rules);
    return line;
}

QLineEdit* FournisseurFormDialog::edit(const QString& name) const {
    return findChild<QLineEdit*>(name);
}

Fournisseur FournisseurFormDialog::built() const {
    Fournisseur f;
    if (editing_) {
        f.id = editing_->id;
        f.equipementsCount = editing_->equipementsCount;
    }
    f.nom = edit(QStringLiteral("nom"))->text().trimmed();
    f.contact = emptyToNone(edit(QStringLiteral("contact"))->text());
    f.telephone = emptyToNone(edit(QStringLiteral("telephone"))->text());
    f.email = emptyToNone(edit(QStringLiteral("email"))->text());
    f.adresse = emptyToNone(edit(QStringLiteral("adresse"))->text());
    f.notes = emptyToNone(notes_->toPlainText());
    f.siret = emptyToNone(edit(QStringLiteral("siret"))->text());
    f.actif = actif_->isChecked();
    return f;
}

void FournisseurFormDialog::renderSaving() {
    const bool saving = form_.isSaving();
    save_->setEnabled(!saving);
    cancel_->setEnabled(!saving);
    save_->setText(saving ? l10n().twin(u"Enregistrement…", u"Saving…")
                          : l10n().twin(u"Enregistrer", u"Save"));
}

void FournisseurFormDialog::save() {
    if (form_.isSaving()) {
        return;
    }
    runSave();
}

void FournisseurFormDialog::done(int result) {
    if (form_.isSaving()) {
        // The save cannot be taken back: the form goes from the screen and ends with it.
        closedWhileSaving_ = true;
        hide();
        return;
    }
    QDialog::done(result);
}

QCoro::Task<void> FournisseurFormDialog::runSave() {
    QPointer<FournisseurFormDialog> self(this);
    message_->setVisible(false);
    const FormModel::Save action = saveAction(fournisseurs_, built());
    const bool saved = co_await form_.submit(action);
    if (!self) {
        co_return;
    }
    if (saved) {
        self->accept();
        co_return;
    }
    // Refused by the rules (messages under the fields) or by the server (its field messages are
    // under theirs too): what was typed stays.
    const std::optional<Failure>& refusal = self->form_.lastFailure();
    if (self->closedWhileSaving_) {
        const QString text = refusal ? refusal->message() : QString();
        self->failureAfterClose_ = text.isEmpty()
                                       ? l10n().twin(u"Le fournisseur n'a pas été enregistré",
                                                     u"The supplier was not saved")
                                       : text;
        self->QDialog::done(QDialog::Rejected);
        co_return;
    }
    if (refusal) {
        self->message_->setText(refusal->message());
        self->message_->setVisible(true);
    }
}

QCoro::Task<FournisseurFormEnding> showFournisseurFormDialog(
    QWidget* parent, std::shared_ptr<FournisseursNotifier> fournisseurs,
    std::optional<Fournisseur> fournisseur) {
    // Not deleted on close: a save's failure after the closing is read from it once it ends.
    QPointer<FournisseurFormDialog> dialog =
        new FournisseurFormDialog(std::move(fournisseurs), std::move(fournisseur), parent);
    const bool saved = co_await DialogLatch::open(dialog.data());
    FournisseurFormEnding ending;
    ending.saved = saved;
    if (dialog) {
        ending.failure = dialog->failureAfterClose();
        dialog->deleteLater();
    }
    co_return ending;
}
