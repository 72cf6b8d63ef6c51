/*
 * Shows one ticket in full and offers the actions the user may take on it. The page hands its
 * DetailScreen the options, the ticket's controller and describe(), which turns a ticket and the
 * current session into the hero, sections and footer. describe() also keeps the ticket in shown_,
 * which the assign and resolve dialogs read when they open. Their writes go through the shared
 * notifier, and failures are passed back to the dialog as well as said by the page.
 */
#include "features/tickets/presentation/ticket_detail_page.h"

#include "core/router/navigator.h"
#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "features/tickets/domain/ticket_abilities.h"
#include "features/tickets/presentation/ticket_badges.h"
#include "features/tickets/presentation/ticket_detail.h"
#include "features/tickets/presentation/ticket_notifier.h"
#include "features/tickets/presentation/ticket_receipt.h"
#include "features/tickets/presentation/widgets/ticket_assign_dialog.h"
#include "features/tickets/presentation/widgets/ticket_resolve_dialog.h"
#include "features/tickets/presentation/widgets/ticket_satisfaction_rating.h"
#include "features/tickets/presentation/widgets/ticket_timeline.h"
#include "features/tickets/ticket_paths.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/kit/write_notice.h"
#include "shared/shell/shell_icons.h"

namespace {

QString ticketDate(const std::optional<QDateTime>& date) {
    return date ? date->toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                : QStringLiteral("—");
}

// The notifier's deletion, holding the notifier until it ends.
QCoro::Task<Result<void>> removeTicket(std::shared_ptr<TicketNotifier> tickets, int id) {
    // The parameters live in the coroutine's frame, so the shared pointer taken by value keeps the
    // notifier alive across the await even if the page is closed meanwhile.
    Result<void> done = co_await tickets->deleteTicket(id);
    co_return done;
}

// An assignment or a resolution as its dialog needs it: done, or the failure as the server gave
// it, which the page says (a queued write in the usual colours) while it is there.
QCoro::Task<Result<void>> ticketWrite(QCoro::Task<Result<Ticket>> write, ScreenNotice notice) {
    const Result<Ticket> written = co_await std::move(write);
    sayWriteEnding(notice, written, QString(), l10n().twin(u"Erreur inconnue", u"Unknown error"),
                   false);
    // The dialog needs only success or the error, so the ticket the write answers with is dropped
    // here.
    if (!written) {
        co_return fail(written.error());
    }
    co_return ok();
}

}  // namespace

TicketDetailPage::TicketDetailPage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)) {
    setObjectName(QStringLiteral("ticketDetailPage"));
    Navigator* navigator = deps_.navigator;
    DetailScreen::Options options;
    options.notFoundText = l10n().twin(u"Ticket introuvable", u"Ticket not found");
    // Goes back when there is a page to go back to, and otherwise to the ticket list, as when this
    // page is the first one open. The navigator may be null, and closing then does nothing.
    options.close = [navigator] {
        if (navigator && navigator->canPop()) {
            navigator->pop();
        } else if (navigator) {
            navigator->go(TicketPaths::list());
        }
    };
    options.notice = notice();
    options.save = deps_.save;
    options.open = deps_.open;
    options.twoColumnsFrom = 860;
    // The screen must exist before the ticket is bound to it and before the session is listened
    // to, as both use screen_.
    screen_ = DetailScreen::fill(this, std::move(options));
    screen_->bind<Ticket, int>(deps_.detail, [this](const Ticket& t) { return describe(t); });
    // The actions offered depend on the session's abilities, so a session change has the ticket
    // described again.
    if (deps_.session) {
        deps_.session->listenSession(
            this, [this](const std::optional<UserSession>&) { screen_->redescribe(); });
    }
}

TicketDetailPage::~TicketDetailPage() = default;

// Without a session source or a session the answer is no, so nothing that needs an ability is
// offered.
bool TicketDetailPage::may(TicketAbility ability) const {
    const std::optional<UserSession> session =
        deps_.session ? deps_.session->currentSession() : std::nullopt;
    return session && session->may(ability);
}

// The receipt is the only file action this page gives its screen, so the state of the screen's
// files stands for it.
bool TicketDetailPage::isGeneratingReceipt() const {
    return screen_->files()->isBusy();
}

