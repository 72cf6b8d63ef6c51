/*
 * Keeps a stack of locations and shows the top one's page, either filling the window or inside a
 * shared shell. go and push resolve redirects and then match the route table: go rebuilds the
 * stack from the matched chain and reuses its common start, while push adds a single entry. pop
 * reveals the entry below. showTop builds a page only once its entry is on top, makes it current
 * and emits locationChanged. A picture of the outgoing view, when one could be taken, is what
 * animate plays over the change.
 */
#include "core/router/router.h"

#include "core/utils/transition_overlay.h"
#include "core/utils/window_snapshot.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Redirects that keep redirecting are a programming error; stop instead of spinning.
constexpr int kMaxRedirects = 8;

}  // namespace

Router::Router(RouteTable table, QObject* parent) : QObject(parent), table_(std::move(table)) {
    view_ = new QWidget;
    view_->setObjectName(QStringLiteral("routerView"));
    root_ = new QStackedWidget(view_);
    auto* layout = new QVBoxLayout(view_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(root_);
}

Router::~Router() {
    // Once the view has a parent, that parent owns it; only an unparented view is deleted here.
    if (view_ && !view_->parent()) {
        delete view_.data();
    }
}

void Router::setTransitionDurations(int enterMs, int leaveMs) {
    enterMs_ = enterMs;
    leaveMs_ = leaveMs;
}

void Router::start(const QString& initial) {
    go(initial);
}

void Router::reevaluate() {
    if (stack_.empty()) {
        return;
    }
    const QString current = stack_.back().location;
    // Asks the redirect again about the visible location and navigates only if the answer is now
    // different.
    const QString target = redirected(current);
    if (target != current) {
        go(target);
    }
}

QString Router::redirected(const QString& location) const {
    QString target = location;
    for (int i = 0; redirect_ && i < kMaxRedirects; ++i) {
        // The callback sees the path without its query, but the full location is kept when it
        // declines: /a?x=1 stays /a?x=1. A chain /a to /b to /c ends when the callback returns
        // nothing or the same location.
        const std::optional<QString> next = redirect_(RouteTable::pathOf(target));
        if (!next || *next == target) {
            break;
        }
        target = *next;
    }
    return target;
}

Router::Entry Router::entryFor(const QString& location, const RouteMatchLevel* level,
                               bool inShell) {
    Entry entry;
    entry.location = location;
    entry.inShell = inShell;
    if (level) {
        entry.route = level->route;
        entry.id = level->id;
        entry.transition = level->route->transition;
    } else {
        entry.transition = TransitionType::fade;
    }
    return entry;
}

QWidget* Router::build(const Entry& entry, std::any extra) {
    PageRequest request{RouteTable::pathOf(entry.location), entry.id, std::move(extra), this};
    QWidget* page = nullptr;
    if (entry.route) {
        page = entry.route->page ? entry.route->page(request) : nullptr;
    } else {
        page = notFound_ ? notFound_(request) : new QLabel(QStringLiteral("Page introuvable"));
    }
    // A missing factory or a null result gives an empty widget, so the entry still has a page to
    // show.
    if (!page) {
        page = new QWidget;
    }
    if (entry.inShell) {
        // The shell is made with the first page that needs it, so its content stack exists before
        // a page is added.
        ensureShell();
        shell_.content->addWidget(page);
    } else {
        root_->addWidget(page);
    }
    return page;
}

void Router::go(const QString& location, std::any extra) {
    const QString target = redirected(location);
    const std::optional<RouteMatch> match = table_.match(target);
    if (!match) {
        // An unknown location fills the window on its own.
        std::vector<Entry> old = std::move(stack_);
        stack_.clear();
        const Picture before = picture(false);
        Entry entry = entryFor(target, nullptr, false);
        entry.page = build(entry, {});
        for (Entry& e : old) {
            release(e);
        }
        stack_.push_back(std::move(entry));
        showTop();
        animate(before, TransitionType::fade, true);
        return;
    }
    const bool inShell = match->inShell();
    const size_t depth = match->levels.size();
    // Keep the pages the new stack shares with the current one, level by level, so a page whose
    // location does not change keeps its state.
    size_t kept = 0;
    while (kept < depth && kept < stack_.size()) {
        const RouteMatchLevel& level = match->levels[kept];
        // Only the leaf keeps the query; parents hold the bare path. From /x/7/modifier, going to
        // /x/7 keeps both /x and /x/7, while /x/7?tab=1 keeps only /x and makes a new leaf.
        const QString wanted = kept + 1 == depth ? target : level.location;
        const Entry& have = stack_[kept];
        // An extra reaches a page only while it is being built, so a leaf given one is built anew
        // even at the same location.
        const bool sameLeafExtra = kept + 1 < depth || !extra.has_value();
        if (have.route != level.route || have.location != wanted || have.inShell != inShell ||
            !sameLeafExtra) {
            break;
        }
        ++kept;
    }
    // Must come before the release below, which hides the old pages.
    const Picture before = picture(inShell);
    const QString previousTop = currentLocation();
    for (size_t i = kept; i < stack_.size(); ++i) {
        release(stack_[i]);
    }
    stack_.resize(kept);
    // The parents are stacked unbuilt: only the leaf is shown now.
    for (size_t i = kept; i < depth; ++i) {
        const bool leaf = i + 1 == depth;
        stack_.push_back(
            entryFor(leaf ? target : match->levels[i].location, &match->levels[i], inShell));
    }
    showTop(std::move(extra));
    // A page rebuilt at the same location, as with a new extra, is swapped without animation.
    if (currentLocation() != previousTop) {
        animate(before, stack_.back().transition, true);
    }
}

void Router::push(const QString& location, std::any extra) {
    const QString target = redirected(location);
    // A redirected push becomes a go: it can replace the whole stack, and the extra is not passed
    // on to the other page.
    if (target != location) {
        go(target);
        return;
    }
    const std::optional<RouteMatch> match = table_.match(target);
    const Picture before = picture(match && match->inShell());
    if (!match) {
        stack_.push_back(entryFor(target, nullptr, false));
        showTop();
    } else {
        // The leaf is stacked without its parents, so pop returns to the page that was showing.
        // Pushing the same location twice stacks two separate pages.
        stack_.push_back(entryFor(target, &match->leaf(), match->inShell()));
        showTop(std::move(extra));
    }
    animate(before, stack_.back().transition, true);
}

void Router::pop() {
    if (!canPop()) {
        return;
    }
    const TransitionType type = stack_.back().transition;
    // Reads the entry under the top, so the stack must hold at least two here.
    const bool revealedInShell = stack_[stack_.size() - 2].inShell;
    const Picture leaving = picture(revealedInShell);
    // Held aside until the page below is current; removing it earlier would let the stacked widget
    // choose another page by itself.
    Entry top = std::move(stack_.back());
    stack_.pop_back();
    showTop();  // a parent stacked by a nested go is built now, once
    release(top);
    animate(leaving, type, false);
}

QString Router::currentLocation() const {
    return stack_.empty() ? QString() : stack_.back().location;
}

QStringList Router::stackLocations() const {
    QStringList out;
    for (const Entry& e : stack_) {
        out << e.location;
    }
    return out;
}

QWidget* Router::currentPage() const {
    return stack_.empty() ? nullptr : stack_.back().page.data();
}

bool Router::isShellShown() const {
    return shell_.shell && root_->currentWidget() == shell_.shell;
}

// Takes the page out of its stacked widget and hides it at once, but leaves deletion to the event
// loop, because the navigation may come from one of the page's own handlers. An entry that was
// never built is skipped.
void Router::release(Entry& entry) {
    if (!entry.page) {
        return;
    }
    QWidget* page = entry.page;
    if (auto* owner = qobject_cast<QStackedWidget*>(page->parentWidget())) {
        owner->removeWidget(page);
    }
    page->hide();
    page->deleteLater();
    entry.page = nullptr;
}

void Router::ensureShell() {
    if (shell_.shell) {
        return;
    }
    if (shellFactory_) {
        shell_ = shellFactory_(root_, *this);
    }
    // Both parts are required; without them a plain widget holding just the content stack serves
    // as the shell.
    if (!shell_.shell || !shell_.content) {
        shell_.shell = new QWidget(root_);
        shell_.content = new QStackedWidget(shell_.shell);
        auto* layout = new QVBoxLayout(shell_.shell);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(shell_.content);
    }
    root_->addWidget(shell_.shell);
}

void Router::showTop(std::any extra) {
    if (stack_.empty()) {
        return;
    }
    // The extra is used only if this call builds the page; one already built is shown as it is.
    if (!stack_.back().page) {
        QWidget* page = build(stack_.back(), std::move(extra));
        stack_.back().page = page;
    }
    const Entry& top = stack_.back();
    if (top.inShell) {
        shell_.content->setCurrentWidget(top.page);
        root_->setCurrentWidget(shell_.shell);
    } else {
        root_->setCurrentWidget(top.page);
    }
    // Emitted even when the location is the same as before.
    Q_EMIT locationChanged(top.location);
}

Router::Picture Router::picture(bool nextInShell) const {
    // An empty picture makes animate do nothing. An enter duration of 0 therefore turns off the
    // animation of pop too, whatever the leave duration.
    if (!view_ || !view_->isVisible() || enterMs_ <= 0 || stack_.empty()) {
        return {};
    }
    // Between two pages of the shell only its content area changes: the sidebar and header stay.
    const bool withinShell = nextInShell && stack_.back().inShell && isShellShown();
    QWidget* area = withinShell ? static_cast<QWidget*>(shell_.content) : root_;
    return {windowSnapshot(area), area};
}

void Router::animate(const Picture& shown, TransitionType type, bool entering) {
    if (shown.pixels.isNull() || !shown.area || !view_ || !view_->isVisible()) {
        return;
    }
    const int duration = entering ? enterMs_ : leaveMs_;
    if (duration <= 0) {
        return;
    }
    // Ends a transition still running before the next one starts, as when two navigations follow
    // closely.
    if (transition_) {
        transition_->finish();
    }
    QPointer<QWidget> area = shown.area;
    // The area's rectangle in view coordinates: the content part for a change within the shell,
    // otherwise the whole root.
    const QRect rect(area->mapTo(view_, QPoint(0, 0)), area->size());
    const auto motion = type == TransitionType::fade    ? TransitionOverlay::Motion::fade
                        : type == TransitionType::slide ? TransitionOverlay::Motion::slide
                                                        : TransitionOverlay::Motion::scale;
    // The new page is grabbed through a callback; its QPointer gives a null image if the area has
    // been destroyed by then.
    transition_ = TransitionOverlay::play(
        view_, rect, shown.pixels, [area]() { return area ? area->grab().toImage() : QImage(); },
        motion,
        entering ? TransitionOverlay::Direction::entering : TransitionOverlay::Direction::leaving,
        duration);
}
