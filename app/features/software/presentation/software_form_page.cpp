#include "features/software/presentation/software_form_page.h"

#include "core/router/navigator.h"
#include "core/theme/color_scheme.h"
#include "features/offline/presentation/inline_snack_bar.h"
#include "features/software/presentation/software_links.h"
#include "features/software/presentation/software_notifier.h"
#include "features/software/software_paths.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/coded_value_views.h"
#include "shared/components/form_field.h"
#include "shared/kit/form_save_ending.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor kOrange(0xF7, 0x7F, 0x00);

// A switch with its hint below, bound to the form under `name` so that a server message about it
// shows under it (the box says what it is: its field shows no label of its own).
QCheckBox* switchRow(QVBoxLayout* column, FormModel& form, const QString& title,
                     const QString& subtitle, const QString& name, bool on) {
    auto* box = new QCheckBox(title);
    box->setObjectName(name);
    box->setChecked(on);
    box->setStyleSheet(QStringLiteral("QCheckBox { font-weight: 600; }"));
    auto* field = new FormField(title, box);
    field->label()->hide();
    form.bind(name, field);
    column->addWidget(field);
    auto* hint = new QLabel(subtitle);
    hint->setStyleSheet(
        QStringLiteral("QLabel { color: palette(placeholder-text); margin-left: 26px; }"));
    column->addWidget(hint);
    return box;
}

// The server's answer to a save; a refusal keeps its field messages for the form.
QCoro::Task<Result<void>> saveSoftware(std::shared_ptr<SoftwareNotifier> softwares,
                                       Software software, bool creating) {
    // No co_await inside a conditional expression: GCC 12 miscompiles it.
    QCoro::Task<Result<Software>> write = creating ? softwares->createSoftware(std::move(software))
                                                   : softwares->updateSoftware(std::move(software));
    Result<Software> saved = co_await std::move(write);
    if (!saved) {
        co_return fail(saved.error());
    }
    co_return ok();
}

// Built outside coroutines (GCC 12 and capturing lambdas in coroutine bodies).
FormModel::Save saveAction(std::shared_ptr<SoftwareNotifier> softwares, Software software,
                           bool creating) {
    return [softwares, software, creating] {
        return saveSoftware(softwares, software, creating);
    };
}

}  // namespace

int SoftwareFormPage::orderOf(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 10;
}

