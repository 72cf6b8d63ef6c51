#include "shared/shell/sidebar_entry.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_text_styles.h"
#include "shared/components/hover_press_tracker.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace {

constexpr int kArrowMs = 200;

}  // namespace

SidebarEntry::SidebarEntry(const QString& label, ShellGlyph icon, ShellGlyph activeIcon, bool child,
                           bool section, QWidget* parent)
    : QAbstractButton(parent),
      icon_(icon),
      activeIcon_(activeIcon),
      child_(child),
      section_(section),
      tracker_(new HoverPressTracker(this)),
      arrow_(new QVariantAnimation(this)) {
    setText(label);
    setObjectName(QStringLiteral("sidebarEntry"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    arrow_->setDuration(kArrowMs);
    arrow_->setEasingCurve(QEasingCurve::InOutCubic);
    connect(arrow_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        arrowTurn_ = value.toReal();
        update();
    });
}

QSize SidebarEntry::sizeHint() const {
    return {collapsed_ ? 56 : 228, child_ ? 38 : 44};
}

void SidebarEntry::setActive(bool active) {
    if (active_ != active) {
        active_ = active;
        update();
    }
}

void SidebarEntry::setCollapsed(bool collapsed) {
    if (collapsed_ != collapsed) {
        collapsed_ = collapsed;
        setToolTip(collapsed ? text() : QString());
        updateGeometry();
        update();
    }
}

void SidebarEntry::setOpen(bool open) {
    if (open_ == open) {
        return;
    }
    open_ = open;
    arrow_->stop();
    arrow_->setStartValue(arrowTurn_);
    arrow_->setEndValue(open ? 1.0 : 0.0);
    if (isVisible()) {
        arrow_->start();
    } else {
        arrowTurn_ = open ? 1.0 : 0.0;
    }
}

void SidebarEntry::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF area = QRectF(rect()).adjusted(collapsed_ ? 8 : 10, 2, collapsed_ ? -8 : -10, -2);

    const bool hot = tracker_->state() != PillState::rest;
    if (active_ || hot) {
        PillPainter::fill(p, area, 10, QColor(255, 255, 255, active_ ? (child_ ? 22 : 34) : 16));
        if (active_ && !child_) {
            p.setPen(Qt::NoPen);
            p.setBrush(AppColors::color(AppColors::accent));
            p.drawRoundedRect(QRectF(area.left(), area.center().y() - 10, 3.5, 20), 2, 2);
        }
    }

    const int iconSize = child_ ? 18 : 22;
    const QColor ink = active_ ? QColor(Qt::white) : QColor(255, 255, 255, 178);
    QRectF iconBox;
    if (collapsed_) {
        iconBox = QRectF(area.center().x() - iconSize / 2.0, area.center().y() - iconSize / 2.0,
                         iconSize, iconSize);
    } else {
        const qreal indent = child_ ? 30 : 12;
        iconBox =
            QRectF(area.left() + indent, area.center().y() - iconSize / 2.0, iconSize, iconSize);
    }
    ShellIcons::paint(p, active_ ? activeIcon_ : icon_, iconBox, ink);
    if (collapsed_) {
        return;
    }

    const TextStyle style = child_ ? AppTextStyles::bodySmall : AppTextStyles::bodyMedium;
    QFont font = style.font();
    font.setWeight(active_ ? QFont::DemiBold : QFont::Normal);
    if (child_) {
        font.setPixelSize(13);
    }
    p.setFont(font);
    p.setPen(ink);
    const qreal textLeft = iconBox.right() + 12;
    const qreal textRight = area.right() - (section_ ? 30 : 10);
    const QRectF textBox(textLeft, area.top(), textRight - textLeft, area.height());
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(text(), Qt::ElideRight, int(textBox.width())));

    if (section_) {
        const QRectF arrowBox(area.right() - 28, area.center().y() - 10, 20, 20);
        p.save();
        p.translate(arrowBox.center());
        p.rotate(180.0 * arrowTurn_);
        p.translate(-arrowBox.center());
        ShellIcons::paint(p, ShellGlyph::expandMore, arrowBox, QColor(255, 255, 255, 160));
        p.restore();
    }
}
