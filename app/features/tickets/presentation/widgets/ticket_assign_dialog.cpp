/*
 * Lets the user pick one technician and sends that choice through the callback given at
 * construction. The constructor stacks three pages (spinner, message, form) and then watches the
 * shared agent list; the states it reports go to render(), which chooses the page and records it
 * in body_. The confirm button depends on body_ and the current selection, so it is recomputed
 * after a render and after a change in the combo box. Confirming runs assign(), which checks those
 * conditions again, submits the form and decides whether the dialog stays open.
 */
#include "features/tickets/presentation/widgets/ticket_assign_dialog.h"

#include "features/tickets/presentation/ticket_structure_agents.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/busy_indicator.h"
#include "shared/components/form_field.h"
#include "shared/components/styled_label.h"
#include "shared/components/theme_colors.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int kAssignLoadingHeight = 120;
constexpr int kAssignMessageIcon = 40;

// "Nom — téléphone", or the name alone when the number is blank.
QString assignEntryText(const TicketStructureTechnician& t) {
    // Trimming only decides whether the number counts as blank; a number that is shown keeps its
    // stored spacing. "Awa" with "  " gives "Awa", and with "0102" gives "Awa — 0102".
    if (t.telephone.trimmed().isEmpty()) {
        return t.nomComplet;
    }
    return t.nomComplet + QStringLiteral(" — ") + t.telephone;
}

DialogFrame::Options assignDialogOptions() {
    DialogFrame::Options options;
    options.width = 480;
    options.confirmText = l10n().twin(u"Assigner", u"Assign");
    options.busyText = l10n().twin(u"Assignation…", u"Assigning…");
    return options;
}

// The save as the form runs it, built outside the coroutine.
FormModel::Save assignSave(TicketAssignDialog::Assign assign, int technicienId) {
    // Captured by copy, so the save stays valid after this function's arguments are gone.
    return [assign, technicienId] {
        return assign(technicienId);
    };
}

}  // namespace

TicketAssignDialog::TicketAssignDialog(Ticket ticket, std::shared_ptr<TicketStructureAgents> agents,
                                       Assign assignFn, QWidget* parent)
    : DialogFrame(l10n().twin(u"Assigner un technicien", u"Assign a technician"),
                  assignDialogOptions(), parent),
      ticket_(std::move(ticket)),
      agents_(std::move(agents)),
      assign_fn_(std::move(assignFn)) {
    setObjectName(QStringLiteral("ticketAssignDialog"));
    stack_ = new QStackedWidget;
    loading_ = new QWidget;
    loading_->setFixedHeight(kAssignLoadingHeight);
    auto* spin = new QVBoxLayout(loading_);
    spin->addWidget(new BusyIndicator(32, loading_), 0, Qt::AlignCenter);
    stack_->addWidget(loading_);

    messageView_ = new QWidget;
    auto* messages = new QVBoxLayout(messageView_);
    messages->setContentsMargins(0, 8, 0, 8);
    messages->setSpacing(8);
    QLabel* icon = StyledLabel::icon(AppIcons::icon(AppIcon::info, ThemeColors::island().outline),
                                     kAssignMessageIcon);
    icon->setObjectName(QStringLiteral("messageIcon"));
    messages->addWidget(icon, 0, Qt::AlignHCenter);
    message_ = StyledLabel::wrapped(QString(), "bodyMedium", "muted");
    message_->setObjectName(QStringLiteral("assignMessage"));
    message_->setAlignment(Qt::AlignCenter);
    messages->addWidget(message_);
    retry_ = new QPushButton(AppIcons::icon(AppIcon::refresh, ThemeColors::island().primary),
                             l10n().twin(u"Réessayer", u"Retry"));
    retry_->setObjectName(QStringLiteral("retryAgents"));
    retry_->setProperty("variant", QStringLiteral("text"));
    // Only the error page shows this button, and render() reaches that page only when there is a
    // list, so the null check is a second guard.
    connect(retry_, &QPushButton::clicked, this, [this] {
        if (agents_) {
            agents_->refresh();
        }
    });
    messages->addWidget(retry_, 0, Qt::AlignHCenter);
    stack_->addWidget(messageView_);

    using Field = EntityField<TicketAssignment>;
    form_.note(l10n().twin(u"Entrez l'ID du technicien à assigner :",
                           u"Enter the technician ID to assign:"));
    form_.row({Field::choice(QStringLiteral("technicien_id"),
                             l10n().twin(u"Agent technicien", u"Field technician"),
                             &TicketAssignment::technicienId)
                   .placeholder(l10n().twin(u"Choisir un agent", u"Choose an agent"))});
    stack_->addWidget(form_.body());
    // The base class has to be named: this class's own body() returns the Body enum and hides the
    // one that holds the widgets.
    DialogFrame::body()->addWidget(stack_);
    // Connected only after the row is added to the form, since technicianBox() looks the combo box
    // up by its field name.
    connect(technicianBox(), &QComboBox::currentIndexChanged, this, [this] { renderButtons(); });

    follow(form_.model());
    // The task is dropped, not awaited. QCoro lets the coroutine run on, which is why assign()
    // must find out for itself whether the dialog still exists after its wait.
    setOnConfirm([this] { assign(); });
    // Kept last because render() uses the stack, the message widgets and the form built above.
    if (agents_) {
        agents_->watch(this, [this](const TicketStructureAgentsState& s) { render(s); });
    } else {
        // Without a list no state would ever arrive and the spinner would stay. A default state is
        // rendered by hand; as agents_ is null, it ends on the no-structure page.
        render(TicketStructureAgentsState{});
    }
}

