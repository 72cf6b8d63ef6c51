/*
 * Shows an error icon that starts at 80 % and grows to full size the first time it is shown.
 */
#include "shared/components/animated_error_icon.h"

#include "shared/components/motion.h"
#include "shared/components/theme_colors.h"

#include <QVariantAnimation>

AnimatedErrorIcon::AnimatedErrorIcon(const QIcon& icon, const QColor& colour, QWidget* parent)
    : IconTile(icon, 96, 28, 48, parent) {
    setColor(colour);
    // Matches the animation's first value, 0.8 + 0.2 * 0, so the start causes no jump.
    setScale(0.8);
}

void AnimatedErrorIcon::setColor(const QColor& colour) {
    setColors(ThemeColors::withAlpha(colour, 0x1A), colour);
}

void AnimatedErrorIcon::showEvent(QShowEvent* event) {
    IconTile::showEvent(event);
    // The pointer is never reset, even after the animation has deleted itself, so it may only be
    // tested here and not dereferenced.
    if (animation_) {
        return;  // plays once
    }
    animation_ = new QVariantAnimation(this);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(kDurationMs);
    animation_->setEasingCurve(motion::kEaseInOutBack);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        value_ = v.toDouble();
        // A value of 0.5 gives 0.9; an overshoot to 1.1 gives 1.02.
        setScale(0.8 + 0.2 * value_);
    });
    connect(animation_, &QVariantAnimation::finished, this, [this] {
        value_ = 1.0;
        setScale(1.0);
    });
    animation_->start(QAbstractAnimation::DeleteWhenStopped);
}
