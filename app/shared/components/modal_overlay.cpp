/*
 * Covers a window with a dimmed child widget that holds a panel and keeps focus inside it until it
 * is closed. open() builds the overlay, and the constructor places the panel and moves the focus.
 * Resizes of the window and layout requests from the panel both lead to fitToWindow(). Closing
 * runs through dismiss(), or through anchorGone() when the opener is destroyed; dismissed_ is
 * shared by both, so whichever comes first wins and `closed` is emitted once.
 */
#include "shared/components/modal_overlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ModalOverlay* ModalOverlay::open(QWidget* anchor, QWidget* panel, Options options) {
    auto* overlay = new ModalOverlay(anchor->window(), panel, options);
    // The overlay belongs to the window, so it would outlive the page that opened it.
    QObject::connect(anchor, &QObject::destroyed, overlay, &ModalOverlay::anchorGone);
    return overlay;
}

ModalOverlay::ModalOverlay(QWidget* window, QWidget* panel, Options options)
    : QWidget(window),
      panel_(panel),
      options_(options),
      previousFocus_(QApplication::focusWidget()) {
    setObjectName(QStringLiteral("modalOverlay"));
    // Without this, mouse events the overlay leaves unhandled would travel on to the window
    // behind.
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    panel_->setParent(this);
    // The overlay is in no layout of the window, so watching the window's resizes is how it keeps
    // covering it.
    window->installEventFilter(this);
    fitToWindow();
    show();
    raise();
    const QList<QWidget*> chain = focusChain();
    if (chain.isEmpty()) {
        // With no control to focus, the overlay takes focus itself so that Escape still reaches
        // keyPressEvent().
        setFocus(Qt::PopupFocusReason);
    } else {
        chain.first()->setFocus(Qt::PopupFocusReason);
    }
}

// The upper limits win over the panel's wishes, even over its minimum height. With the default
// options in a 1000 × 800 window, the width is min(900, 952) = 900 and the height at most min(680,
// 752) = 680; a panel asking for 300 lands at (50, 250). The outer max(0, …) keeps sizes from
// going negative in a tiny window.
QRect ModalOverlay::panelGeometry(const QSize& window) const {
    const int width =
        std::max(0, std::min(options_.maxWidth, window.width() - 2 * options_.margin));
    const int tallest =
        std::max(0, std::min(static_cast<int>(window.height() * options_.maxHeightShare),
                             window.height() - 2 * options_.margin));
    const int wanted =
        panel_->hasHeightForWidth() ? panel_->heightForWidth(width) : panel_->sizeHint().height();
    const int height = std::min(tallest, std::max(wanted, panel_->minimumSizeHint().height()));
    return {(window.width() - width) / 2, (window.height() - height) / 2, width, height};
}

void ModalOverlay::fitToWindow() {
    QWidget* window = parentWidget();
    setGeometry(window->rect());
    panel_->setGeometry(panelGeometry(window->size()));
}

void ModalOverlay::dismiss() {
    if (dismissed_) {
        return;
    }
    // Set before focus moves and `closed` is emitted, so a handler that calls dismiss() again
    // returns at once.
    dismissed_ = true;
    if (parentWidget()) {
        parentWidget()->removeEventFilter(this);
    }
    hide();
    if (previousFocus_) {
        previousFocus_->setFocus(Qt::PopupFocusReason);
    }
    emit closed();
    // Deletion is deferred because this can run inside the overlay's own mouse or key handler.
    deleteLater();
}

void ModalOverlay::anchorGone() {
    if (dismissed_) {
        return;
    }
    // The page is only half destroyed while its end is heard: what it connected to `closed` must
    // not run on it. Hidden now, closed on the next turn, once the page's connections are gone.
    dismissed_ = true;
    if (parentWidget()) {
        parentWidget()->removeEventFilter(this);
    }
    hide();
    // The overlay is the context object, so the queued call is dropped if the overlay is destroyed
    // first. Focus is not restored on this path.
    QMetaObject::invokeMethod(
        this,
        [this] {
            emit closed();
            deleteLater();
        },
        Qt::QueuedConnection);
}

void ModalOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, options_.dimAlpha));
}

void ModalOverlay::mousePressEvent(QMouseEvent* event) {
    if (!panel_->geometry().contains(event->position().toPoint())) {
        dismiss();
    }
    event->accept();
}

// Keys arrive here when the focused control in the panel ignores them, so a control that uses
// Escape itself keeps the overlay open.
void ModalOverlay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Lists the panel's enabled, Tab-focusable widgets in Tab order, with the panel first if it takes
// focus. Visibility is judged relative to the panel, so hidden controls are skipped. The list is
// built on each call and follows controls that change state.
QList<QWidget*> ModalOverlay::focusChain() const {
    const auto takesTab = [this](QWidget* w) {
        return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(panel_);
    };
    QList<QWidget*> chain;
    if (takesTab(panel_)) {
        chain.append(panel_);
    }
    // The window's focus chain is one ring; the panel's controls follow the panel in it.
    for (QWidget* w = panel_->nextInFocusChain(); w && w != panel_; w = w->nextInFocusChain()) {
        if (panel_->isAncestorOf(w) && takesTab(w)) {
            chain.append(w);
        }
    }
    return chain;
}

bool ModalOverlay::focusNextPrevChild(bool next) {
    // Tab cycles among the panel's controls and never reaches the page behind.
    const QList<QWidget*> chain = focusChain();
    if (chain.isEmpty()) {
        setFocus(Qt::TabFocusReason);
        return true;
    }
    // Focus outside the list gives -1, and Tab then enters at the first control, Shift+Tab at the
    // last.
    const qsizetype at = chain.indexOf(QApplication::focusWidget());
    qsizetype to = 0;
    if (at < 0) {
        to = next ? 0 : chain.size() - 1;
    } else {
        // Adding size - 1 steps back without going negative: among three controls, back from 0
        // gives (0 + 2) % 3 = 2, and forward from 2 gives 0.
        to = (at + (next ? 1 : chain.size() - 1)) % chain.size();
    }
    chain[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool ModalOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        fitToWindow();
    }
    // The resize is observed, not consumed, so the window still handles it.
    return QWidget::eventFilter(watched, event);
}

bool ModalOverlay::event(QEvent* event) {
    // The panel asked for another size (its content changed).
    if (event->type() == QEvent::LayoutRequest && !dismissed_ && parentWidget()) {
        fitToWindow();
    }
    return QWidget::event(event);
}