SoftwareFormPage::SoftwareFormPage(Dependencies dependencies, std::optional<Software> software,
                                   QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)), original_(std::move(software)) {
    setObjectName(QStringLiteral("softwareFormPage"));
    const Software initial = original_.value_or(Software{});
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("softwareFormBar"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(12, 10, 16, 10);
    auto* back = new QToolButton;
    back->setObjectName(QStringLiteral("backButton"));
    back->setIcon(AppIcons::icon(AppIcon::arrowBack, &ColorScheme::onSurface));
    back->setIconSize(QSize(22, 22));
    back->setAutoRaise(true);
    back->setToolTip(l10n().twin(u"Retour", u"Back"));
    connect(back, &QToolButton::clicked, this, [this] { close(); });
    barRow->addWidget(back);
    auto* title = new QLabel(isEditing() ? l10n().twin(u"Modifier le logiciel", u"Edit software")
                                         : l10n().twin(u"Ajouter un logiciel", u"Add software"));
    title->setObjectName(QStringLiteral("softwareFormTitle"));
    title->setStyleSheet(QStringLiteral("QLabel { font-size: 15pt; font-weight: 700; }"));
    barRow->addWidget(title, 1);
    outer->addWidget(bar);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    auto* centring = new QHBoxLayout(page);
    centring->setContentsMargins(24, 24, 24, 24);
    auto* body = new QWidget;
    body->setMaximumWidth(640);
    centring->addWidget(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    scroll->setWidget(page);
    outer->addWidget(scroll, 1);

    nom_ = new QLineEdit(initial.nom);
    nom_->setObjectName(QStringLiteral("nom"));
    nom_->setPlaceholderText(l10n().twin(u"Ex : 7-Zip", u"E.g. 7-Zip"));
    auto* nomField = new FormField(l10n().twin(u"Nom du logiciel *", u"Software name *"), nom_);
    form_.bind(QStringLiteral("nom"), nomField,
               {FormRules::required(l10n().twin(u"Le nom est requis", u"Name is required"))});
    column->addWidget(nomField);
    column->addSpacing(16);

    url_ = new QLineEdit(initial.url);
    url_->setObjectName(QStringLiteral("url"));
    url_->setPlaceholderText(QStringLiteral("https://..."));
    url_->setInputMethodHints(Qt::ImhUrlCharactersOnly);
    auto* urlField = new FormField(
        l10n().twin(u"Lien direct de téléchargement *", u"Direct download link *"), url_);
    // Only web links are kept: the catalogue's cards open nothing else.
    form_.bind(QStringLiteral("url"), urlField,
               {FormRules::required(l10n().twin(u"Le lien est requis", u"Link is required")),
                FormRules::custom(
                    [](const QVariant& value) {
                        return FormRules::isBlank(value) ||
                               SoftwareLinks::downloadUrl(value.toString()).has_value();
                    },
                    l10n().twin(u"URL invalide", u"Invalid URL"))});
    column->addWidget(urlField);
    column->addSpacing(16);

    description_ = new QPlainTextEdit(initial.description.value_or(QString()));
    description_->setObjectName(QStringLiteral("description"));
    description_->setPlaceholderText(
        l10n().twin(u"À quoi sert ce logiciel ?", u"What is this software for?"));
    description_->setFixedHeight(description_->fontMetrics().lineSpacing() * 3 + 18);
    auto* descriptionField =
        new FormField(l10n().twin(u"Petite description", u"Short description"), description_);
    form_.bind(QStringLiteral("description"), descriptionField);
    column->addWidget(descriptionField);
    counter_ = new QLabel;
    counter_->setObjectName(QStringLiteral("descriptionCounter"));
    counter_->setAlignment(Qt::AlignRight);
    counter_->setStyleSheet(QStringLiteral("QLabel { color: palette(placeholder-text); }"));
    column->addWidget(counter_);
    const auto countCharacters = [this] {
        QString text = description_->toPlainText();
        if (text.size() > kDescriptionLimit) {
            text.truncate(kDescriptionLimit);
            description_->setPlainText(text);
            description_->moveCursor(QTextCursor::End);
        }
        counter_->setText(QStringLiteral("%1/%2").arg(text.size()).arg(kDescriptionLimit));
    };
    connect(description_, &QPlainTextEdit::textChanged, this, countCharacters);
    countCharacters();
    column->addSpacing(8);

    categorie_ = new QComboBox;
    categorie_->setObjectName(QStringLiteral("categorie"));
    addCodedItems(*categorie_, softwareCategories);
    categorie_->setCurrentIndex(categorie_->findData(softwareCategories.wire(initial.categorie)));
    auto* categorieField =
        new FormField(l10n().twin(u"Catégorie (domaine IT)", u"Category (IT domain)"), categorie_);
    form_.bind(QStringLiteral("categorie"), categorieField);
    column->addWidget(categorieField);
    column->addSpacing(16);

    ordre_ = new QLineEdit(QString::number(initial.ordre));
    ordre_->setObjectName(QStringLiteral("ordre"));
    ordre_->setPlaceholderText(l10n().twin(u"Ex : 10", u"E.g. 10"));
    ordre_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    auto* ordreField = new FormField(l10n().twin(u"Ordre d'affichage", u"Display order"), ordre_);
    form_.bind(QStringLiteral("ordre"), ordreField);
    column->addWidget(ordreField);
    column->addSpacing(8);

    enTete_ =
        switchRow(column, form_, l10n().twin(u"Afficher en tête de page", u"Show at top of page"),
                  l10n().twin(u"Réservé à KORVANE et aux logiciels prioritaires",
                              u"Reserved for KORVANE and priority software"),
                  QStringLiteral("en_tete"), initial.enTete);
    column->addSpacing(8);
    actif_ = switchRow(column, form_, l10n().twin(u"Actif", u"Active"),
                       l10n().twin(u"Visible par les agents", u"Visible to agents"),
                       QStringLiteral("actif"), initial.actif);
    column->addSpacing(24);

    save_ = new QPushButton;
    save_->setObjectName(QStringLiteral("saveSoftware"));
    save_->setCursor(Qt::PointingHandCursor);
    save_->setMinimumHeight(46);
    save_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                        " border-radius: 12px; font-weight: 700; }"
                                        "QPushButton:disabled { background: %2; }")
                             .arg(kOrange.name(), kOrange.lighter(140).name()));
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(save_);
    column->addStretch();

    ownSnackBar_ = new InlineSnackBar(this);
    if (deps_.softwares) {
        deps_.softwares->listen(this, [this](const SoftwareState&) { renderSaving(); });
    }
    renderSaving();
}

Software SoftwareFormPage::built() const {
    Software s;
    if (original_) {
        s.id = original_->id;
        s.icone = original_->icone;
    }
    s.nom = nom_->text().trimmed();
    s.url = url_->text().trimmed();
    const QString description = description_->toPlainText().trimmed();
    s.description = description.isEmpty() ? std::nullopt : std::optional<QString>(description);
    s.categorie = softwareCategories.fromWire(categorie_->currentData().toString());
    s.enTete = enTete_->isChecked();
    s.actif = actif_->isChecked();
    s.ordre = orderOf(ordre_->text());
    return s;
}

void SoftwareFormPage::renderSaving() {
    const bool saving = deps_.softwares && deps_.softwares->state().isSaving;
    save_->setEnabled(!saving);
    if (saving) {
        save_->setIcon(QIcon());
        save_->setText(l10n().twin(u"Enregistrement...", u"Saving..."));
    } else {
        save_->setIcon(AppIcons::icon(AppIcon::check, Qt::white));
        save_->setText(isEditing() ? l10n().twin(u"Enregistrer", u"Save")
                                   : l10n().twin(u"Ajouter le logiciel", u"Add software"));
    }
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

void SoftwareFormPage::notice(const QString& text) {
    ownSnackBar_->showSnackBar(text, SnackBarKind::error);
}

void SoftwareFormPage::save() {
    if (!deps_.softwares || deps_.softwares->state().isSaving) {
        return;
    }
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
            self->notice(text);
        } else if (self->deps_.snackBars) {
            self->deps_.snackBars->showSnackBar(text, SnackBarKind::info);
        }
    };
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

QCoro::Task<void> SoftwareFormPage::runSave(Software software) {
    QPointer<SoftwareFormPage> self(this);
    const FormModel::Save action = saveAction(deps_.softwares, std::move(software), !isEditing());
    const bool saved = co_await form_.submit(action);
    if (!self) {
        co_return;
    }
    // A queued write goes out when the connection comes back: a second save would queue it
    // twice, so the page closes and says so.
    const FormSaveEnding end = self->ending(self->isEditing());
    end.end(saved, self->form_.lastFailure(),
            l10n().twin(u"Une erreur est survenue", u"An error occurred"));
}
