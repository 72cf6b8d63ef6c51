/*
 * Derives several staggered curves from one linear animation. Each tick goes through setProgress,
 * which stores the value and signals the change; readers then ask for the curve they need,
 * computed afresh from the stored progress.
 */
#include "features/auth/presentation/widgets/sign_in_entrance.h"

#include "shared/components/motion.h"

#include <QEasingCurve>
#include <QVariantAnimation>

#include <numbers>

SignInEntrance::SignInEntrance(QObject* parent)
    : QObject(parent), animation_(new QVariantAnimation(this)) {
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(kDurationMs);
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setProgress(value.toDouble()); });
}

void SignInEntrance::start() {
    if (started_) {
        return;
    }
    started_ = true;
    animation_->start();
}

void SignInEntrance::finishAtOnce() {
    // Counting as started keeps a later start() from playing the entrance after it was skipped.
    started_ = true;
    animation_->stop();
    setProgress(1.0);
}

void SignInEntrance::setProgress(double progress) {
    // An unchanged value sends no signal, so finishing twice does not make listeners update again.
    if (progress == progress_) {
        return;
    }
    progress_ = progress;
    Q_EMIT changed();
}

double SignInEntrance::fadeInAt(double progress) {
    return motion::eased(motion::kEaseOut, motion::interval(progress, 0.0, 0.5));
}

double SignInEntrance::slideUpAt(double progress) {
    const double t = motion::eased(motion::kEaseOutCubic, motion::interval(progress, 0.2, 0.7));
    return kSlideShare * (1.0 - t);
}

double SignInEntrance::logoScaleAt(double progress) {
    const double t = motion::interval(progress, 0.0, 0.4);
    QEasingCurve spring(QEasingCurve::OutElastic);
    spring.setAmplitude(1.0);
    spring.setPeriod(0.4);
    // The elastic curve overshoots 1 before it settles, so the scale briefly exceeds full size.
    return 0.6 + 0.4 * spring.valueForProgress(t);
}

double SignInEntrance::particleSpinAt(double progress) {
    const double t = motion::eased(motion::kEaseOutCubic, motion::interval(progress, 0.3, 1.0));
    return 2.0 * std::numbers::pi * t;
}