ScreenNotice TicketDetailPage::notice() {
    // A write can end after the page is gone, so the notice holds the page by a QPointer and then
    // says nothing. Empty texts are dropped too.
    return [self = QPointer<TicketDetailPage>(this)](const QString& text, bool isError) {
        if (self && self->deps_.snackBars && !text.isEmpty()) {
            self->deps_.snackBars->showSnackBar(text,
                                                isError ? SnackBarKind::error : SnackBarKind::info);
        }
    };
}

// Builds the whole description afresh from the ticket and the session's abilities. Handlers and
// widget factories run later, so those that need the ticket capture a copy and not the reference.
DetailDescription TicketDetailPage::describe(const Ticket& t) {
    // The dialogs opened from the links work on this copy, so it has to be set on every
    // description.
    shown_ = t;
    const bool open = t.statut != TicketStatus::resolu && t.statut != TicketStatus::ferme;
    // Assigning is offered only while the ticket has no technician. Resolving does not look at the
    // technician: an open ticket that already has one can offer "Résoudre" but not "Assigner".
    const bool assign = open && may(TicketAbility::assign) && !t.technicienId;
    const bool resolve = open && may(TicketAbility::resolve);
    const auto assignNow = [this] {
        showAssignDialog();
    };
    DetailDescription d;
    d.firstColumnShare = 2;
    d.blank = QStringLiteral("—");
    d.hero.title = t.sujet;
    d.hero.subtitle = QStringLiteral("#") + (t.id ? QString::number(*t.id) : QString());
    d.hero.icon = ShellIcons::icon(ShellGlyph::ticket, Qt::black);
    d.hero.tone = Tone::caution;
    d.hero.actions = {{QStringLiteral("editTicket"), l10n().twin(u"Modifier", u"Edit"),
                       AppIcons::icon(AppIcon::edit, &ColorScheme::onPrimary),
                       DetailAction::Look::filled, may(TicketAbility::edit), [this, t] {
                           if (deps_.navigator && t.id) {
                               deps_.navigator->push(TicketPaths::edit(*t.id), t);
                           }
                       }}};

    // The section is copied into the description further down, so its optional rows must be
    // appended before that.
    DetailSection info{.lead = t.sujet, .column = 1};
    info.badges = {TicketBadges::status(t.statut), TicketBadges::priority(t.priorite),
                   TicketBadges::category(t.categorie)};
    info.rows = {
        {l10n().twin(u"Créé par", u"Created by"), t.createurFullName(), {}},
        {l10n().twin(u"Date de création", u"Creation date"), ticketDate(t.dateCreation), {}}};
    // The bullet appears only with a non-empty contact, as on the ticket card.
    if (t.agentQeltNom) {
        const QString contact = t.agentQeltContact.value_or(QString());
        info.rows.append(
            {l10n().twin(u"Agent QELT", u"QELT agent"),
             *t.agentQeltNom + (contact.isEmpty() ? QString() : QStringLiteral(" • ") + contact),
             {}});
    }
    if (t.dateResolution) {
        info.rows.append({l10n().twin(u"Date de résolution", u"Resolution date"),
                          ticketDate(t.dateResolution),
                          {}});
    }
    d.sections << info
               << DetailSection{
                      .title = QStringLiteral("Description"), .text = t.description, .column = 1};
    // Depends on the solution being there and not on the status.
    if (t.solution) {
        d.sections << DetailSection{
            .title = l10n().twin(u"Solution apportée", u"Solution provided"),
            .text = *t.solution,
            .accent = true,
            .column = 1};
    }
    DetailSection assignment{.title = l10n().twin(u"Assignation", u"Assignment"),
                             .lead = t.technicienFullName(),
                             .text = t.technicienEmail.value_or(QString()),
                             .column = 2};
    // The same flag and handler serve the link in the actions section, so the two appear and
    // behave alike.
    if (assign) {
        assignment.links = {{QStringLiteral("assignFromCard"),
                             l10n().twin(u"Assigner un technicien", u"Assign a technician"),
                             assignNow}};
    }
    DetailSection rating{.title = l10n().twin(u"Évaluation", u"Rating"), .column = 2};
    // A rated ticket shows its stars whatever its status. Without a rating, the text tells a
    // ticket still open from one that ended unrated.
    if (const std::optional<int> stars = t.satisfaction) {
        rating.widget = [stars] {
            return new TicketSatisfactionRating(stars, true, 28);
        };
    } else {
        rating.empty = open ? l10n().twin(u"En attente de résolution", u"Pending resolution")
                            : l10n().twin(u"Aucune évaluation", u"No rating");
    }
    d.sections << assignment << rating;
    // The section is added only when it has at least one link, so no empty "Actions" heading is
    // shown.
    if (assign || resolve) {
        DetailSection actions{.title = QStringLiteral("Actions"), .column = 2};
        if (assign) {
            actions.links << DetailLink{QStringLiteral("assignFromActions"),
                                        l10n().twin(u"Assigner", u"Assign"), assignNow};
        }
        if (resolve) {
            actions.links << DetailLink{QStringLiteral("resolveTicket"),
                                        l10n().twin(u"Résoudre", u"Resolve"), [this] {
                                            showResolveDialog();
                                        }};
        }
        d.sections << actions;
    }
    d.sections << DetailSection{.widget = [t] { return new TicketTimeline(t); }, .column = 1};

    const int id = t.id.value_or(0);
    const TicketReceipt receipt(deps_.tickets, id);
    // The receipt button's name is also what generateReceipt() passes to the screen, so the two
    // must be changed together. The delete action captures the notifier and the id, not the page,
    // so it does not depend on the page staying open.
    d.footer = {screen_->fileAction(
                    {.name = QStringLiteral("receiptButton"),
                     .text = l10n().twin(u"Reçu de dépôt", u"Deposit receipt"),
                     .icon = AppIcons::icon(AppIcon::pdfFile, &ColorScheme::primary),
                     .download = receipt.download(),
                     .fileName = receipt.fileName(),
                     .texts = receipt.texts(),
                     .busyText = l10n().twin(u"Génération du reçu…", u"Generating receipt...")}),
                screen_->deleteAction(
                    {.name = QStringLiteral("deleteTicket"),
                     .allowed = may(TicketAbility::remove),
                     .question = {l10n().twin(u"Supprimer ce ticket ?", u"Delete this ticket?"),
                                  l10n().twin(u"Le ticket #", u"Ticket #") + QString::number(id) +
                                      QStringLiteral(" — ") + t.sujet +
                                      l10n().twin(u" sera supprimé.", u" will be deleted."),
                                  l10n().twin(u"Supprimer", u"Delete")},
                     .action = [tickets = deps_.tickets, id] { return removeTicket(tickets, id); },
                     .done = l10n().twin(u"Ticket supprimé", u"Ticket deleted")})};
    return d;
}

