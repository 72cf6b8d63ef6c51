/*
 * Shows a spinner, runs a loader coroutine, then swaps in the widget a builder returns, or an
 * error view. The path is load(), buildOnceDrawn() through the event queue, then build(), either
 * directly or after the spinner's first paint, caught by eventFilter. The flags spinnerDrawn_ and
 * awaitingPaint_ let that paint and the end of the load come in either order.
 */
#include "shared/components/deferred_page.h"

#include "shared/components/busy_indicator.h"
#include "shared/components/status_icon.h"

#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Equal stretches above and below keep the items in the vertical middle; the gap goes between
// items, not before the first.
QWidget* centred(QWidget* parent, std::initializer_list<QWidget*> items, int gap) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->addStretch(1);
    bool first = true;
    for (QWidget* item : items) {
        if (!first) {
            layout->addSpacing(gap);
        }
        first = false;
        item->setParent(box);
        layout->addWidget(item, 0, Qt::AlignHCenter);
    }
    layout->addStretch(1);
    return box;
}

}  // namespace

DeferredPage::DeferredPage(Loader loader, Builder builder, QWidget* parent)
    : QWidget(parent),
      loader_(std::move(loader)),
      builder_(std::move(builder)),
      layout_(new QStackedLayout(this)) {
    spinner_ = new BusyIndicator(36);
    spinner_->installEventFilter(this);
    layout_->addWidget(centred(this, {spinner_}, 0));
    load();
}

QCoro::Task<void> DeferredPage::load() {
    QPointer<DeferredPage> self(this);
    // No loader counts as a successful load.
    const bool loaded = loader_ ? co_await loader_() : true;
    if (!self) {
        co_return;  // the page was closed while loading
    }
    loaded_ = loaded;
    // A loader that had nothing to wait for has finished within the constructor: the turn that
    // made the page (a navigation) only shows it.
    QMetaObject::invokeMethod(this, &DeferredPage::buildOnceDrawn, Qt::QueuedConnection);
}

void DeferredPage::buildOnceDrawn() {
    const QWindow* window = this->window()->windowHandle();
    const bool onScreen = isVisible() && window != nullptr && window->isExposed();
    // A page off screen may get no paint, so waiting for one could leave it loading; a spinner
    // already painted needs no second wait.
    if (spinnerDrawn_ || !onScreen) {
        build();
        return;
    }
    awaitingPaint_ = true;  // the spinner's next paint hands over to build()
}

bool DeferredPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == spinner_ && event->type() == QEvent::Paint && !spinnerDrawn_) {
        spinnerDrawn_ = true;
        // The first paint is all that matters, so later ones skip the filter.
        spinner_->removeEventFilter(this);
        if (awaitingPaint_) {
            awaitingPaint_ = false;
            // After the paint: the frame with the spinner goes out before the build.
            QMetaObject::invokeMethod(this, &DeferredPage::build, Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DeferredPage::build() {
    // A failed load, no builder and a builder returning null all end in the error view.
    QWidget* built = loaded_ && builder_ ? builder_() : nullptr;
    if (!built) {
        showFailure();
        return;
    }
    content_ = built;
    layout_->addWidget(built);
    layout_->setCurrentWidget(built);
    phase_ = Phase::ready;
    Q_EMIT phaseChanged(phase_);
}

void DeferredPage::showFailure() {
    auto* text = new QLabel(QStringLiteral("Impossible de charger le module"));
    text->setObjectName(QStringLiteral("deferredPageError"));
    QWidget* box = centred(this, {new StatusIcon(48, StatusIcon::errorColor()), text}, 16);
    layout_->addWidget(box);
    layout_->setCurrentWidget(box);
    phase_ = Phase::failed;
    Q_EMIT phaseChanged(phase_);
}
