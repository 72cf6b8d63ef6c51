#include "features/tickets/presentation/ticket_detail_page.h"

#include "core/router/navigator.h"
#include "core/utils/file_saver.h"
#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "features/tickets/domain/ticket_abilities.h"
#include "features/tickets/presentation/ticket_colours.h"
#include "features/tickets/presentation/ticket_detail.h"
#include "features/tickets/presentation/ticket_l10n.h"
#include "features/tickets/presentation/ticket_notifier.h"
#include "features/tickets/presentation/widgets/ticket_assign_dialog.h"
#include "features/tickets/presentation/widgets/ticket_category_chip.h"
#include "features/tickets/presentation/widgets/ticket_priority_badge.h"
#include "features/tickets/presentation/widgets/ticket_resolve_dialog.h"
#include "features/tickets/presentation/widgets/ticket_satisfaction_rating.h"
#include "features/tickets/presentation/widgets/ticket_status_badge.h"
#include "features/tickets/presentation/widgets/ticket_timeline.h"
#include "features/tickets/ticket_paths.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/detail_frame.h"
#include "shared/components/flow_layout.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/round_icon_button.h"
#include "shared/components/styled_label.h"
#include "shared/components/theme_colors.h"
#include "shared/kit/detail_binding.h"
#include "shared/shell/shell_icons.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 24;
constexpr int kGap = 16;
constexpr int kMetaIcon = 18;
const QString kDateFormat = QStringLiteral("dd/MM/yyyy HH:mm");
const QColor kEditOrange(0xF7, 0x7F, 0x00);
const QColor kSolutionGreen(0x1E, 0x8E, 0x5A);

// A white card with its title; the caller fills the layout it answers.
QFrame* card(const QString& name, const QString& title, QVBoxLayout** body) {
    auto* frame = new QFrame;
    frame->setObjectName(name);
    frame->setProperty("card", true);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(12);
    if (!title.isEmpty()) {
        QLabel* heading = StyledLabel::wrapped(title, "titleMedium");
        heading->setObjectName(QStringLiteral("cardTitle"));
        column->addWidget(heading);
    }
    *body = column;
    return frame;
}

QString formatted(const std::optional<QDateTime>& date) {
    return date ? date->toLocalTime().toString(kDateFormat) : QStringLiteral("—");
}

QCoro::Task<Result<void>> goneTicketPage() {
    co_return fail(ServerFailure());
}

// The outcome of a write as a dialog needs it: done, or the failure as the server gave it.
QCoro::Task<Result<void>> ticketWriteOutcome(QCoro::Task<Result<Ticket>> write) {
    const Result<Ticket> written = co_await std::move(write);
    if (!written) {
        co_return fail(written.error());
    }
    co_return ok();
}

}  // namespace