QCoro::Task<Result<QString>> TicketDetailPage::generateReceipt() {
    return screen_->saveFile(QStringLiteral("receiptButton"));
}

// The question, the permission and the deletion itself are those describe() gives the screen's
// delete action.
QCoro::Task<ConfirmedOutcome> TicketDetailPage::confirmDelete() {
    return screen_->remove();
}

// Gives null when no ticket has been described yet or the ticket has no id, so callers must check.
// The write captures the id when the dialog opens and therefore goes to that ticket even if shown_
// changes later. It captures the notifier and the notice but not the page.
TicketResolveDialog* TicketDetailPage::showResolveDialog() {
    if (!shown_ || !shown_->id) {
        return nullptr;
    }
    return TicketResolveDialog::open(
        this, [tickets = deps_.tickets, id = *shown_->id, said = notice()](
                  QString solution, std::optional<int> satisfaction) {
            return ticketWrite(tickets->resolveTicket(id, std::move(solution), satisfaction), said);
        });
}

TicketAssignDialog* TicketDetailPage::showAssignDialog() {
    if (!shown_ || !shown_->id) {
        return nullptr;
    }
    // The technicians offered are those of the creator's structure. A ticket without one gives 0,
    // and the dialog then opens with null agents, as it does when no agents factory was supplied.
    const int structure = shown_->createurStructureId.value_or(0);
    std::shared_ptr<TicketStructureAgents> agents =
        structure > 0 && deps_.agents ? deps_.agents(structure) : nullptr;
    return TicketAssignDialog::open(
        this, *shown_, std::move(agents),
        [tickets = deps_.tickets, id = *shown_->id, said = notice()](int technicienId) {
            // The lambda returns the task without awaiting it, so the dialog that called it
            // receives the result.
            return ticketWrite(tickets->assignTicket(id, technicienId), said);
        });
}
