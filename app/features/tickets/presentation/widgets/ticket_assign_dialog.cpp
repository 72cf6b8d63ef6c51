#include "features/tickets/presentation/widgets/ticket_assign_dialog.h"

#include "features/tickets/presentation/ticket_structure_agents.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/busy_indicator.h"
#include "shared/components/form_field.h"
#include "shared/components/modal_overlay.h"
#include "shared/components/theme_colors.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int kLoadingHeight = 120;

// "Nom — téléphone", or the name alone when the number is blank.
QString entryText(const TicketStructureTechnician& t) {
    if (t.telephone.trimmed().isEmpty()) {
        return t.nomComplet;
    }
    return t.nomComplet + QStringLiteral(" — ") + t.telephone;
}

// The save as the form runs it, built outside the coroutine.
FormModel::Save assignSave(TicketAssignDialog::Assign assign, int technicienId) {
    return [assign, technicienId] {
        return assign(technicienId);
    };
}

}  // namespace

TicketAssignDialog::TicketAssignDialog(Ticket ticket, std::shared_ptr<TicketStructureAgents> agents,
                                       Assign assignFn, QWidget* parent)
    : QFrame(parent),
      ticket_(std::move(ticket)),
      agents_(std::move(agents)),
      assign_fn_(std::move(assignFn)) {
    setObjectName(QStringLiteral("ticketAssignDialog"));
    setProperty("card", true);
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(16);
    auto* title = new QLabel(l10n.twin(u"Assigner un technicien", u"Assign a technician"));
    title->setProperty("role", QStringLiteral("dialogTitle"));
    column->addWidget(title);

    stack_ = new QStackedWidget;
    loading_ = new QWidget;
    loading_->setFixedHeight(kLoadingHeight);
    auto* spin = new QVBoxLayout(loading_);
    spin->addWidget(new BusyIndicator(32, loading_), 0, Qt::AlignCenter);
    stack_->addWidget(loading_);

    messageView_ = new QWidget;
    auto* messages = new QVBoxLayout(messageView_);
    messages->setContentsMargins(0, 8, 0, 8);
    messages->setSpacing(8);
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("messageIcon"));
    icon->setPixmap(AppIcons::icon(AppIcon::info, ThemeColors::island().outline)
                        .pixmap(QSize(40, 40), devicePixelRatioF()));
    messages->addWidget(icon, 0, Qt::AlignHCenter);
    message_ = new QLabel;
    message_->setObjectName(QStringLiteral("assignMessage"));
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignCenter);
    message_->setProperty("tone", QStringLiteral("muted"));
    messages->addWidget(message_);
    retry_ = new QPushButton(l10n.twin(u"Réessayer", u"Retry"));
    retry_->setObjectName(QStringLiteral("retryAgents"));
    retry_->setProperty("variant", QStringLiteral("text"));
    retry_->setIcon(AppIcons::icon(AppIcon::refresh, ThemeColors::island().primary));
    connect(retry_, &QPushButton::clicked, this, [this] {
        if (agents_) {
            agents_->refresh();
        }
    });
    messages->addWidget(retry_, 0, Qt::AlignHCenter);
    stack_->addWidget(messageView_);

    choiceView_ = new QWidget;
    auto* choice = new QVBoxLayout(choiceView_);
    choice->setContentsMargins(0, 0, 0, 0);
    choice->setSpacing(8);
    auto* prompt = new QLabel(l10n.twin(u"Entrez l'ID du technicien à assigner :",
                                        u"Enter the technician ID to assign:"));
    prompt->setProperty("textStyle", QStringLiteral("bodySmall"));
    choice->addWidget(prompt);
    choice_ = new QComboBox;
    choice_->setObjectName(QStringLiteral("technicien"));
    choice_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    choice_->setMinimumContentsLength(12);
    choice_->setPlaceholderText(l10n.twin(u"Choisir un agent", u"Choose an agent"));
    connect(choice_, &QComboBox::activated, this, [this](int index) {
        const QVariant id = choice_->itemData(index);
        selected_ = id.isValid() ? std::optional<int>(id.toInt()) : std::nullopt;
        renderButtons();
    });
    auto* technician = new FormField(l10n.twin(u"Agent technicien", u"Field technician"), choice_);
    form_.bind(QStringLiteral("technicien_id"), technician);
    choice->addWidget(technician);
    stack_->addWidget(choiceView_);
    column->addWidget(stack_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    cancel_ = new QPushButton(l10n.twin(u"Annuler", u"Cancel"));
    cancel_->setObjectName(QStringLiteral("cancelAssign"));
    cancel_->setProperty("variant", QStringLiteral("text"));
    connect(cancel_, &QPushButton::clicked, this, [this] { emit finished(false); });
    buttons->addWidget(cancel_);
    assign_ = new QPushButton(l10n.twin(u"Assigner", u"Assign"));
    assign_->setObjectName(QStringLiteral("confirmAssign"));
    connect(assign_, &QPushButton::clicked, this, [this] { assign(); });
    buttons->addWidget(assign_);
    column->addLayout(buttons);

    if (agents_) {
        agents_->watch(this, [this](const TicketStructureAgentsState& s) { render(s); });
    } else {
        render(TicketStructureAgentsState{});
    }
}

