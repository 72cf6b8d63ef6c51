#include "features/messagerie/presentation/call_overlay.h"

#include "features/messagerie/presentation/appel_notifier.h"

#include "shared/components/theme_colors.h"

#include <QEvent>
#include <QPainter>

CallOverlay::CallOverlay(const std::shared_ptr<AppelNotifier>& calls, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("callOverlay"));
    hide();
    if (parent) {
        parent->installEventFilter(this);
    }
    calls->watch(this, [this](const AppelState& state) { apply(state.phase); });
}

void CallOverlay::apply(CallPhase phase) {
    phase_ = phase;
    if (phase == CallPhase::idle) {
        hide();
        return;
    }
    fillParent();
    show();
    raise();
}

void CallOverlay::fillParent() {
    if (parentWidget()) {
        setGeometry(parentWidget()->rect());
    }
}

bool CallOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) {
            fillParent();
        } else if (event->type() == QEvent::ChildAdded && isVisible()) {
            raise();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CallOverlay::paintEvent(QPaintEvent*) {
    // The call views draw themselves over this surface.
    QPainter painter(this);
    painter.fillRect(rect(), ThemeColors::of(this).backdrop);
}