TicketAssignDialog::~TicketAssignDialog() = default;

TicketAssignDialog* TicketAssignDialog::open(QWidget* parent, Ticket ticket,
                                             std::shared_ptr<TicketStructureAgents> agents,
                                             Assign assign) {
    auto* dialog =
        new TicketAssignDialog(std::move(ticket), std::move(agents), std::move(assign), parent);
    // The returned pointer is valid only until the dialog closes; a caller that keeps it longer
    // needs a QPointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Qualified because the static open() hides QDialog's. This one is window-modal and returns at
    // once, without waiting for an answer.
    dialog->QDialog::open();
    return dialog;
}

QComboBox* TicketAssignDialog::technicianBox() const {
    return form_.body()->choice(QStringLiteral("technicien_id"));
}

std::optional<int> TicketAssignDialog::selected() const {
    // The form is applied to an empty TicketAssignment, so no earlier id can be mistaken for the
    // current choice.
    return form_.apply({}).technicienId;
}

// Changes only the widgets; the caller sets body_ to match, since renderButtons() relies on it.
void TicketAssignDialog::showMessage(const QString& text, bool withRetry) {
    message_->setText(text);
    retry_->setVisible(withRetry);
    stack_->setCurrentWidget(messageView_);
}

void TicketAssignDialog::render(const TicketStructureAgentsState& s) {
    // A missing structure id, 0 and a negative one all count as no structure, and so does a
    // missing list.
    const bool hasStructure = ticket_.createurStructureId.value_or(0) > 0 && agents_;
    QList<FieldOption> offered;
    for (const TicketStructureTechnician& t : s.technicians) {
        // Entries without a positive id are left out. If nothing else was loaded, the dialog shows
        // the "no agent" message instead of an empty combo box.
        if (t.id > 0) {
            offered.append({assignEntryText(t), t.id});
        }
    }
    // The order of these tests sets the priority: loading wins over an error, so a state carrying
    // both shows the spinner, and without a structure the loading flag is ignored.
    if (hasStructure && s.isLoading) {
        body_ = Body::loading;
        stack_->setCurrentWidget(loading_);
    } else if (!hasStructure) {
        body_ = Body::noStructure;
        showMessage(l10n().twin(u"Aucune structure associée à ce ticket",
                                u"No structure is associated with this ticket"),
                    false);
    } else if (s.error) {
        body_ = Body::error;
        showMessage(l10n().twin(u"Impossible de charger les agents", u"Failed to load agents"),
                    true);
    } else if (offered.isEmpty()) {
        body_ = Body::empty;
        showMessage(l10n().twin(u"Aucun agent disponible pour cette structure",
                                u"No agent available for this structure"),
                    false);
    } else {
        body_ = Body::choice;
        // The choice made before a reload stays when its technician is still offered.
        const std::optional<int> chosen = selected();
        // The selection is read before this call replaces the options. An invalid QVariant stands
        // for no choice.
        form_.body()->setOptions(QStringLiteral("technicien_id"), offered,
                                 chosen ? QVariant(*chosen) : QVariant());
        stack_->setCurrentWidget(form_.body());
    }
    renderButtons();
}

void TicketAssignDialog::renderButtons() {
    // The selection alone is not enough: during a reload the hidden combo box keeps its value, and
    // body_ is what disables the button then.
    setConfirmEnabled(body_ == Body::choice && selected().has_value());
}

QCoro::Task<void> TicketAssignDialog::assign() {
    const std::optional<int> chosen = selected();
    // This method is public and can be called without the button, so it repeats the button's
    // conditions. isBusy() stops a second write while the first is pending.
    if (!ticket_.id || !chosen || isBusy() || body_ != Body::choice || !assign_fn_) {
        co_return;
    }
    // The dialog deletes itself on close, which can happen while the write is awaited; after that
    // only this guarded pointer may be used.
    QPointer<TicketAssignDialog> self(this);
    const bool assigned = co_await submit(form_.model(), assignSave(assign_fn_, *chosen),
                                          l10n().twin(u"Erreur lors de l'assignation du ticket",
                                                      u"Error while assigning the ticket"));
    // The pointer is tested first, because no member may be touched once the dialog is gone.
    if (!self || assigned) {
        co_return;
    }
    // A technician the server refused by name is shown under the choice, for another one; any
    // other refusal ends the dialog (the page says why).
    if (self->form_.model().field(QStringLiteral("technicien_id"))->error().isEmpty()) {
        self->reject();
    }
}
