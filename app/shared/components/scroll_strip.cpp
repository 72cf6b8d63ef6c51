#include "shared/components/scroll_strip.h"

#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

ScrollStrip::ScrollStrip(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // No bar: on a banner it would read as a stray line. The wheel and the touchpad scroll it, and
    // the cut-off item at the edge says there is more.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setWidget(content);
    // Transparent all the way down: the strip sits on gradients and coloured bars.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    content->installEventFilter(this);
}

bool ScrollStrip::overflows() const {
    return widget() && widget()->sizeHint().width() > viewport()->width();
}

QSize ScrollStrip::sizeHint() const {
    if (!widget()) {
        return {};
    }
    return widget()->sizeHint();
}

QSize ScrollStrip::minimumSizeHint() const {
    return QSize(0, sizeHint().height());
}

bool ScrollStrip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
    }
    return QScrollArea::eventFilter(watched, event);
}

void ScrollStrip::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    const int step = delta.x() != 0 ? delta.x() : delta.y();
    if (step == 0 || !overflows()) {
        event->ignore();  // let the page scroll
        return;
    }
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - step / 2);
    event->accept();
}
