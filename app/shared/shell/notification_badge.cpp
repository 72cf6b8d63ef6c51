/*
 * Draws a bell button by hand and, over its upper right, a bubble with the unread count.
 * setCount() stores the number and requests a repaint; paintEvent() asks bubbleText() what to
 * write and stops after the bell when the answer is empty.
 */
#include "shared/shell/notification_badge.h"

#include "core/theme/app_colors.h"
#include "shared/components/hover_press_tracker.h"
#include "shared/components/theme_colors.h"
#include "shared/shell/shell_icons.h"

#include <QPainter>

NotificationBadge::NotificationBadge(QWidget* parent)
    : QAbstractButton(parent), tracker_(new HoverPressTracker(this)) {
    setObjectName(QStringLiteral("notificationBadge"));
    setToolTip(QStringLiteral("Notifications"));
    setAccessibleName(QStringLiteral("Notifications"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(44, 44);
}

QString NotificationBadge::bubbleText(int count) {
    // A negative count is treated like 0 and hides the bubble.
    if (count <= 0) {
        return {};
    }
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

void NotificationBadge::setCount(int count) {
    if (count_ != count) {
        count_ = count;
        update();
    }
}

void NotificationBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ColorScheme& scheme = ThemeColors::of(this);
    const QRectF well(2, 2, 40, 40);
    PillPainter::wash(p, well, -1, scheme.onSurface, {0, 18, 30}, tracker_->state(false));
    ShellIcons::paint(p, ShellGlyph::notificationsNone, well.adjusted(9, 9, -9, -9),
                      scheme.onSurfaceVariant);

    const QString text = bubbleText(count_);
    if (text.isEmpty()) {
        return;
    }
    QFont font = p.font();
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    // The minimum of 18 equals the height, so short texts get a full circle: a text 6 wide stays
    // at 18, one 12 wide gives 22. The bubble starts at x = 23 and grows to the right.
    const qreal width = qMax<qreal>(18, p.fontMetrics().horizontalAdvance(text) + 10);
    const QRectF bubble(well.center().x() + 1, 3, width, 18);
    // An outline in the surface colour separates the bubble from the bell beneath it.
    p.setPen(QPen(scheme.surface, 2));
    p.setBrush(AppColors::color(AppColors::error));
    p.drawRoundedRect(bubble, 9, 9);
    p.setPen(Qt::white);
    p.drawText(bubble, Qt::AlignCenter, text);
}
