/*
 * Drives a widget's entrance from an animation running from 0 to 1: each step asks the curve for a
 * frame, keeps it in frame_ and requests a repaint, and draw() paints the widget's pixmap with it.
 * The animation starts at once for a visible widget, otherwise at its first show event. At the end
 * the effect takes itself off the widget.
 */
#include "shared/components/entrance_effect.h"

#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QWidget>

EntranceEffect* EntranceEffect::play(QWidget* target, std::chrono::milliseconds duration,
                                     Curve curve, int travel) {
    auto* effect = new EntranceEffect(target, duration, std::move(curve), travel);
    target->setGraphicsEffect(effect);  // the target owns it from here
    return effect;
}

EntranceEffect::EntranceEffect(QWidget* target, std::chrono::milliseconds duration, Curve curve,
                               int travel)
    : target_(target),
      curve_(std::move(curve)),
      travel_(travel),
      animation_(new QVariantAnimation(this)) {
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(static_cast<int>(duration.count()));
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { advance(value.toDouble()); });
    connect(animation_, &QVariantAnimation::finished, this, &EntranceEffect::finish);
    // Set before the animation starts, so a paint that comes first already uses the curve's
    // opening frame.
    frame_ = curve_(0.0);
    if (target->isVisible()) {
        animation_->start();
    } else {
        target->installEventFilter(this);
    }
}

bool EntranceEffect::eventFilter(QObject* watched, QEvent* event) {
    if (watched == target_ && event->type() == QEvent::Show) {
        target_->removeEventFilter(this);
        animation_->start();
    }
    return false;
}

void EntranceEffect::advance(double progress) {
    progress_ = progress;
    frame_ = curve_(progress);
    update();
}

void EntranceEffect::finish() {
    advance(1.0);
    if (!target_) {
        return;
    }
    // Removing the effect deletes it: do it once this signal has returned.
    QPointer<EntranceEffect> self(this);
    QMetaObject::invokeMethod(
        target_,
        [self, target = target_] {
            // By the time this runs the widget may be gone or carry another effect, which must not
            // be removed in this one's place.
            if (self && target && target->graphicsEffect() == self) {
                target->setGraphicsEffect(nullptr);
            }
        },
        Qt::QueuedConnection);
}

QRectF EntranceEffect::boundingRectFor(const QRectF& rect) const {
    // Only the bottom edge grows, as the shift goes down: with a travel of 20, a 100 high widget
    // gets a 120 high area.
    return rect.adjusted(0, 0, 0, travel_);
}

void EntranceEffect::draw(QPainter* painter) {
    if (frame_.opacity >= 1.0 && frame_.scale == 1.0 && frame_.shift == 0.0) {
        drawSource(painter);
        return;
    }
    if (frame_.opacity <= 0.0) {
        return;
    }
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, NoPad);
    if (pixmap.isNull()) {
        return;
    }
    const QRectF source = sourceBoundingRect(Qt::LogicalCoordinates);
    // Scaling happens about the centre, then the shift applies unscaled. With centre (100, 50),
    // scale 0.5 and shift 10, the centre lands on (100, 60) and the corner (0, 0) on (50, 35).
    const QPointF centre = source.center();
    painter->save();
    painter->setOpacity(painter->opacity() * frame_.opacity);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(centre.x(), centre.y() + frame_.shift);
    painter->scale(frame_.scale, frame_.scale);
    painter->translate(-centre);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}