TicketAssignDialog::~TicketAssignDialog() = default;

void TicketAssignDialog::showMessage(const QString& text, bool withRetry) {
    message_->setText(text);
    retry_->setVisible(withRetry);
    stack_->setCurrentWidget(messageView_);
}

void TicketAssignDialog::render(const TicketStructureAgentsState& s) {
    const AppLocalizations& l10n = AppLocalizations::current();
    const bool hasStructure = ticket_.createurStructureId.value_or(0) > 0 && agents_;
    QList<TicketStructureTechnician> offered;
    for (const TicketStructureTechnician& t : s.technicians) {
        if (t.id > 0) {
            offered.append(t);
        }
    }
    if (hasStructure && s.isLoading) {
        body_ = Body::loading;
        stack_->setCurrentWidget(loading_);
    } else if (!hasStructure) {
        body_ = Body::noStructure;
        showMessage(l10n.twin(u"Aucune structure associée à ce ticket",
                              u"No structure is associated with this ticket"),
                    false);
    } else if (s.error) {
        body_ = Body::error;
        showMessage(l10n.twin(u"Impossible de charger les agents", u"Failed to load agents"), true);
    } else if (offered.isEmpty()) {
        body_ = Body::empty;
        showMessage(l10n.twin(u"Aucun agent disponible pour cette structure",
                              u"No agent available for this structure"),
                    false);
    } else {
        body_ = Body::choice;
        // The choice made before a reload stays when its technician is still offered.
        choice_->clear();
        for (const TicketStructureTechnician& t : offered) {
            choice_->addItem(entryText(t), t.id);
        }
        choice_->setCurrentIndex(selected_ ? choice_->findData(*selected_) : -1);
        stack_->setCurrentWidget(choiceView_);
    }
    renderButtons();
}

void TicketAssignDialog::renderButtons() {
    const AppLocalizations& l10n = AppLocalizations::current();
    assign_->setEnabled(selected_.has_value() && body_ == Body::choice && !assigning_);
    cancel_->setEnabled(!assigning_);
    assign_->setText(assigning_ ? l10n.twin(u"Assignation…", u"Assigning…")
                                : l10n.twin(u"Assigner", u"Assign"));
}

QCoro::Task<void> TicketAssignDialog::assign() {
    if (!ticket_.id || !selected_ || assigning_ || body_ != Body::choice || !assign_fn_) {
        co_return;
    }
    assigning_ = true;
    renderButtons();
    QPointer<TicketAssignDialog> self(this);
    const bool assigned = co_await form_.submit(assignSave(assign_fn_, *selected_));
    if (!self) {
        co_return;
    }
    // A technician the server refused by name is shown under the choice, for another one.
    if (!assigned && !self->form_.field(QStringLiteral("technicien_id"))->error().isEmpty()) {
        self->assigning_ = false;
        self->renderButtons();
        co_return;
    }
    emit self->finished(assigned);
}

ModalOverlay* TicketAssignDialog::open(QWidget* anchor, Ticket ticket,
                                       std::shared_ptr<TicketStructureAgents> agents,
                                       Assign assign) {
    auto* dialog = new TicketAssignDialog(std::move(ticket), std::move(agents), std::move(assign));
    ModalOverlay::Options options;
    options.maxWidth = 520;
    ModalOverlay* overlay = ModalOverlay::open(anchor, dialog, options);
    QObject::connect(dialog, &TicketAssignDialog::finished, overlay, &ModalOverlay::dismiss);
    return overlay;
}
