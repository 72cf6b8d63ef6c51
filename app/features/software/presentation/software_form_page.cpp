/*
 * Builds the page that creates or edits one software entry and carries its save through to the
 * closing of the page. The constructor describes the fields, loads the given entry or a blank one
 * into them, then adds the button that leads to save(). From there built() turns the fields back
 * into a Software, runSave() submits it through the shared notifier, and ending() supplies the
 * messages and the closing step. The save is a coroutine that may outlive the page, so whatever
 * runs after its wait goes through a QPointer.
 */
#include "features/software/presentation/software_form_page.h"

#include "core/router/navigator.h"
#include "features/offline/presentation/inline_snack_bar.h"
#include "features/software/presentation/software_links.h"
#include "features/software/presentation/software_notifier.h"
#include "features/software/software_paths.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/form_page_frame.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/list_page_hero.h"
#include "shared/shell/shell_icons.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

using SoftwareField = EntityField<Software>;

// The server's answer to a save; a refusal keeps its field messages for the form.
QCoro::Task<Result<void>> saveSoftware(std::shared_ptr<SoftwareNotifier> softwares,
                                       Software software, bool creating) {
    // No co_await inside a conditional expression: GCC 12 miscompiles it.
    QCoro::Task<Result<Software>> write = creating ? softwares->createSoftware(std::move(software))
                                                   : softwares->updateSoftware(std::move(software));
    // The task can only be moved, so it is handed to the await as an rvalue. The notifier and the
    // entry are taken by value, so this coroutine's frame keeps them alive while it waits.
    Result<Software> saved = co_await std::move(write);
    if (!saved) {
        co_return fail(saved.error());
    }
    co_return ok();
}

// Built outside coroutines (GCC 12 and capturing lambdas in coroutine bodies).
FormModel::Save saveAction(std::shared_ptr<SoftwareNotifier> softwares, Software software,
                           bool creating) {
    // Each call copies the captured entry into a new coroutine, so the action stays whole and can
    // be run again. Nothing in the started save points back into this lambda.
    return [softwares, software, creating] {
        return saveSoftware(softwares, software, creating);
    };
}

// The category by its wire name; a name the table does not know reads as its fallback.
SoftwareField categoryField() {
    FieldSpec spec{QStringLiteral("categorie"), FieldKind::choice,
                   l10n().twin(u"Catégorie (domaine IT)", u"Category (IT domain)")};
    spec.options = codedFieldOptions(softwareCategories);
    // The two functions must stay inverses: the form holds the wire name as a string, while
    // Software holds the enum value.
    return SoftwareField::custom(
        std::move(spec),
        [](const Software& s) { return QVariant(softwareCategories.wire(s.categorie)); },
        [](Software& s, const QVariant& v) {
            s.categorie = softwareCategories.fromWire(v.toString());
        });
}

// The number travels through the form as text, and orderOf() turns it back on the way out. The
// input hint only suggests a keyboard, so letters or an empty field can still arrive there and
// become 10.
SoftwareField orderField() {
    FieldSpec spec{QStringLiteral("ordre"), FieldKind::number,
                   l10n().twin(u"Ordre d'affichage", u"Display order")};
    spec.placeholder = l10n().twin(u"Ex : 10", u"E.g. 10");
    spec.hints = Qt::ImhFormattedNumbersOnly;
    return SoftwareField::custom(
        std::move(spec), [](const Software& s) { return QVariant(QString::number(s.ordre)); },
        [](Software& s, const QVariant& v) { s.ordre = SoftwareFormPage::orderOf(v.toString()); });
}

}  // namespace

// Traced: " 25 " gives 25 and "-5" gives -5, while "", "1.5" and "3000000000" (beyond an int) make
// toInt fail and give 10. A zero that was typed is kept, since the test is on ok and not on the
// value.
int SoftwareFormPage::orderOf(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 10;
}

// original_ is set before the body runs, because isEditing() reads it to choose the titles and the
// button's text. It stays unchanged afterwards, so the page keeps one mode for its whole life.
SoftwareFormPage::SoftwareFormPage(Dependencies dependencies, std::optional<Software> software,
                                   QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)), original_(std::move(software)) {
    setObjectName(QStringLiteral("softwareFormPage"));
    hero_ = new ListPageHero(isEditing() ? l10n().twin(u"Modifier le logiciel", u"Edit software")
                                         : l10n().twin(u"Ajouter un logiciel", u"Add software"));
    hero_->setLeading(new HeroIconBox(ShellIcons::icon(ShellGlyph::code, Qt::black)));
    hero_->setOnBack([this] { close(); });
    // A full-window page names its way back "backButton", as the application looks for it.
    if (auto* back = hero_->findChild<QAbstractButton*>(QStringLiteral("heroBack"))) {
        back->setObjectName(QStringLiteral("backButton"));
    }
    FormPageFrame* frame = FormPageFrame::fill(this, hero_, {.formWidth = 640});
    // The order matters: the fields must be described before the body is placed and before load()
    // has anything to fill. Without an original entry, the fields start from the defaults of a new
    // Software.
    describe();
    frame->fields()->addWidget(form_.body());
    form_.load(original_.value_or(Software{}));

    save_ = new FormSubmitButton(isEditing() ? l10n().twin(u"Enregistrer", u"Save")
                                             : l10n().twin(u"Ajouter le logiciel", u"Add software"),
                                 form_.model());
    save_->setObjectName(QStringLiteral("saveSoftware"));
    save_->setIcon(AppIcons::icon(AppIcon::check, Qt::white));
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    frame->fields()->addWidget(save_);
    // A bar of the page's own, for refusals: the page stays open then, and the text shows beside
    // what was typed.
    ownSnackBar_ = new InlineSnackBar(this);
}

