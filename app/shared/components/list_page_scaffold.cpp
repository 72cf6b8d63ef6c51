/*
 * Builds the frame of a list screen as one scrolling column: hero, selection bar, filter bar,
 * divider, a stack holding the body, then the footer. Page state enters through setBodyState;
 * refreshBody turns it into a Body value, puts the matching view on the stack and lets fitBody set
 * the height limits. Content comes from a builder that runs late: contentStale_ marks that it is
 * due, and showContent calls it once the frame is visible. Resize and show events go through
 * updateDesktop, which marks the content stale again when the desktop flag flips. Replaceable
 * parts are held in QPointers, so one deleted elsewhere reads as null.
 */
#include "shared/components/list_page_scaffold.h"

#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/busy_indicator.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/item_list_view.h"
#include "shared/components/list_content.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/responsive_layout.h"
#include "shared/premium/premium_empty_state.h"

#include <QEvent>
#include <QFrame>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The box starts hidden, so a page without that bar loses no height to its margins. The side
// margins are set later by applyMargins, which needs the layout made here.
QWidget* holder(QWidget* parent, const char* name) {
    auto* box = new QWidget(parent);
    box->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(0);
    box->hide();
    return box;
}

}  // namespace

bool ListPageScaffold::isDesktopOf(const QWidget* widget) {
    return isDesktopWidth(windowLogicalWidth(widget));
}

