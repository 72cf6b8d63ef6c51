/*
 * Paints an account's active state as a rounded chip with an icon and a label, and lets a click or
 * key press ask for the opposite state. The handlers do not change active_ themselves: they pass
 * the wanted value to the callback and leave the rest to it. Size hint and painting share the same
 * constants and label font, so a change to one must be matched in the other.
 */
#include "features/users/presentation/widgets/user_status_toggle.h"

#include "core/theme/tone_colours.h"
#include "features/users/domain/user_statuses.h"
#include "features/users/presentation/user_l10n.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kPadX = 10;
constexpr int kIcon = 14;
constexpr int kGap = 6;

}  // namespace

UserStatusToggle::UserStatusToggle(bool active, Toggle onToggle, QWidget* parent)
    : QWidget(parent), active_(active), onToggle_(std::move(onToggle)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Without a callback the chip is a plain display: no hand cursor, no keyboard focus, and the
    // event handlers fall through to QWidget.
    if (onToggle_) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    setAccessibleName(label());
}

QString UserStatusToggle::label() const {
    return UserL10n::userActiveStatusLabel(AppLocalizations::current(), active_);
}

QColor UserStatusToggle::colourOf(bool active) {
    return ToneColours::of(userStatuses.tone(userStatusOf(active)));
}

QFont UserStatusToggle::labelFont() const {
    QFont font = this->font();
    font.setPixelSize(11);
    font.setWeight(QFont::DemiBold);
    return font;
}

// Padding on both sides, icon and gap take 40 pixels, so a label 60 wide gives 100. With a font
// height of 15 the hint is 25 high, 5 of it free above and below.
QSize UserStatusToggle::sizeHint() const {
    const QFontMetrics metrics(labelFont());
    return {kPadX * 2 + kIcon + kGap + metrics.horizontalAdvance(label()),
            qMax(kIcon, metrics.height()) + 10};
}

void UserStatusToggle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = colourOf(active_);
    // Inset by half the 0.5 border width, so the stroke is not cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    QColor fill = colour;
    fill.setAlpha(20);
    QColor border = colour;
    border.setAlpha(60);
    painter.setPen(QPen(border, 0.5));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 12, 12);

    // The icon: a ticked or crossed circle.
    const QRectF icon(kPadX, (height() - kIcon) / 2.0, kIcon, kIcon);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The inset of 1 leaves room for the half of the 1.6-wide stroke that falls outside the
    // ellipse. The circle's radius is 6, and the tick and cross offsets below are measured from
    // its centre.
    painter.drawEllipse(icon.adjusted(1, 1, -1, -1));
    const QPointF c = icon.center();
    if (active_) {
        QPainterPath tick;
        tick.moveTo(c + QPointF(-3, 0));
        tick.lineTo(c + QPointF(-0.8, 2.4));
        tick.lineTo(c + QPointF(3.2, -2.2));
        painter.drawPath(tick);
    } else {
        painter.drawLine(c + QPointF(-2.4, -2.4), c + QPointF(2.4, 2.4));
        painter.drawLine(c + QPointF(2.4, -2.4), c + QPointF(-2.4, 2.4));
    }
    painter.setFont(labelFont());
    painter.setPen(colour);
    // The icon ends at 24 and the text starts at 30; in a chip 100 wide that leaves 70, enough for
    // the 60-wide label and the 10 of right padding.
    painter.drawText(QRectF(icon.right() + kGap, 0, width() - icon.right() - kGap, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, label());
}

void UserStatusToggle::mouseReleaseEvent(QMouseEvent* event) {
    // Acts on release inside the chip, so dragging off before letting go cancels the click.
    if (onToggle_ && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint())) {
        onToggle_(!active_);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void UserStatusToggle::keyPressEvent(QKeyEvent* event) {
    // Space and Return do the same as a click; other keys go to the base class so that they can
    // still reach the parent.
    if (onToggle_ && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return)) {
        onToggle_(!active_);
        return;
    }
    QWidget::keyPressEvent(event);
}
