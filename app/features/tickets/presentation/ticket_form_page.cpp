/*
 * Builds the form for a new or an existing ticket and sends what it holds to the TicketNotifier.
 * The constructor declares the fields through describe(), loads the ticket into them and only then
 * connects the two text editors to analyse(), which writes its suggestions back into the same form
 * model. On submit, built() lays the field values over the ticket, body() turns the result into
 * JSON and saveOf() wraps that as the save the model runs. The outcome then passes through
 * ending(), which holds the two steps of showing a message and closing the page.
 */
#include "features/tickets/presentation/ticket_form_page.h"

#include "core/router/navigator.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "features/tickets/presentation/ticket_notifier.h"
#include "features/tickets/presentation/widgets/ticket_analysis_panel.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/form_field.h"
#include "shared/components/form_page_frame.h"
#include "shared/components/form_submit_button.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/list_page_hero.h"
#include "shared/kit/form_save.h"
#include "shared/shell/shell_icons.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

TicketFormPage::TicketFormPage(Dependencies dependencies, std::optional<Ticket> ticket,
                               QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)), ticket_(std::move(ticket)) {
    setObjectName(QStringLiteral("ticketFormPage"));
    const bool editing = ticket_.has_value();
    hero_ = new ListPageHero(
        editing ? l10n().twin(u"Modifier le ticket d'assistance", u"Edit support ticket")
                : l10n().twin(u"Créer un ticket d'assistance", u"Create a support ticket"));
    hero_->setSubtitle(
        editing
            ? l10n().twin(u"Mettez à jour les informations de votre ticket.",
                          u"Update your ticket information.")
            : l10n().twin(u"Décrivez votre incident ou demande, nous vous assisterons rapidement.",
                          u"Describe your incident or request and we will assist you promptly."));
    hero_->setLeading(new HeroIconBox(ShellIcons::icon(ShellGlyph::ticket, Qt::black)));
    FormPageFrame* frame = FormPageFrame::fill(this, hero_, {});
    frame->content()->setObjectName(QStringLiteral("ticketFormContent"));

    // The fields must be declared before load() fills them and before subjectEdit() and
    // descriptionEdit() look them up further down.
    describe();
    // Without a ticket the fields start from the defaults of an empty Ticket, the same base that
    // built() falls back on.
    form_.load(ticket_.value_or(Ticket{}));
    frame->fields()->addWidget(form_.body());

    panel_ = new TicketAnalysisPanel;
    // Hidden until analyse() finds something to suggest.
    panel_->setVisible(false);
    frame->fields()->addWidget(panel_);
    submit_ = new FormSubmitButton(
        editing ? l10n().twin(u"Enregistrer les modifications", u"Save changes")
                : l10n().twin(u"Créer le ticket", u"Create ticket"),
        form_.model());
    submit_->setObjectName(QStringLiteral("submitTicket"));
    submit_->setMinimumHeight(48);
    submit_->setSavingText(editing ? l10n().twin(u"Enregistrement en cours...", u"Saving...")
                                   : l10n().twin(u"Création en cours...", u"Creating..."));
    submit_->setIdleIcon(AppIcons::icon(AppIcon::chevronRight, &ColorScheme::onPrimary));
    // The task submit() returns is dropped here; QCoro lets the coroutine run on without it, so
    // submit() itself has to cope with the page going away.
    connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
    frame->fields()->addWidget(submit_);

    // Connected after load(), so filling the fields from a stored ticket does not run the analysis
    // and replace its category or priority. From here on a change in either text analyses both
    // together.
    connect(subjectEdit(), &QLineEdit::textChanged, this, [this] { analyse(); });
    connect(descriptionEdit(), &QPlainTextEdit::textChanged, this, [this] { analyse(); });
}

TicketFormPage::~TicketFormPage() = default;

// Each name given here is the key by which the accessors and analyse() find the field again, so
// renaming one means changing those places too. The member pointer ties the field to the Ticket
// member it is loaded from and applied to.
void TicketFormPage::describe() {
    using Field = EntityField<Ticket>;
    form_.row(
        {Field::text(QStringLiteral("sujet"), l10n().twin(u"Sujet", u"Subject"), &Ticket::sujet)
             .required(l10n().twin(u"Le sujet est requis", u"Subject is required"))
             .rule(FormRules::minLength(
                 3, l10n().twin(u"Minimum 3 caractères", u"Minimum 3 characters")))
             .placeholder(
                 l10n().twin(u"Ex: Problème de connexion WiFi", u"E.g. WiFi connection problem"))});
    form_.row({Field::coded(QStringLiteral("categorie"), l10n().twin(u"Catégorie", u"Category"),
                            ticketCategories, &Ticket::categorie)
                   .required(l10n().twin(u"La catégorie est requise", u"Category is required")),
               Field::coded(QStringLiteral("priorite"), l10n().twin(u"Priorité", u"Priority"),
                            ticketPriorities, &Ticket::priorite)});
    Field description =
        Field::text(QStringLiteral("description"), QStringLiteral("Description"),
                    &Ticket::description)
            .required(l10n().twin(u"La description est requise", u"Description is required"))
            .rule(FormRules::minLength(
                10, l10n().twin(u"Minimum 10 caractères", u"Minimum 10 characters")))
            .placeholder(l10n().twin(u"Décrivez votre problème en détail...",
                                     u"Describe your problem in detail..."));
    // The field starts as a text field and becomes a multi-line one through its spec;
    // descriptionEdit() casts its editor to QPlainTextEdit and relies on this kind.
    description.spec.kind = FieldKind::multiLine;
    description.spec.lines = 6;
    form_.row({description});
}