ListPageScaffold::ListPageScaffold(const QString& title, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("listPageScaffold"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("listPageScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // Makes the column follow the viewport's width and grow to at least its height; when the parts
    // need more than that, the area scrolls.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page's own background shows through.
    scroll_->viewport()->setAutoFillBackground(false);
    // The height a list needs depends on the viewport's width, so its resizes have to reach
    // fitBody.
    scroll_->viewport()->installEventFilter(this);
    outer->addWidget(scroll_);
    column_ = new QWidget;
    column_->setObjectName(QStringLiteral("listPageColumn"));
    column_->setAutoFillBackground(false);
    layout_ = new QVBoxLayout(column_);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    scroll_->setWidget(column_);

    heroHolder_ = new QWidget(column_);
    auto* heroLayout = new QVBoxLayout(heroHolder_);
    heroLayout->setSpacing(0);
    hero_ = new ListPageHero(title, heroHolder_);
    heroLayout->addWidget(hero_);
    layout_->addWidget(heroHolder_);

    selectionHolder_ = holder(column_, "selectionBarHolder");
    layout_->addWidget(selectionHolder_);
    filterHolder_ = holder(column_, "filterBarHolder");
    layout_->addWidget(filterHolder_);

    auto* divider = new QFrame(column_);
    divider->setObjectName(QStringLiteral("listPageDivider"));
    divider->setProperty("role", QStringLiteral("divider"));
    divider->setFixedHeight(1);
    layout_->addWidget(divider);

    stack_ = new QStackedWidget(column_);
    stack_->setObjectName(QStringLiteral("listPageBody"));
    layout_->addWidget(stack_, 1);

    loadingView_ = new QWidget(stack_);
    loadingView_->setObjectName(QStringLiteral("listPageLoading"));
    auto* loadingLayout = new QVBoxLayout(loadingView_);
    loadingLayout->addWidget(new BusyIndicator(40, loadingView_), 0, Qt::AlignCenter);
    stack_->addWidget(loadingView_);
    blankView_ = new QWidget(stack_);
    stack_->addWidget(blankView_);
    stack_->setCurrentWidget(blankView_);

    // A first guess, as the widget may not be in its final window yet; updateDesktop corrects it
    // on resize and show. The margins and the hero must still be set here, because updateDesktop
    // returns early when the flag has not changed.
    desktop_ = isDesktopOf(this);
    applyMargins();
    hero_->setDesktop(desktop_);
}

void ListPageScaffold::setTitle(const QString& title) {
    hero_->setTitle(title);
}

void ListPageScaffold::setSubtitle(const QString& subtitle) {
    hero_->setSubtitle(subtitle);
}

void ListPageScaffold::setLeading(QWidget* leading) {
    hero_->setLeading(leading);
}

void ListPageScaffold::setLeadingIcon(const QIcon& icon) {
    hero_->setLeading(new HeroIconBox(icon));
}

void ListPageScaffold::setOnBack(std::function<void()> onBack) {
    hero_->setOnBack(std::move(onBack));
}

void ListPageScaffold::setActions(QWidget* actions) {
    hero_->setActions(actions);
}

void ListPageScaffold::setStats(const QList<ListPageHeroStat>& stats) {
    hero_->setStats(stats);
}

// The address of the slot tells which holder is meant, so callers must pass the member itself and
// not a copy of the pointer.
void ListPageScaffold::placeBar(QPointer<QWidget>& slot, QWidget* bar) {
    QWidget* box = &slot == &selectionBar_ ? selectionHolder_ : filterHolder_;
    // Passing the bar already in place keeps it; a different bar, or nullptr, deletes the old one
    // at once.
    if (slot && slot != bar) {
        delete slot.data();
    }
    slot = bar;
    if (bar) {
        bar->setParent(box);
        box->layout()->addWidget(bar);
        bar->show();
    }
    box->setVisible(bar != nullptr);
}

void ListPageScaffold::setSelectionBar(QWidget* bar) {
    placeBar(selectionBar_, bar);
}

void ListPageScaffold::setFilterBar(QWidget* bar) {
    placeBar(filterBar_, bar);
}

// The footer is appended after the stack and so ends the column. fitBody follows because a list
// that grows as it is scrolled gives up the footer's height.
void ListPageScaffold::setFooter(QWidget* footer) {
    if (footer_ && footer_ != footer) {
        delete footer_.data();
    }
    footer_ = footer;
    if (footer) {
        footer->setParent(column_);
        layout_->addWidget(footer);
        footer->show();
    }
    fitBody();
}

// The stack becomes the parent of the view. The refresh matters when the page is already empty:
// the new view, or the blank one after nullptr, then shows at once.
void ListPageScaffold::setEmptyState(QWidget* emptyState) {
    if (emptyState_ && emptyState_ != emptyState) {
        delete emptyState_.data();
    }
    emptyState_ = emptyState;
    if (emptyState) {
        stack_->addWidget(emptyState);
    }
    refreshBody();
}

// Only marks the content as due. The builder runs in showContent, so a page that is loading, in
// error, empty or hidden does not call it yet.
void ListPageScaffold::setContentBuilder(ContentBuilder builder) {
    builder_ = std::move(builder);
    contentStale_ = true;
    refreshBody();
}

// The closure outlives this call and may run after the list has been deleted, hence the guarded
// pointer.
void ListPageScaffold::setContent(ListContent* list) {
    QPointer<ListContent> kept(list);
    adoptContent(list, [kept](bool desktop) {
        if (kept) {
            kept->setDesktop(desktop);
        }
    });
}

void ListPageScaffold::setContent(ItemListView* list) {
    QPointer<ItemListView> kept(list);
    adoptContent(list, [kept](bool desktop) {
        if (kept) {
            kept->setDesktop(desktop);
        }
    });
}

// Wraps a ready-made list as a builder that switches its layout and returns the same widget. As
// content_ already points to it, showContent finds nothing to swap. With nullptr the old content
// stays until the builder next runs and returns null, and showContent then removes it.
void ListPageScaffold::adoptContent(QWidget* list, std::function<void(bool)> setDesktop) {
    if (list && list != content_) {
        // Owned from now on, even if the page goes before its content is ever shown.
        if (content_) {
            stack_->removeWidget(content_);
            content_->deleteLater();
        }
        content_ = list;
        stack_->addWidget(list);
        // Only a ListContent reports its height; for other widgets fitBody leaves the body without
        // limits.
        if (auto* rows = qobject_cast<ListContent*>(list)) {
            connect(rows, &ListContent::naturalHeightChanged, this, &ListPageScaffold::fitBody);
        }
    }
    QPointer<QWidget> kept(list);
    setContentBuilder([kept, setDesktop = std::move(setDesktop)](bool desktop) -> QWidget* {
        setDesktop(desktop);
        return kept;
    });
}

// The button is created with the error view, so a view already showing is rebuilt to gain or lose
// it.
void ListPageScaffold::setOnRetry(std::function<void()> onRetry) {
    onRetry_ = std::move(onRetry);
    if (body_ == Body::error) {
        showError();
    }
}

void ListPageScaffold::setBodyState(const ListBodyState& state) {
    if (state == state_) {
        return;
    }
    state_ = state;
    refreshBody();
}

QWidget* ListPageScaffold::currentBodyWidget() const {
    return stack_->currentWidget();
}

// Going from one error to another only changes the message in place, while error, loading, error
// builds a new view. Leaving the content also needs the final fitBody, which lifts the limits set
// for the list.
void ListPageScaffold::refreshBody() {
    const Body previous = body_;
    if (state_.isLoading) {
        body_ = Body::loading;
    } else if (state_.error) {
        body_ = Body::error;
    } else if (state_.isEmpty) {
        body_ = Body::empty;
    } else {
        body_ = Body::content;
    }
    switch (body_) {
        case Body::loading:
            stack_->setCurrentWidget(loadingView_);
            break;
        case Body::error:
            if (previous != Body::error || !errorView_) {
                showError();
            } else {
                errorView_->setMessage(*state_.error);
            }
            break;
        case Body::empty:
            stack_->setCurrentWidget(emptyState_ ? emptyState_.data() : blankView_);
            break;
        case Body::content:
            showContent();
            break;
    }
    fitBody();
}

void ListPageScaffold::showError() {
    // A fresh view each time the page falls into error, so its entrance plays again.
    delete errorView_;
    const AppLocalizations& l10n = AppLocalizations::current();
    errorView_ = new PremiumEmptyState(PremiumEmptyStateType::error,
                                       AppIcons::icon(AppIcon::errorOutline, Qt::black),
                                       l10n.twin(u"Chargement impossible", u"Unable to load"),
                                       state_.error.value_or(QString()), stack_);
    errorView_->setObjectName(QStringLiteral("listPageError"));
    if (onRetry_) {
        errorView_->setAction(
            QStringLiteral("Réessayer"),
            [this] {
                // The handler is read at the click, so it may have been replaced or emptied since
                // the button was made.
                if (onRetry_) {
                    onRetry_();
                }
            },
            AppIcons::icon(AppIcon::refresh, Qt::black));
    }
    stack_->addWidget(errorView_);
    stack_->setCurrentWidget(errorView_);
}

// While the frame is hidden the stale flag stays set, and showEvent calls this again.
void ListPageScaffold::showContent() {
    // Built once the frame is on screen, when the window's width (and so the flag) is known.
    if (contentStale_ && builder_ && isVisible()) {
        contentStale_ = false;
        QWidget* built = builder_(desktop_);
        if (built != content_) {
            if (content_) {
                stack_->removeWidget(content_);
                // Deferred, so that a call coming from the old content can still return into it.
                content_->deleteLater();
            }
            content_ = built;
            if (built) {
                stack_->addWidget(built);
            }
        }
    }
    stack_->setCurrentWidget(content_ ? content_.data() : blankView_);
    fitBody();
}

// For example, with a viewport 700 high, a footer of 56 and rows needing 2000, a list that grows
// as it is scrolled is held at 644, both least and most. Any other ListContent gets a minimum of
// 2000 and the column scrolls instead.
void ListPageScaffold::fitBody() {
    int least = 0;
    int most = QWIDGETSIZE_MAX;
    const auto* rows = qobject_cast<const ListContent*>(content_.data());
    if (body_ == Body::content && rows) {
        least = rows->naturalHeight(scroll_->viewport()->width());
        // A list that grows as it is scrolled scrolls within a body of the window's height (its
        // most, as the column's height follows what its parts prefer).
        if (rows->growsAsScrolled()) {
            const int footer = footer_ ? footer_->sizeHint().height() : 0;
            most = qMax(0, scroll_->viewport()->height() - footer);
            least = qMin(least, most);
        }
    }
    if (stack_->minimumHeight() != least || stack_->maximumHeight() != most) {
        stack_->setMinimumHeight(least);
        stack_->setMaximumHeight(most);
    }
}

bool ListPageScaffold::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize) {
        fitBody();
    }
    // The event is only observed; the viewport still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void ListPageScaffold::applyMargins() {
    // The design's margins around the banner, less the room the banner keeps for its shadow.
    const QMargins design = desktop_ ? QMargins(32, 24, 32, 20) : QMargins(16, 16, 16, 16);
    // On desktop this leaves 16, 20, 16, 4 (left, top, right, bottom), otherwise 0, 12, 0, 0. The
    // bars below have no shadow and take the full side margin.
    heroHolder_->layout()->setContentsMargins(design - ListPageHero::kShadowMargins);
    const int side = desktop_ ? 32 : 16;
    selectionHolder_->layout()->setContentsMargins(side, 0, side, 12);
    filterHolder_->layout()->setContentsMargins(side, 0, side, 12);
}

// The signal comes last, so listeners find the margins, hero and visible content already switched.
// When another body is showing, the content stays stale until the state returns to it.
void ListPageScaffold::updateDesktop() {
    const bool desktop = isDesktopOf(this);
    if (desktop == desktop_) {
        return;
    }
    desktop_ = desktop;
    applyMargins();
    hero_->setDesktop(desktop_);
    contentStale_ = true;
    if (body_ == Body::content) {
        showContent();
    }
    Q_EMIT desktopChanged(desktop_);
}

void ListPageScaffold::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateDesktop();
}

void ListPageScaffold::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateDesktop();
    // Covers the first show at an unchanged width, where updateDesktop returns early and the
    // content has not been built.
    if (body_ == Body::content && contentStale_) {
        showContent();
    }
}
