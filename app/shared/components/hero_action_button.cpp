/*
 * Draws a tool button whose icon can give way to a turning ring. A timer advances the angle and
 * refreshIcon() paints a new pixmap for each step, while restyle() picks size and variant from the
 * compact and emphasized flags. Loading and busy are separate states: setLoading() only drives the
 * ring, and setBusy() only the enabled state and tooltip.
 */
#include "shared/components/hero_action_button.h"

#include <QPainter>
#include <QPixmap>
#include <QTimer>

namespace {

constexpr int kIconSize = 18;

QPixmap ringPixmap(int angle, qreal ratio) {
    // Sized in device pixels but drawn in logical ones: at a ratio of 2 the pixmap is 36 pixels
    // wide and the coordinates below still run to 18.
    QPixmap pixmap(QSize(kIconSize, kIconSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap));
    // Angles count in sixteenths of a degree, counter-clockwise from 3 o'clock. Angle 0 starts at
    // the top and sweeps 270 degrees clockwise; angle 30 starts at 60, so growing angles turn the
    // ring clockwise.
    p.drawArc(QRectF(2, 2, kIconSize - 4, kIconSize - 4), (90 - angle) * 16, -270 * 16);
    return pixmap;
}

}  // namespace

HeroActionButton::HeroActionButton(const QIcon& icon, const QString& label, QWidget* parent)
    : QToolButton(parent), icon_(icon), label_(label), idleTip_(label), spin_(new QTimer(this)) {
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(kIconSize, kIconSize));
    spin_->setInterval(50);
    connect(spin_, &QTimer::timeout, this, [this] {
        // Twelve steps of 30 degrees at 50 ms make one turn in 600 ms.
        angle_ = (angle_ + 30) % 360;
        refreshIcon();
    });
    restyle();
    refreshIcon();
    setToolTip(idleTip_);
}

void HeroActionButton::setEmphasized(bool emphasized) {
    emphasized_ = emphasized;
    restyle();
}

void HeroActionButton::setCompact(bool compact) {
    if (compact_ == compact) {
        return;
    }
    compact_ = compact;
    restyle();
}

void HeroActionButton::setLoading(bool loading) {
    if (loading_ == loading) {
        return;
    }
    loading_ = loading;
    angle_ = 0;
    if (loading_) {
        spin_->start();
    } else {
        spin_->stop();
    }
    refreshIcon();
}

void HeroActionButton::setToolTips(const QString& idle, const QString& busyToolTip) {
    idleTip_ = idle;
    busyTip_ = busyToolTip;
    setToolTip(busy_ ? busyTip_ : idleTip_);
}

void HeroActionButton::setBusy(bool busy) {
    busy_ = busy;
    setEnabled(!busy);
    setToolTip(busy_ && !busyTip_.isEmpty() ? busyTip_ : idleTip_);
}

void HeroActionButton::refreshIcon() {
    setIcon(loading_ ? QIcon(ringPixmap(angle_, devicePixelRatioF())) : icon_);
}

void HeroActionButton::restyle() {
    setToolButtonStyle(compact_ ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    // Compact wins over emphasized, whose flag is kept and takes effect again once the button is
    // wide.
    if (compact_) {
        setMinimumSize(40, 40);
        setProperty("variant", QStringLiteral("bandIcon"));
        return;
    }
    setMinimumSize(64, 44);
    if (emphasized_) {
        setProperty("variant", QStringLiteral("bandFilled"));
    } else {
        setProperty("variant", QStringLiteral("bandOutlined"));
    }
}
