#include "features/tickets/presentation/ticket_form_page.h"

#include "core/router/navigator.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "features/tickets/presentation/ticket_notifier.h"
#include "features/tickets/presentation/widgets/ticket_analysis_panel.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/coded_value_views.h"
#include "shared/components/form_field.h"
#include "shared/components/form_page_frame.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/list_page_hero.h"
#include "shared/shell/shell_icons.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// More than `min` characters once trimmed; blank values pass (the required rule speaks for them).
FormRule minimumLength(int min, QString message) {
    return FormRules::custom(
        [min](const QVariant& value) {
            const QString text = value.toString().trimmed();
            return text.isEmpty() || text.size() >= min;
        },
        std::move(message));
}

// The notifier's write; its failure, field messages included, is the save's failure unchanged.
QCoro::Task<Result<void>> saveTicket(std::shared_ptr<TicketNotifier> tickets, std::optional<int> id,
                                     QJsonObject body) {
    QCoro::Task<Result<Ticket>> write =
        id ? tickets->updateTicket(*id, std::move(body)) : tickets->createTicket(std::move(body));
    const Result<Ticket> saved = co_await std::move(write);
    if (!saved) {
        co_return fail(saved.error());
    }
    co_return ok();
}

// The save as the form model runs it, built outside the coroutine.
FormModel::Save saveOf(std::shared_ptr<TicketNotifier> tickets, std::optional<int> id,
                       QJsonObject body) {
    return [tickets, id, body] {
        return saveTicket(tickets, id, body);
    };
}

}  // namespace

TicketFormPage::TicketFormPage(Dependencies dependencies, std::optional<Ticket> ticket,
                               QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)), ticket_(std::move(ticket)) {
    setObjectName(QStringLiteral("ticketFormPage"));
    const AppLocalizations& l10n = AppLocalizations::current();
    const bool editing = ticket_.has_value();

    hero_ = new ListPageHero(
        editing ? l10n.twin(u"Modifier le ticket d'assistance", u"Edit support ticket")
                : l10n.twin(u"Créer un ticket d'assistance", u"Create a support ticket"));
    hero_->setSubtitle(
        editing
            ? l10n.twin(u"Mettez à jour les informations de votre ticket.",
                        u"Update your ticket information.")
            : l10n.twin(u"Décrivez votre incident ou demande, nous vous assisterons rapidement.",
                        u"Describe your incident or request and we will assist you promptly."));
    hero_->setLeading(new HeroIconBox(ShellIcons::icon(ShellGlyph::ticket, Qt::black)));
    FormPageFrame* frame = FormPageFrame::fill(this, hero_, {});
    frame->content()->setObjectName(QStringLiteral("ticketFormContent"));
    QVBoxLayout* fields = frame->fields();

    auto* subject = new QLineEdit(editing ? ticket_->sujet : QString());
    subject->setObjectName(QStringLiteral("sujet"));
    subject->setPlaceholderText(
        l10n.twin(u"Ex: Problème de connexion WiFi", u"E.g. WiFi connection problem"));
    subject_ = new FormField(l10n.twin(u"Sujet", u"Subject"), subject);
    fields->addWidget(subject_);

    auto* categories = new QComboBox;
    categories->setObjectName(QStringLiteral("categorie"));
    addCodedItems(*categories, ticketCategories);
    categories->setCurrentIndex(categories->findData(
        ticketCategories.wire(editing ? ticket_->categorie : TicketCategory::logiciel)));
    category_ = new FormField(l10n.twin(u"Catégorie", u"Category"), categories);

    auto* priorities = new QComboBox;
    priorities->setObjectName(QStringLiteral("priorite"));
    addCodedItems(*priorities, ticketPriorities);
    priorities->setCurrentIndex(priorities->findData(
        ticketPriorities.wire(editing ? ticket_->priorite : TicketPriority::normale)));
    priority_ = new FormField(l10n.twin(u"Priorité", u"Priority"), priorities);

    auto* choices = new QHBoxLayout;
    choices->setSpacing(14);
    choices->addWidget(category_, 1);
    choices->addWidget(priority_, 1);
    fields->addLayout(choices);

    auto* description = new QPlainTextEdit(editing ? ticket_->description : QString());
    description->setObjectName(QStringLiteral("description"));
    description->setPlaceholderText(
        l10n.twin(u"Décrivez votre problème en détail...", u"Describe your problem in detail..."));
    description->setTabChangesFocus(true);
    const int line = description->fontMetrics().lineSpacing();
    description->setFixedHeight(line * 6 + 18);
    description_ = new FormField(QStringLiteral("Description"), description);
    fields->addWidget(description_);

    panel_ = new TicketAnalysisPanel;
    panel_->setVisible(false);
    fields->addWidget(panel_);

    submit_ = new QPushButton;
    submit_->setObjectName(QStringLiteral("submitTicket"));
    submit_->setMinimumHeight(48);
    submit_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
    fields->addWidget(submit_);

    form_.bind(QStringLiteral("sujet"), subject_,
               {FormRules::required(l10n.twin(u"Le sujet est requis", u"Subject is required")),
                minimumLength(3, l10n.twin(u"Minimum 3 caractères", u"Minimum 3 characters"))});
    form_.bind(
        QStringLiteral("categorie"), category_,
        {FormRules::required(l10n.twin(u"La catégorie est requise", u"Category is required"))});
    form_.bind(QStringLiteral("priorite"), priority_);
    form_.bind(
        QStringLiteral("description"), description_,
        {FormRules::required(l10n.twin(u"La description est requise", u"Description is required")),
         minimumLength(10, l10n.twin(u"Minimum 10 caractères", u"Minimum 10 characters"))});
    connect(&form_, &FormModel::savingChanged, this, [this](bool saving) { renderSaving(saving); });

    connect(subject, &QLineEdit::textChanged, this, [this] { analyse(); });
    connect(description, &QPlainTextEdit::textChanged, this, [this] { analyse(); });
    renderSaving(false);
}