TicketDetailPage::TicketDetailPage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)) {
    setObjectName(QStringLiteral("ticketDetailPage"));
    const AppLocalizations& l10n = AppLocalizations::current();
    desktop_ = ListPageScaffold::isDesktopOf(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    frame_ = new DetailFrame(l10n.twin(u"Ticket introuvable", u"Ticket not found"), this);
    layout->addWidget(frame_);
    DetailBinding<Ticket>::bind(frame_, deps_.detail, [this](const Ticket& ticket) {
        shown_ = ticket;
        return buildContent(ticket);
    });
    if (deps_.session) {
        deps_.session->listenSession(this,
                                     [this](const std::optional<UserSession>&) { rebuild(); });
    }
}

TicketDetailPage::~TicketDetailPage() = default;

QString TicketDetailPage::receiptFileName(int id) {
    return QStringLiteral("recu_ticket_%1.pdf").arg(id);
}

bool TicketDetailPage::may(TicketAbility ability) const {
    if (!deps_.session) {
        return false;
    }
    const std::optional<UserSession> session = deps_.session->currentSession();
    return session && session->may(ability);
}

bool TicketDetailPage::mayEdit() const {
    return may(TicketAbility::edit);
}
bool TicketDetailPage::mayAssign() const {
    return may(TicketAbility::assign);
}
bool TicketDetailPage::mayResolve() const {
    return may(TicketAbility::resolve);
}
bool TicketDetailPage::mayDelete() const {
    return may(TicketAbility::remove);
}

QList<QWidget*> TicketDetailPage::leftColumn() const {
    QList<QWidget*> out;
    for (const QPointer<QWidget>& w : left_) {
        if (w) {
            out.append(w);
        }
    }
    return out;
}

QList<QWidget*> TicketDetailPage::rightColumn() const {
    QList<QWidget*> out;
    for (const QPointer<QWidget>& w : right_) {
        if (w) {
            out.append(w);
        }
    }
    return out;
}

void TicketDetailPage::rebuild() {
    if (shown_) {
        frame_->setContent(buildContent(*shown_));
    }
}

void TicketDetailPage::relayout() {
    const bool desktop = ListPageScaffold::isDesktopOf(this);
    if (desktop != desktop_) {
        desktop_ = desktop;
        rebuild();
    }
}

void TicketDetailPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void TicketDetailPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The buttons on the page take their colours from the theme when built. Rebuilt in the next
    // turn: a new theme restyles every widget of the application in one pass, and the content
    // must not go while that pass walks it.
    if (event->type() == QEvent::PaletteChange && !restylePending_) {
        restylePending_ = true;
        QTimer::singleShot(0, this, [this] {
            restylePending_ = false;
            rebuild();
        });
    }
}

void TicketDetailPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    relayout();
}