QLineEdit* TicketFormPage::subjectEdit() const {
    return form_.body()->lineEdit(QStringLiteral("sujet"));
}
QPlainTextEdit* TicketFormPage::descriptionEdit() const {
    // The cast gives null for any other kind of editor, and the constructor connects to the result
    // without testing it.
    return qobject_cast<QPlainTextEdit*>(form_.body()->editor(QStringLiteral("description")));
}
QComboBox* TicketFormPage::categoryBox() const {
    return form_.body()->choice(QStringLiteral("categorie"));
}
QComboBox* TicketFormPage::priorityBox() const {
    return form_.body()->choice(QStringLiteral("priorite"));
}
FormField* TicketFormPage::subjectField() const {
    return form_.body()->field(QStringLiteral("sujet"));
}
FormField* TicketFormPage::descriptionField() const {
    return form_.body()->field(QStringLiteral("description"));
}

Ticket TicketFormPage::built() const {
    // Starts from the ticket being edited, so members without a field on the form, such as the id,
    // keep their values.
    return form_.apply(ticket_.value_or(Ticket{}));
}

QJsonObject TicketFormPage::body() const {
    // Built once, so the four values come from one state of the form. Category and priority go out
    // as the wire values of their tables, not as the labels shown.
    const Ticket ticket = built();
    return {{QStringLiteral("sujet"), ticket.sujet},
            {QStringLiteral("description"), ticket.description},
            {QStringLiteral("categorie"), ticketCategories.wire(ticket.categorie)},
            {QStringLiteral("priorite"), ticketPriorities.wire(ticket.priorite)}};
}

// Runs on each change of subject or description. A category or priority picked by hand therefore
// holds until the next text change whose analysis suggests another.
void TicketFormPage::analyse() {
    const FormModel& model = form_.model();
    analysis_ = TicketKeywordAnalysis::of(model.text(QStringLiteral("sujet")),
                                          model.text(QStringLiteral("description")));
    // A suggestion sets the choice; a choice without one stays as it was.
    if (analysis_.category) {
        form_.model().setValue(QStringLiteral("categorie"),
                               ticketCategories.wire(*analysis_.category));
    }
    if (analysis_.priority) {
        form_.model().setValue(QStringLiteral("priorite"),
                               ticketPriorities.wire(*analysis_.priority));
    }
    // The panel gets its new content before it is shown; with no suggestion it keeps the old
    // content but is hidden.
    if (analysis_.suggests()) {
        panel_->setAnalysis(analysis_);
    }
    panel_->setVisible(analysis_.suggests());
}

void TicketFormPage::notify(const QString& text, bool isError) {
    // An empty text shows nothing, so a caller may pass on a message without testing it first.
    if (deps_.snackBars && !text.isEmpty()) {
        deps_.snackBars->showSnackBar(text, isError ? SnackBarKind::error : SnackBarKind::info);
    }
}

FormModel::Save TicketFormPage::saveOf(std::optional<int> id) const {
    // body() is evaluated here, when the save is made, so edits typed while the request runs do
    // not change what is sent. The function holds the notifier and copies of its values but not
    // the page, and can outlive it.
    return formSave<Ticket>([tickets = deps_.tickets, id, body = body()] {
        return id ? tickets->updateTicket(*id, body) : tickets->createTicket(body);
    });
}

FormSaveEnding TicketFormPage::ending() {
    return {[this](const QString& text, bool isError) { notify(text, isError); },
            [this](bool saved) {
                // The signal goes out before the navigator pops, and deps_ is read after it, so a
                // slot connected to closed() must leave the page alive until it returns.
                Q_EMIT closed(saved);
                if (deps_.navigator) {
                    deps_.navigator->pop();
                }
            }};
}

QCoro::Task<bool> TicketFormPage::submit() {
    // The page can be destroyed while the save is awaited; this pointer then turns null, and no
    // member may be touched after the co_await before it is tested.
    QPointer<TicketFormPage> self(this);
    // Empty for a new ticket, which makes saveOf() choose createTicket() rather than
    // updateTicket().
    const std::optional<int> id = ticket_ ? ticket_->id : std::nullopt;
    const FormModel::Save save = saveOf(id);
    const bool saved = co_await form_.model().submit(save);
    if (!self) {
        co_return saved;
    }
    // Only a completed save is announced here; the other outcomes are left to ending(), which
    // receives the model's last failure and a general error text.
    if (saved && self->deps_.snackBars) {
        self->deps_.snackBars->showSnackBar(
            self->isEditing()
                ? l10n().twin(u"Ticket modifié avec succès", u"Ticket updated successfully")
                : l10n().twin(u"Ticket créé avec succès", u"Ticket created successfully"),
            SnackBarKind::success);
    }
    co_return self->ending().end(saved, self->form_.model().lastFailure(),
                                 l10n().twin(u"Erreur lors de l'enregistrement du ticket",
                                             u"Error while saving the ticket"));
}
