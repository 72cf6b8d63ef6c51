/*
 * Draws a three-quarter arc whose start angle follows the shared ticker: each tick stores a new
 * angle and asks for a repaint.
 */
#include "shared/components/busy_indicator.h"

#include "shared/components/animation_ticker.h"

#include <QPainter>

namespace {

constexpr int kTurnMs = 1000;  // one full turn a second

}  // namespace

BusyIndicator::BusyIndicator(int size, QWidget* parent) : QWidget(parent), size_(size) {
    setFixedSize(size, size);
    AnimationTicker::shared().subscribe(this, [this](qint64 elapsedMs) {
        // Multiplied before the integer division so the degrees survive: 1250 ms leaves 250, and
        // 250 * 360 / 1000 is 90.
        angle_ = static_cast<int>((elapsedMs % kTurnMs) * 360 / kTurnMs);
        update();
    });
}

void BusyIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double stroke = size_ / 9.0;
    QPen pen(palette().color(QPalette::Highlight), stroke);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    const QRectF box(stroke, stroke, size_ - 2 * stroke, size_ - 2 * stroke);
    // Qt measures arcs in sixteenths of a degree, counter-clockwise, so the minus sign makes the
    // arc turn clockwise.
    p.drawArc(box, -angle_ * 16, 270 * 16);
}
