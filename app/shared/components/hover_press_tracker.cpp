/*
 * Watches a widget's events through an event filter, keeps a hovered and a pressed flag from them,
 * and turns the two into the state the widget paints itself in. A change of either flag asks the
 * widget to repaint, and the widget reads the state back while painting.
 */
#include "shared/components/hover_press_tracker.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

HoverPressTracker::HoverPressTracker(QWidget* target) : QObject(target), target_(target) {
    target_->installEventFilter(this);
}

bool HoverPressTracker::isPressed() const {
    if (const auto* button = qobject_cast<const QAbstractButton*>(target_)) {
        return button->isDown();
    }
    return pressed_;
}

PillState HoverPressTracker::state(bool focusCounts) const {
    if (isPressed()) {
        return PillState::pressed;
    }
    if (hovered_ || (focusCounts && target_->hasFocus())) {
        return PillState::hover;
    }
    return PillState::rest;
}

bool HoverPressTracker::eventFilter(QObject* watched, QEvent* event) {
    if (watched != target_) {
        return false;
    }
    bool changed = false;
    switch (event->type()) {
        case QEvent::Enter:
            // Compared before the flag is set, so a repeated Enter asks for no repaint.
            changed = !hovered_;
            hovered_ = true;
            break;
        case QEvent::Leave:
            changed = hovered_;
            hovered_ = false;
            break;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                changed = !pressed_;
                pressed_ = true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                changed = pressed_;
                pressed_ = false;
            }
            break;
        default:
            break;
    }
    if (changed) {
        target_->update();
    }
    // The event is only watched: returning false lets the target handle it as usual.
    return false;
}
