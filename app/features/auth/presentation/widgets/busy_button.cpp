/*
 * Swaps the normal button painting for a ring and an optional text while busy. setBusy starts or
 * stops the ticker callback that moves the angle, and paintEvent reads that angle.
 */
#include "features/auth/presentation/widgets/busy_button.h"

#include "shared/components/animation_ticker.h"

#include "shared/components/theme_colors.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kRing = 20;
constexpr qint64 kTurnMs = 1000;

}  // namespace

BusyButton::BusyButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setCursor(Qt::PointingHandCursor);
}

// Enabling follows the busy flag, so leaving the busy state enables the button whatever it was
// before. The busy text is replaced on each call.
void BusyButton::setBusy(bool busy, const QString& busyText) {
    busy_ = busy;
    busyText_ = busyText;
    setEnabled(!busy);
    if (busy) {
        AnimationTicker::shared().subscribe(this, [this](qint64 elapsedMs) {
            // One turn a second: 1250 ms leaves 250, which is 90 degrees.
            angle_ = 360.0 * static_cast<double>(elapsedMs % kTurnMs) / kTurnMs;
            update();
        });
    } else {
        AnimationTicker::shared().unsubscribe(this);
    }
    update();
}

QString BusyButton::shownText() const {
    return busy_ ? busyText_ : text();
}

void BusyButton::paintEvent(QPaintEvent* event) {
    if (!busy_) {
        QPushButton::paintEvent(event);
        return;
    }
    // Busy keeps the brand colour, a little faded, so the white ring stays visible.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 8, 8);
    QColor fill = ThemeColors::island().primary;
    fill.setAlphaF(0.72f);
    p.fillPath(box, fill);

    QFont font = this->font();
    const QFontMetrics metrics(font);
    // Includes the gap of 10 between ring and text, so both are centred as one group. In a button
    // 200 wide, a text of 70 gives 80 here and left = 50: the ring starts at 50 and the text at
    // 80.
    const int textWidth = busyText_.isEmpty() ? 0 : metrics.horizontalAdvance(busyText_) + 10;
    const double left = (width() - kRing - textWidth) / 2.0;
    // The inset of 1.5 keeps the 2.4 wide stroke inside the 20 pixel square.
    const QRectF ring(left + 1.5, (height() - kRing) / 2.0 + 1.5, kRing - 3, kRing - 3);
    QPen pen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise, so the minus sign makes the
    // three-quarter arc turn clockwise.
    p.drawArc(ring, static_cast<int>(-angle_ * 16), 270 * 16);
    if (!busyText_.isEmpty()) {
        p.setFont(font);
        p.drawText(QRectF(left + kRing + 10, 0, textWidth, height()),
                   Qt::AlignLeft | Qt::AlignVCenter, busyText_);
    }
}
