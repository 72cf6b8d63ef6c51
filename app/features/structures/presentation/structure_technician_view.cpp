/*
 * Shows a signed-in technician one structure in place of the list, by switching a stack between a
 * spinner, an empty state and a scrolled sheet. `follow` ties the view to the screen, the session
 * and the list; a change in the session or the list then runs `refresh`, which decides whether the
 * view stands in and passes the list's first item to `show`. `show` picks the page and rebuilds
 * the sheet when its content differs.
 */
#include "features/structures/presentation/structure_technician_view.h"

#include "features/auth/domain/session_source.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/busy_indicator.h"
#include "shared/components/detail_sheet.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/list_screen_base.h"
#include "shared/premium/premium_empty_state.h"
#include "shared/shell/shell_icons.h"

#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

StructureTechnicianView::StructureTechnicianView(Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("structureTechnicianView"));
    auto* column = new QVBoxLayout(this);
    // The shadow margins are taken off the page margins, so that the hero's card, not its shadow,
    // lines up at 24 px from the sides and 16 px from the top.
    const QMargins shadow = ListPageHero::kShadowMargins;
    column->setContentsMargins(24 - shadow.left(), 16 - shadow.top(), 24 - shadow.right(), 0);
    column->setSpacing(0);
    hero_ = new ListPageHero(l10n().twin(u"Ma structure", u"My structure"));
    hero_->setOnBack([this] {
        if (actions_.back) {
            actions_.back();
        }
    });
    column->addWidget(hero_);

    auto* body = new QWidget;
    stack_ = new QStackedLayout(body);
    column->addWidget(body, 1);

    loading_ = new QWidget;
    (new QVBoxLayout(loading_))->addWidget(new BusyIndicator(40), 0, Qt::AlignCenter);
    stack_->addWidget(loading_);

    auto* empty = new PremiumEmptyState(
        PremiumEmptyStateType::empty, ShellIcons::icon(ShellGlyph::accountBalance, Qt::black),
        l10n().twin(u"Aucune structure n'est rattachée à votre compte.",
                    u"No structure is attached to your account."),
        l10n().twin(u"Contactez votre CSI pour être rattaché à une structure.",
                    u"Contact your CSI to be attached to a structure."));
    empty->setAction(
        l10n().twin(u"Réessayer", u"Retry"),
        [this] {
            if (actions_.retry) {
                actions_.retry();
            }
        },
        AppIcons::icon(AppIcon::refresh, Qt::black));
    empty_ = empty;
    stack_->addWidget(empty_);

    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stack_->addWidget(scroll_);
}

// `screen` and `list` must not be null, as both are used at once; `session` may be, and then
// nobody counts as a technician. The members are set before listening because `refresh` reads
// them.
void StructureTechnicianView::follow(ListScreenBase* screen, std::shared_ptr<SessionSource> session,
                                     std::shared_ptr<StructureList> list) {
    screen_ = screen;
    session_ = std::move(session);
    list_ = std::move(list);
    screen_->setStandIn(this);
    if (session_) {
        session_->listenSession(this, [this](const std::optional<UserSession>&) { refresh(); });
    }
    list_->listen(this, [this](const StructureList::State&) { refresh(); });
    // Puts the current state on screen without waiting for the next change.
    refresh();
}

void StructureTechnicianView::refresh() {
    const std::optional<UserSession> user =
        session_ ? session_->currentSession() : std::optional<UserSession>();
    // A technician sees their own structure, whatever the permissions.
    const bool technician = user && user->isTechnicien();
    // The screen is held by a QPointer and may be gone by the time a session or list change
    // arrives.
    if (screen_) {
        screen_->showStandIn(technician);
    }
    // For other users the list is not read and the view keeps what it last showed, hidden behind
    // the screen's own list.
    if (technician) {
        const StructureList::State& s = list_->state();
        show(s.items.isEmpty() ? std::nullopt : std::optional<Structure>(s.items.first()),
             s.isLoading, user);
    }
}

void StructureTechnicianView::show(const std::optional<Structure>& structure, bool isLoading,
                                   const std::optional<UserSession>& user) {
    // Loading matters only when there is no structure: a reload that still has an item keeps the
    // sheet up instead of flashing the spinner.
    if (!structure) {
        shown_ = isLoading ? Shown::loading : Shown::empty;
        stack_->setCurrentWidget(isLoading ? loading_ : empty_);
        return;
    }
    shown_ = Shown::structure;
    // Without an agent of its own, the structure's agent is the technician looking at it.
    const QString fallback = user ? user->fullName().trimmed() : QString();
    // Session and list changes may repeat the same content; keeping the sheet then also keeps its
    // scroll position. The fallback name is compared too, since it is part of the description.
    if (!sheet_ || structure != structure_ || fallback != fallback_) {
        structure_ = structure;
        fallback_ = fallback;
        DetailSheet::Options options;
        // A threshold far above the 808 px maximum width set below, so the sheet stays in one
        // column.
        options.twoColumnsFrom = QWIDGETSIZE_MAX;
        sheet_ = new DetailSheet(
            StructureDetailSheet::describe(*structure, false, false, actions_.sheet, fallback),
            options);
        sheet_->setMaximumWidth(808);
        // The scroll area stretches its widget to the viewport; the holder takes that stretch, so
        // the sheet can stay at the top, centred and at most 808 px wide.
        auto* holder = new QWidget;
        (new QVBoxLayout(holder))->addWidget(sheet_, 0, Qt::AlignTop | Qt::AlignHCenter);
        scroll_->setWidget(holder);  // the previous sheet goes with its holder
    }
    stack_->setCurrentWidget(scroll_);
}

// Relies on the description putting the agent's section first. Without a lead it returns the
// section's text for an empty one, and without a sheet or sections an empty string.
QString StructureTechnicianView::agentName() const {
    if (!sheet_ || sheet_->description().sections.isEmpty()) {
        return {};
    }
    const DetailSection& agent = sheet_->description().sections.first();
    return agent.lead.isEmpty() ? agent.empty : agent.lead;
}