QWidget* TicketDetailPage::buildContent(const Ticket& ticket) {
    left_.clear();
    right_.clear();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("ticketDetailContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, kMargin);
    column->setSpacing(kGap);

    auto* heroHolder = new QVBoxLayout;
    heroHolder->setContentsMargins(QMargins(kMargin, kMargin, kMargin, 0) -
                                   QMargins(ListPageHero::kShadowMargins.left(),
                                            ListPageHero::kShadowMargins.top(),
                                            ListPageHero::kShadowMargins.right(), 0));
    heroHolder->addWidget(buildHero(ticket));
    column->addLayout(heroHolder);

    QWidget* information = buildInformation(ticket);
    QWidget* description = buildDescription(ticket);
    QWidget* solution = buildSolution(ticket);
    QWidget* assignment = buildAssignment(ticket);
    QWidget* satisfaction = buildSatisfaction(ticket);
    QWidget* actions = buildActions(ticket);
    QWidget* history = buildHistory(ticket);
    QWidget* buttons = buildButtons(ticket);

    const auto place = [](QVBoxLayout* into, QList<QPointer<QWidget>>& record,
                          const QList<QWidget*>& widgets) {
        for (QWidget* w : widgets) {
            if (w) {
                into->addWidget(w);
                record.append(w);
            }
        }
    };
    auto* body = new QHBoxLayout;
    body->setContentsMargins(kMargin, 0, kMargin, 0);
    body->setSpacing(kGap);
    auto* first = new QVBoxLayout;
    first->setSpacing(kGap);
    if (desktop_) {
        auto* second = new QVBoxLayout;
        second->setSpacing(kGap);
        place(first, left_, {information, description, solution, history});
        place(second, right_, {assignment, satisfaction, actions, buttons});
        first->addStretch(1);
        second->addStretch(1);
        body->addLayout(first, 2);
        body->addLayout(second, 1);
    } else {
        place(first, left_,
              {information, description, solution, assignment, satisfaction, actions, history,
               buttons});
        body->addLayout(first, 1);
    }
    column->addLayout(body);
    column->addStretch(1);
    renderReceipt();
    return content;
}

QWidget* TicketDetailPage::buildHero(const Ticket& ticket) {
    const AppLocalizations& l10n = AppLocalizations::current();
    hero_ = new ListPageHero(ticket.sujet);
    hero_->setSubtitle(QStringLiteral("#") + (ticket.id ? QString::number(*ticket.id) : QString()));
    auto* icon = new HeroIconBox(ShellIcons::icon(ShellGlyph::ticket, Qt::black));
    icon->setDesktop(desktop_);
    hero_->setLeading(icon);
    hero_->setDesktop(desktop_);
    edit_ = nullptr;
    if (mayEdit()) {
        const QString text = l10n.twin(u"Modifier", u"Edit");
        if (desktop_) {
            auto* button = new QPushButton(AppIcons::icon(AppIcon::edit, Qt::white), text);
            button->setStyleSheet(
                QStringLiteral("QPushButton { background-color: %1; }").arg(kEditOrange.name()));
            edit_ = button;
        } else {
            auto* button = new RoundIconButton(AppIcon::edit, text);
            button->setColor(Qt::white);
            edit_ = button;
        }
        edit_->setObjectName(QStringLiteral("editTicket"));
        edit_->setCursor(Qt::PointingHandCursor);
        connect(edit_, &QAbstractButton::clicked, this, [this] { edit(); });
        hero_->setActions(edit_);
    }
    return hero_;
}

QWidget* TicketDetailPage::buildInformation(const Ticket& ticket) {
    const AppLocalizations& l10n = AppLocalizations::current();
    QVBoxLayout* body = nullptr;
    QFrame* frame = card(QStringLiteral("informationCard"), QString(), &body);
    auto* badges = new QWidget;
    auto* flow = new FlowLayout(badges, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(new TicketStatusBadge(ticket.statut));
    flow->addWidget(new TicketPriorityBadge(ticket.priorite));
    flow->addWidget(new TicketCategoryChip(ticket.categorie));
    body->addWidget(badges);
    QLabel* subject = StyledLabel::wrapped(ticket.sujet, "titleLarge");
    subject->setObjectName(QStringLiteral("ticketSubject"));
    body->addWidget(subject);

    const auto row = [&](const QString& name, const QIcon& icon, const QString& label,
                         const QString& value) {
        auto* line = new QWidget;
        line->setObjectName(name);
        auto* h = new QHBoxLayout(line);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(10);
        auto* glyph = new QLabel;
        glyph->setPixmap(icon.pixmap(QSize(kMetaIcon, kMetaIcon), devicePixelRatioF()));
        glyph->setFixedSize(kMetaIcon, kMetaIcon);
        h->addWidget(glyph, 0, Qt::AlignTop);
        QLabel* key = StyledLabel::wrapped(label + QStringLiteral(" : "), "bodyMedium", "muted");
        key->setWordWrap(false);
        h->addWidget(key, 0, Qt::AlignTop);
        QLabel* text = StyledLabel::wrapped(value, "labelLarge");
        text->setObjectName(QStringLiteral("value"));
        h->addWidget(text, 1);
        body->addWidget(line);
    };
    const QColor muted = ThemeColors::island().onSurfaceVariant;
    row(QStringLiteral("createdBy"), ShellIcons::icon(ShellGlyph::person, muted),
        l10n.twin(u"Créé par", u"Created by"), ticket.createurFullName());
    row(QStringLiteral("createdOn"), ShellIcons::icon(ShellGlyph::calendarMonth, muted),
        l10n.twin(u"Date de création", u"Creation date"), formatted(ticket.dateCreation));
    if (ticket.agentQeltNom) {
        QString agent = *ticket.agentQeltNom;
        if (ticket.agentQeltContact && !ticket.agentQeltContact->isEmpty()) {
            agent += QStringLiteral(" • ") + *ticket.agentQeltContact;
        }
        row(QStringLiteral("qeltAgent"), ShellIcons::icon(ShellGlyph::engineering, muted),
            l10n.twin(u"Agent QELT", u"QELT agent"), agent);
    }
    if (ticket.dateResolution) {
        row(QStringLiteral("resolvedOn"), AppIcons::icon(AppIcon::check, muted),
            l10n.twin(u"Date de résolution", u"Resolution date"), formatted(ticket.dateResolution));
    }
    return frame;
}

QWidget* TicketDetailPage::buildDescription(const Ticket& ticket) {
    QVBoxLayout* body = nullptr;
    QFrame* frame = card(QStringLiteral("descriptionCard"), QStringLiteral("Description"), &body);
    QLabel* text = StyledLabel::wrapped(ticket.description, "bodyMedium");
    text->setObjectName(QStringLiteral("descriptionText"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body->addWidget(text);
    return frame;
}

QWidget* TicketDetailPage::buildSolution(const Ticket& ticket) {
    solutionCard_ = nullptr;
    if (!ticket.solution) {
        return nullptr;
    }
    const AppLocalizations& l10n = AppLocalizations::current();
    QVBoxLayout* body = nullptr;
    QFrame* frame = card(QStringLiteral("solutionCard"), QString(), &body);
    frame->setStyleSheet(
        QStringLiteral("QFrame#solutionCard { border: 1px solid rgba(30, 142, 90, 90); }"));
    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    auto* glyph = new QLabel;
    glyph->setPixmap(AppIcons::icon(AppIcon::checkCircle, kSolutionGreen)
                         .pixmap(QSize(20, 20), devicePixelRatioF()));
    heading->addWidget(glyph);
    QLabel* title =
        StyledLabel::wrapped(l10n.twin(u"Solution apportée", u"Solution provided"), "titleMedium");
    title->setStyleSheet(QStringLiteral("color: %1;").arg(kSolutionGreen.name()));
    heading->addWidget(title, 1);
    body->addLayout(heading);
    QLabel* text = StyledLabel::wrapped(*ticket.solution, "bodyMedium");
    text->setObjectName(QStringLiteral("solutionText"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body->addWidget(text);
    solutionCard_ = frame;
    return frame;
}

QWidget* TicketDetailPage::buildAssignment(const Ticket& ticket) {
    const AppLocalizations& l10n = AppLocalizations::current();
    QVBoxLayout* body = nullptr;
    QFrame* frame =
        card(QStringLiteral("assignmentCard"), l10n.twin(u"Assignation", u"Assignment"), &body);
    auto* who = new QHBoxLayout;
    who->setSpacing(12);
    auto* avatar = new QLabel;
    avatar->setFixedSize(44, 44);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setStyleSheet(
        QStringLiteral("background-color: rgba(123, 76, 154, 30); border-radius: 22px;"));
    avatar->setPixmap(ShellIcons::icon(ShellGlyph::person, QColor(0x7B, 0x4C, 0x9A))
                          .pixmap(QSize(24, 24), devicePixelRatioF()));
    who->addWidget(avatar, 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    QLabel* name = StyledLabel::wrapped(ticket.technicienFullName(), "labelLarge");
    name->setObjectName(QStringLiteral("technicianName"));
    names->addWidget(name);
    if (ticket.technicienEmail) {
        QLabel* email = StyledLabel::wrapped(*ticket.technicienEmail, "bodySmall", "muted");
        email->setObjectName(QStringLiteral("technicianEmail"));
        names->addWidget(email);
    }
    who->addLayout(names, 1);
    body->addLayout(who);
    assignInCard_ = nullptr;
    const bool open = ticket.statut != TicketStatus::resolu && ticket.statut != TicketStatus::ferme;
    if (mayAssign() && open && !ticket.technicienId) {
        assignInCard_ =
            new QPushButton(ShellIcons::icon(ShellGlyph::person, ThemeColors::island().primary),
                            l10n.twin(u"Assigner un technicien", u"Assign a technician"));
        assignInCard_->setObjectName(QStringLiteral("assignFromCard"));
        assignInCard_->setProperty("variant", QStringLiteral("outlined"));
        connect(assignInCard_, &QPushButton::clicked, this, [this] { showAssignDialog(); });
        body->addWidget(assignInCard_);
    }
    return frame;
}

QWidget* TicketDetailPage::buildSatisfaction(const Ticket& ticket) {
    const AppLocalizations& l10n = AppLocalizations::current();
    QVBoxLayout* body = nullptr;
    QFrame* frame =
        card(QStringLiteral("satisfactionCard"), l10n.twin(u"Évaluation", u"Rating"), &body);
    if (ticket.satisfaction) {
        body->addWidget(new TicketSatisfactionRating(ticket.satisfaction, true, 28));
    } else {
        const bool done =
            ticket.statut == TicketStatus::resolu || ticket.statut == TicketStatus::ferme;
        QLabel* none = StyledLabel::wrapped(
            done ? l10n.twin(u"Aucune évaluation", u"No rating")
                 : l10n.twin(u"En attente de résolution", u"Pending resolution"),
            "bodyMedium", "muted");
        none->setObjectName(QStringLiteral("noRating"));
        none->setAlignment(Qt::AlignCenter);
        body->addWidget(none);
    }
    return frame;
}

QWidget* TicketDetailPage::buildActions(const Ticket& ticket) {
    actionsCard_ = nullptr;
    assignInActions_ = nullptr;
    resolve_ = nullptr;
    const bool open = ticket.statut != TicketStatus::resolu && ticket.statut != TicketStatus::ferme;
    const bool assign = mayAssign() && !ticket.technicienId;
    if (!open || !(mayResolve() || assign)) {
        return nullptr;
    }
    const AppLocalizations& l10n = AppLocalizations::current();
    QVBoxLayout* body = nullptr;
    QFrame* frame = card(QStringLiteral("actionsCard"), QStringLiteral("Actions"), &body);
    if (assign) {
        assignInActions_ =
            new QPushButton(ShellIcons::icon(ShellGlyph::person, ThemeColors::island().primary),
                            l10n.twin(u"Assigner", u"Assign"));
        assignInActions_->setObjectName(QStringLiteral("assignFromActions"));
        assignInActions_->setProperty("variant", QStringLiteral("outlined"));
        connect(assignInActions_, &QPushButton::clicked, this, [this] { showAssignDialog(); });
        body->addWidget(assignInActions_);
    }
    if (mayResolve()) {
        resolve_ = new QPushButton(AppIcons::icon(AppIcon::check, Qt::white),
                                   l10n.twin(u"Résoudre", u"Resolve"));
        resolve_->setObjectName(QStringLiteral("resolveTicket"));
        connect(resolve_, &QPushButton::clicked, this, [this] { showResolveDialog(); });
        body->addWidget(resolve_);
    }
    actionsCard_ = frame;
    return frame;
}

QWidget* TicketDetailPage::buildHistory(const Ticket& ticket) {
    QVBoxLayout* body = nullptr;
    QFrame* frame = card(QStringLiteral("historyCard"), QString(), &body);
    body->addWidget(new TicketTimeline(ticket));
    return frame;
}

QWidget* TicketDetailPage::buildButtons(const Ticket&) {
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("ticketButtons"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    receipt_ = new QPushButton;
    receipt_->setObjectName(QStringLiteral("receiptButton"));
    receipt_->setToolTip(l10n.twin(u"Reçu de dépôt — Ticket", u"Deposit receipt — Ticket"));
    // A soft wash of the page's primary colour; stronger on the dark page, where a faint one
    // would read as disabled.
    const QColor primary = ThemeColors::of(this).primary;
    const bool dark = ThemeColors::isDark(this);
    receipt_->setStyleSheet(
        QStringLiteral("QPushButton { background-color: rgba(%1, %2, %3, %5); color: %4; }"
                       " QPushButton:hover { background-color: rgba(%1, %2, %3, %6); }"
                       " QPushButton:disabled { background-color: rgba(%1, %2, %3, 20);"
                       " color: rgba(%1, %2, %3, 140); }")
            .arg(primary.red())
            .arg(primary.green())
            .arg(primary.blue())
            .arg(primary.name())
            .arg(dark ? 70 : 36)
            .arg(dark ? 96 : 56));
    connect(receipt_, &QPushButton::clicked, this, [this] { generateReceipt(); });
    column->addWidget(receipt_);
    delete_ = nullptr;
    if (mayDelete()) {
        const QColor red = ThemeColors::of(this).error;
        delete_ = new QPushButton(AppIcons::icon(AppIcon::deleteOutline, red),
                                  l10n.twin(u"Supprimer", u"Delete"));
        delete_->setObjectName(QStringLiteral("deleteTicket"));
        delete_->setProperty("variant", QStringLiteral("outlined"));
        delete_->setProperty("tone", QStringLiteral("error"));
        connect(delete_, &QPushButton::clicked, this, [this] { confirmDelete(); });
        column->addWidget(delete_);
    }
    return holder;
}

void TicketDetailPage::renderReceipt() {
    if (!receipt_) {
        return;
    }
    const AppLocalizations& l10n = AppLocalizations::current();
    const QColor primary = ThemeColors::of(this).primary;
    receipt_->setEnabled(!generating_);
    receipt_->setText(generating_ ? l10n.twin(u"Génération du reçu…", u"Generating receipt...")
                                  : l10n.twin(u"Reçu de dépôt", u"Deposit receipt"));
    receipt_->setIcon(AppIcons::icon(generating_ ? AppIcon::schedule : AppIcon::pdfFile, primary));
}

void TicketDetailPage::notify(const QString& text, bool isError) {
    if (deps_.snackBars && !text.isEmpty()) {
        deps_.snackBars->showSnackBar(text, isError ? SnackBarKind::error : SnackBarKind::info);
    }
}

// A queued write is no failure to the person: it says so on the usual colours.
void TicketDetailPage::reportWrite(const Failure& failure) {
    const bool queued = failure.code() == FailureCode::offlineQueued;
    const QString text = failure.message().isEmpty() ? AppLocalizations::current().twin(
                                                           u"Erreur inconnue", u"Unknown error")
                                                     : failure.message();
    notify(text, !queued);
}

void TicketDetailPage::edit() {
    if (deps_.navigator && shown_ && shown_->id) {
        deps_.navigator->push(TicketPaths::edit(*shown_->id), *shown_);
    }
}

QCoro::Task<void> TicketDetailPage::generateReceipt() {
    if (generating_ || !shown_ || !shown_->id) {
        co_return;
    }
    const AppLocalizations& l10n = AppLocalizations::current();
    const QString downloadError =
        l10n.twin(u"Erreur lors du téléchargement du reçu", u"Error downloading the receipt");
    const int id = *shown_->id;
    generating_ = true;
    renderReceipt();
    QPointer<TicketDetailPage> self(this);
    const std::shared_ptr<TicketNotifier> tickets = deps_.tickets;

    const Result<QString> generated = co_await tickets->generateReceipt(id);
    if (!self) {
        co_return;
    }
    if (!generated) {
        self->notify(l10n.twin(u"Impossible de générer le reçu", u"Unable to generate the receipt"),
                     true);
        self->generating_ = false;
        self->renderReceipt();
        co_return;
    }
    Result<QByteArray> bytes = co_await tickets->downloadReceipt(id);
    if (!self) {
        co_return;
    }
    if (!bytes || bytes->isEmpty()) {
        self->notify(downloadError, true);
        self->generating_ = false;
        self->renderReceipt();
        co_return;
    }
    const SaveReceipt save =
        self->deps_.save ? self->deps_.save : SaveReceipt(saveBytesToUserFolder);
    const OpenFile open = self->deps_.open ? self->deps_.open : OpenFile(openDownloadedFile);
    const Result<QString> saved = co_await save(std::move(*bytes), receiptFileName(id));
    if (!self) {
        co_return;
    }
    bool opened = false;
    if (saved) {
        opened = co_await open(*saved);
        if (!self) {
            co_return;
        }
    }
    if (saved && opened) {
        self->notify(l10n.twin(u"Reçu téléchargé : ", u"Receipt downloaded: ") + *saved, false);
    } else {
        self->notify(downloadError, true);
    }
    self->generating_ = false;
    self->renderReceipt();
}

QCoro::Task<void> TicketDetailPage::confirmDelete() {
    if (!shown_ || !shown_->id) {
        co_return;
    }
    const AppLocalizations& l10n = AppLocalizations::current();
    const int id = *shown_->id;
    const QString subject = shown_->sujet;
    ConfirmQuestion question;
    question.title = l10n.twin(u"Supprimer ce ticket ?", u"Delete this ticket?");
    question.text = l10n.twin(u"Le ticket #", u"Ticket #") + QString::number(id) +
                    QStringLiteral(" — ") + subject +
                    l10n.twin(u" sera supprimé.", u" will be deleted.");
    question.confirmText = l10n.twin(u"Supprimer", u"Delete");
    question.cancelText = l10n.twin(u"Annuler", u"Cancel");
    question.destructive = true;
    QPointer<TicketDetailPage> self(this);
    const ConfirmSeam confirm = confirm_ ? confirm_ : ConfirmSeam(askConfirmation);
    const bool confirmed = co_await confirm(this, question);
    if (!self || !confirmed) {
        co_return;
    }
    const std::shared_ptr<TicketNotifier> tickets = deps_.tickets;
    const Result<void> deleted = co_await tickets->deleteTicket(id);
    if (!self) {
        co_return;
    }
    if (!deleted) {
        const Failure failure = deleted.error();
        if (failure.code() == FailureCode::offlineQueued) {
            self->notify(failure.message(), false);
            co_return;
        }
        const QString why = failure.message().isEmpty()
                                ? l10n.twin(u"erreur inconnue", u"unknown error")
                                : failure.message();
        self->notify(l10n.twin(u"Échec de la suppression : ", u"Delete failed: ") + why, true);
        co_return;
    }
    self->notify(l10n.twin(u"Ticket supprimé", u"Ticket deleted"), false);
    Navigator* navigator = self->deps_.navigator;
    if (navigator) {
        if (navigator->canPop()) {
            navigator->pop();
        } else {
            navigator->go(TicketPaths::list());
        }
    }
}

QCoro::Task<Result<void>> TicketDetailPage::assignTo(int id, int technicienId) {
    QPointer<TicketDetailPage> self(this);
    const std::shared_ptr<TicketNotifier> tickets = deps_.tickets;
    Result<void> assigned = co_await ticketWriteOutcome(tickets->assignTicket(id, technicienId));
    if (!assigned && self) {
        self->reportWrite(assigned.error());
    }
    co_return assigned;
}

QCoro::Task<Result<void>> TicketDetailPage::resolveWith(int id, QString solution,
                                                        std::optional<int> satisfaction) {
    QPointer<TicketDetailPage> self(this);
    const std::shared_ptr<TicketNotifier> tickets = deps_.tickets;
    Result<void> resolved =
        co_await ticketWriteOutcome(tickets->resolveTicket(id, std::move(solution), satisfaction));
    if (!resolved && self) {
        self->reportWrite(resolved.error());
    }
    co_return resolved;
}

ModalOverlay* TicketDetailPage::showResolveDialog() {
    if (!shown_ || !shown_->id) {
        return nullptr;
    }
    QPointer<TicketDetailPage> self(this);
    const int id = *shown_->id;
    return TicketResolveDialog::open(
        this,
        [self, id](QString solution, std::optional<int> satisfaction) -> QCoro::Task<Result<void>> {
            if (!self) {
                return goneTicketPage();
            }
            return self->resolveWith(id, std::move(solution), satisfaction);
        });
}

ModalOverlay* TicketDetailPage::showAssignDialog() {
    if (!shown_ || !shown_->id) {
        return nullptr;
    }
    QPointer<TicketDetailPage> self(this);
    const int id = *shown_->id;
    const int structure = shown_->createurStructureId.value_or(0);
    std::shared_ptr<TicketStructureAgents> agents =
        structure > 0 && deps_.agents ? deps_.agents(structure) : nullptr;
    return TicketAssignDialog::open(this, *shown_, std::move(agents),
                                    [self, id](int technicienId) -> QCoro::Task<Result<void>> {
                                        if (!self) {
                                            return goneTicketPage();
                                        }
                                        return self->assignTo(id, technicienId);
                                    });
}