// The string given to each field is also its lookup key: the accessors of this class find their
// editors by "nom", "url", "ordre" and so on. Renaming one here means renaming it there too.
void SoftwareFormPage::describe() {
    using Field = SoftwareField;
    form_.row({Field::text(QStringLiteral("nom"),
                           l10n().twin(u"Nom du logiciel *", u"Software name *"), &Software::nom)
                   .required(l10n().twin(u"Le nom est requis", u"Name is required"))
                   .placeholder(l10n().twin(u"Ex : 7-Zip", u"E.g. 7-Zip"))});
    // Only web links are kept: the catalogue's cards open nothing else.
    form_.row(
        {Field::text(QStringLiteral("url"),
                     l10n().twin(u"Lien direct de téléchargement *", u"Direct download link *"),
                     &Software::url)
             .required(l10n().twin(u"Le lien est requis", u"Link is required"))
             .rule(FormRules::custom(
                 [](const QVariant& value) {
                     // A blank link passes this rule, so that it is reported as missing and not as
                     // invalid.
                     return FormRules::isBlank(value) ||
                            SoftwareLinks::downloadUrl(value.toString()).has_value();
                 },
                 l10n().twin(u"URL invalide", u"Invalid URL")))
             .placeholder(QStringLiteral("https://..."))
             .hints(Qt::ImhUrlCharactersOnly)});
    form_.row({Field::notes(QStringLiteral("description"),
                            l10n().twin(u"Petite description", u"Short description"),
                            &Software::description)
                   .maxLength(kDescriptionLimit)
                   .placeholder(
                       l10n().twin(u"À quoi sert ce logiciel ?", u"What is this software for?"))});
    form_.row({categoryField(), orderField()});
    form_.row({Field::toggle(QStringLiteral("en_tete"),
                             l10n().twin(u"Afficher en tête de page", u"Show at top of page"),
                             &Software::enTete)
                   .help(l10n().twin(u"Réservé à KORVANE et aux logiciels prioritaires",
                                     u"Reserved for KORVANE and priority software"))});
    form_.row(
        {Field::toggle(QStringLiteral("actif"), l10n().twin(u"Actif", u"Active"), &Software::actif)
             .help(l10n().twin(u"Visible par les agents", u"Visible to agents"))});
}

// Gives null if the editor under that key is of another type. The cast needs the full
// QPlainTextEdit type, which the header only declares.
QPlainTextEdit* SoftwareFormPage::descriptionEdit() const {
    return qobject_cast<QPlainTextEdit*>(form_.body()->editor(QStringLiteral("description")));
}

// The form has no field for the id or the icon key, so both are carried over from the original;
// without this, an edit would lose them. The rest starts from a new Software, over which the
// fields are applied.
Software SoftwareFormPage::built() const {
    Software kept;
    if (original_) {
        kept.id = original_->id;
        kept.icone = original_->icone;
    }
    return form_.apply(kept);
}

void SoftwareFormPage::close() {
    if (!deps_.navigator) {
        return;
    }
    // Opened directly, with nothing under it: up to the catalogue.
    if (deps_.navigator->canPop()) {
        deps_.navigator->pop();
    } else {
        deps_.navigator->go(SoftwarePaths::list());
    }
}

void SoftwareFormPage::save() {
    // Two flags are checked because the notifier is shared: its state covers a save begun
    // elsewhere, the model's covers this form.
    if (!deps_.softwares || deps_.softwares->state().isSaving || form_.model().isSaving()) {
        return;
    }
    // The entry is read from the fields now, so typing during the save does not alter what is
    // sent. The returned task can be dropped: a QCoro task starts at once and runs on without its
    // handle.
    runSave(built());
}

FormSaveEnding SoftwareFormPage::ending(bool editing) {
    QPointer<SoftwareFormPage> self(this);
    // Saved and queued writes are said by the shell (the page closes); refusals here.
    ScreenNotice notice = [self](const QString& text, bool isError) {
        if (!self) {
            return;
        }
        if (isError) {
            self->ownSnackBar_->showSnackBar(text, SnackBarKind::error);
        } else if (self->deps_.snackBars) {
            self->deps_.snackBars->showSnackBar(text, SnackBarKind::info);
        }
    };
    // Called with false for a write that was queued: the page still closes, but without claiming
    // success. The message comes before the closing, which may destroy the page.
    auto close = [self, editing](bool saved) {
        if (!self) {
            return;
        }
        if (saved && self->deps_.snackBars) {
            self->deps_.snackBars->showSnackBar(
                editing
                    ? l10n().twin(u"Logiciel modifié avec succès", u"Software updated successfully")
                    : l10n().twin(u"Logiciel ajouté avec succès", u"Software added successfully"),
                SnackBarKind::success);
        }
        self->close();
    };
    return FormSaveEnding{std::move(notice), std::move(close)};
}

// Past the await, members are reached through self alone, as the page may be gone by then. The
// action is a local of the coroutine, so it lives until the submission is over.
QCoro::Task<void> SoftwareFormPage::runSave(Software software) {
    QPointer<SoftwareFormPage> self(this);
    const FormModel::Save action = saveAction(deps_.softwares, std::move(software), !isEditing());
    const bool saved = co_await form_.model().submit(action);
    if (!self) {
        co_return;
    }
    // A queued write goes out when the connection comes back: a second save would queue it
    // twice, so the page closes and says so.
    const FormSaveEnding end = self->ending(self->isEditing());
    end.end(saved, self->form_.model().lastFailure(),
            l10n().twin(u"Une erreur est survenue", u"An error occurred"));
}