TicketFormPage::~TicketFormPage() = default;

QLineEdit* TicketFormPage::subjectEdit() const {
    return qobject_cast<QLineEdit*>(subject_->editor());
}
QPlainTextEdit* TicketFormPage::descriptionEdit() const {
    return qobject_cast<QPlainTextEdit*>(description_->editor());
}
QComboBox* TicketFormPage::categoryBox() const {
    return qobject_cast<QComboBox*>(category_->editor());
}
QComboBox* TicketFormPage::priorityBox() const {
    return qobject_cast<QComboBox*>(priority_->editor());
}

TicketCategory TicketFormPage::selectedCategory() const {
    return ticketCategories.fromWire(categoryBox()->currentData().toString());
}

TicketPriority TicketFormPage::selectedPriority() const {
    return ticketPriorities.fromWire(priorityBox()->currentData().toString());
}

QJsonObject TicketFormPage::body() const {
    QJsonObject out;
    out.insert(QStringLiteral("sujet"), subjectEdit()->text().trimmed());
    out.insert(QStringLiteral("description"), descriptionEdit()->toPlainText().trimmed());
    out.insert(QStringLiteral("categorie"), ticketCategories.wire(selectedCategory()));
    out.insert(QStringLiteral("priorite"), ticketPriorities.wire(selectedPriority()));
    return out;
}

void TicketFormPage::analyse() {
    analysis_ = TicketKeywordAnalysis::of(subjectEdit()->text(), descriptionEdit()->toPlainText());
    // A suggestion sets the choice; a choice without one stays as it was.
    if (analysis_.category) {
        categoryBox()->setCurrentIndex(
            categoryBox()->findData(ticketCategories.wire(*analysis_.category)));
    }
    if (analysis_.priority) {
        priorityBox()->setCurrentIndex(
            priorityBox()->findData(ticketPriorities.wire(*analysis_.priority)));
    }
    if (analysis_.suggests()) {
        panel_->setAnalysis(analysis_);
    }
    panel_->setVisible(analysis_.suggests());
}

void TicketFormPage::renderSaving(bool saving) {
    const AppLocalizations& l10n = AppLocalizations::current();
    submit_->setEnabled(!saving);
    if (saving) {
        submit_->setIcon(QIcon());
        submit_->setText(isEditing() ? l10n.twin(u"Enregistrement en cours...", u"Saving...")
                                     : l10n.twin(u"Création en cours...", u"Creating..."));
    } else {
        submit_->setIcon(AppIcons::icon(AppIcon::chevronRight, Qt::white));
        submit_->setText(isEditing() ? l10n.twin(u"Enregistrer les modifications", u"Save changes")
                                     : l10n.twin(u"Créer le ticket", u"Create ticket"));
    }
}

void TicketFormPage::notify(const QString& text, bool isError) {
    if (deps_.snackBars && !text.isEmpty()) {
        deps_.snackBars->showSnackBar(text, isError ? SnackBarKind::error : SnackBarKind::info);
    }
}

void TicketFormPage::finish(bool saved) {
    Q_EMIT closed(saved);
    if (deps_.navigator) {
        deps_.navigator->pop();
    }
}

FormSaveEnding TicketFormPage::ending() {
    return {[this](const QString& text, bool isError) { notify(text, isError); },
            [this](bool saved) {
                finish(saved);
            }};
}

QCoro::Task<bool> TicketFormPage::submit() {
    QPointer<TicketFormPage> self(this);
    const std::optional<int> id = ticket_ ? ticket_->id : std::nullopt;
    const bool saved = co_await form_.submit(saveOf(deps_.tickets, id, body()));
    if (!self) {
        co_return saved;
    }
    const AppLocalizations& l10n = AppLocalizations::current();
    if (saved && self->deps_.snackBars) {
        self->deps_.snackBars->showSnackBar(
            self->isEditing()
                ? l10n.twin(u"Ticket modifié avec succès", u"Ticket updated successfully")
                : l10n.twin(u"Ticket créé avec succès", u"Ticket created successfully"),
            SnackBarKind::success);
    }
    co_return self->ending().end(
        saved, self->form_.lastFailure(),
        l10n.twin(u"Erreur lors de l'enregistrement du ticket", u"Error while saving the ticket"));
}
