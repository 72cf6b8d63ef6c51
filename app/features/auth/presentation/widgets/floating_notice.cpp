/*
 * Keeps one reusable notice as a direct child of a window and finds it again by its object name. A
 * request fills in the text, places and raises the frame, and restarts the timer that hides it. An
 * event filter on the window keeps the visible notice in place and on top.
 */
#include "features/auth/presentation/widgets/floating_notice.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace {

constexpr const char* kName = "floatingNotice";

}  // namespace

FloatingNotice::FloatingNotice(QWidget* window)
    : QFrame(window), label_(new QLabel(this)), timer_(new QTimer(this)) {
    setObjectName(QString::fromLatin1(kName));
    setProperty("role", QStringLiteral("snackbar"));
    setAccessibleName(QStringLiteral("notice"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 16, 14);
    label_->setWordWrap(true);
    row->addWidget(label_, 1);
    timer_->setSingleShot(true);
    timer_->setInterval(kShownMs);
    connect(timer_, &QTimer::timeout, this, &QWidget::hide);
    // The window's own events bring the news of its size and of new children; the notice gets no
    // such events itself.
    window->installEventFilter(this);
    hide();
}

FloatingNotice* FloatingNotice::of(QWidget* anchor) {
    if (!anchor) {
        return nullptr;
    }
    return anchor->window()->findChild<FloatingNotice*>(QString::fromLatin1(kName),
                                                        Qt::FindDirectChildrenOnly);
}

FloatingNotice* FloatingNotice::show(QWidget* anchor, const QString& text) {
    if (!anchor) {
        return nullptr;
    }
    FloatingNotice* notice = of(anchor);
    if (!notice) {
        notice = new FloatingNotice(anchor->window());
    }
    // The text is set before place(), which derives the height from it.
    notice->label_->setText(text);
    notice->setAccessibleDescription(text);
    notice->place();
    notice->QFrame::show();
    notice->raise();
    // Starting a running timer begins its interval again, so a replacing text gets the full time.
    notice->timer_->start();
    QAccessibleEvent event(notice->label_, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
    return notice;
}

QString FloatingNotice::text() const {
    return label_->text();
}

bool FloatingNotice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        // A hidden notice is left alone, as the next show() places and raises it anyway.
        if (event->type() == QEvent::Resize && isVisible()) {
            place();
        } else if (event->type() == QEvent::ChildAdded && isVisible()) {
            raise();  // stay over pages added later
        }
    }
    return QFrame::eventFilter(watched, event);
}

void FloatingNotice::place() {
    const QWidget* window = parentWidget();
    // At most 560 wide with 16 free on both sides, but never under 120: a window of 1000 gives
    // 560, one of 400 gives 368. The height is then asked for that width, because the text wraps.
    const int width = qMax(120, qMin(560, window->width() - 32));
    const int height = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
    setGeometry((window->width() - width) / 2, window->height() - height - 24, width, height);
}
