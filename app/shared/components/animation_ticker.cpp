/*
 * Calls back subscribed widgets from one shared 33 ms timer, armed only while a subscriber can be
 * seen. subscribe() puts an event filter on the widget and on its window; show, hide, reparent,
 * window-state and activation events, like a change of application state, lead to reconsider(),
 * which refreshes the recorded windows and starts or stops the timer. tick() then hands the same
 * clock reading to each visible subscriber.
 */
#include "shared/components/animation_ticker.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

AnimationTicker::AnimationTicker(QObject* parent) : QObject(parent) {
    timer_.setInterval(kFrameInterval);
    timer_.setTimerType(Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this, &AnimationTicker::tick);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &AnimationTicker::reconsider);
    // Runs on while the timer is stopped, so after a pause the elapsed time jumps ahead instead of
    // resuming where it was.
    clock_.start();
}

AnimationTicker::~AnimationTicker() {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        it.key()->removeEventFilter(this);
        if (it->window) {
            it->window->removeEventFilter(this);
        }
    }
}

AnimationTicker& AnimationTicker::shared() {
    static QPointer<AnimationTicker> instance;
    // The application object owns the ticker and deletes it; the QPointer then reads null, so a
    // later call builds a new one instead of using a dangling pointer.
    if (!instance) {
        instance = new AnimationTicker(qApp);
    }
    return *instance;
}

void AnimationTicker::subscribe(QWidget* widget, Callback onTick) {
    if (!widget) {
        return;
    }
    // Must be read before entries_[widget], which inserts a missing key. A repeated subscribe only
    // swaps the callback and adds no second destroyed connection.
    const bool fresh = !entries_.contains(widget);
    Entry& entry = entries_[widget];
    entry.onTick = std::move(onTick);
    if (fresh) {
        widget->installEventFilter(this);
        connect(widget, &QObject::destroyed, this, [this, widget] {
            // The entry goes first: the QWidget part is already destroyed here, and reconsider()
            // calls window() on each remaining key.
            entries_.remove(widget);
            reconsider();
        });
    }
    watchWindow(widget, entry);
    reconsider();
}

void AnimationTicker::unsubscribe(QWidget* widget) {
    const auto it = entries_.find(widget);
    if (it == entries_.end()) {
        return;
    }
    widget->removeEventFilter(this);
    disconnect(widget, &QObject::destroyed, this, nullptr);
    entries_.erase(it);
    reconsider();
}

bool AnimationTicker::isSubscribed(const QWidget* widget) const {
    return entries_.contains(const_cast<QWidget*>(widget));
}

bool AnimationTicker::canBeSeen(const QWidget* widget) {
    if (!widget || !widget->isVisible()) {
        return false;
    }
    const QWidget* window = widget->window();
    if (window->isMinimized() || !window->isActiveWindow()) {
        return false;
    }
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void AnimationTicker::watchWindow(QWidget* widget, Entry& entry) {
    QWidget* window = widget->window();
    if (entry.window == window) {
        return;
    }
    // Windows are shared by many subscribers; a filter installed twice is still called once.
    if (window != widget) {
        // A subscriber that is its own window already has the filter from subscribe().
        window->installEventFilter(this);
    }
    entry.window = window;
}

bool AnimationTicker::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::ParentChange:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
        case QEvent::ActivationChange:
            reconsider();
            break;
        default:
            break;
    }
    return false;
}

void AnimationTicker::reconsider() {
    bool any = false;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        // An ancestor may have moved the subscriber to another window.
        watchWindow(it.key(), *it);
        // The loop runs on after the first visible widget because watchWindow() has to reach every
        // entry.
        any = any || canBeSeen(it.key());
    }
    // start() on a running QTimer restarts its interval, so repeated events could keep pushing the
    // next frame back.
    if (any && !timer_.isActive()) {
        timer_.start();
    } else if (!any && timer_.isActive()) {
        timer_.stop();
    }
}

void AnimationTicker::tick() {
    const qint64 now = clock_.elapsed();
    bool any = false;
    // A callback may subscribe or unsubscribe: walk a snapshot and look each entry up again.
    const QList<QWidget*> widgets = entries_.keys();
    for (QWidget* widget : widgets) {
        const auto it = entries_.constFind(widget);
        if (it == entries_.cend() || !canBeSeen(widget)) {
            continue;
        }
        any = true;
        // A copy, because the callback may unsubscribe itself and so destroy the stored function
        // while it runs.
        const Callback onTick = it->onTick;
        if (onTick) {
            onTick(now);
        }
    }
    if (!any) {
        timer_.stop();
    }
}
