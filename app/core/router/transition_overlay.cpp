/*
 * Animates between two page snapshots on a temporary child widget laid over the real page. play()
 * creates the overlay and an animation that drives progress_; each new value triggers a repaint,
 * and paintEvent() draws the lower snapshot first, then the moving one according to the transition
 * type. Leaving is the same drawing with progress run from 1 down to 0.
 */
#include "core/router/transition_overlay.h"

#include <QEasingCurve>
#include <QPainter>
#include <QVariantAnimation>

TransitionOverlay::TransitionOverlay(QWidget* over, QPixmap under, QPixmap moving,
                                     TransitionType type, Direction direction)
    : QWidget(over),
      under_(std::move(under)),
      moving_(std::move(moving)),
      type_(type),
      direction_(direction) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt skips the background fill for this widget, so paintEvent has to supply the pixels itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(over->rect());
    progress_ = direction == Direction::entering ? 0.0 : 1.0;
}

void TransitionOverlay::play(QWidget* over, const QPixmap& under, const QPixmap& moving,
                             TransitionType type, Direction direction, int durationMs) {
    auto* overlay = new TransitionOverlay(over, under, moving, type, direction);
    overlay->show();
    overlay->raise();
    auto* animation = new QVariantAnimation(overlay);
    animation->setDuration(durationMs);
    animation->setStartValue(direction == Direction::entering ? 0.0 : 1.0);
    animation->setEndValue(direction == Direction::entering ? 1.0 : 0.0);
    connect(animation, &QVariantAnimation::valueChanged, overlay, [overlay](const QVariant& value) {
        overlay->progress_ = value.toDouble();
        overlay->update();
    });
    // The animation is a child of the overlay, so this one deletion frees both.
    connect(animation, &QVariantAnimation::finished, overlay, &QObject::deleteLater);
    animation->start();
}

void TransitionOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, under_);
    const double p = progress_;
    const double eased = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(p);
    switch (type_) {
        case TransitionType::fade:
            painter.setOpacity(p);
            painter.drawPixmap(0, 0, moving_);
            break;
        case TransitionType::slide: {
            // At width 1000 the page starts 50 px right; at p = 0.5, eased is 0.875 and the offset
            // is 6 px.
            const int dx = qRound((1.0 - eased) * 0.05 * width());
            painter.drawPixmap(dx, 0, moving_);
            break;
        }
        case TransitionType::scale: {
            const double s = 0.95 + 0.05 * eased;
            // Half the missing size goes on each side to keep the page centred: 25 px at width
            // 1000 and s = 0.95.
            painter.translate(width() * (1 - s) / 2, height() * (1 - s) / 2);
            painter.scale(s, s);
            painter.drawPixmap(0, 0, moving_);
            break;
        }
    }
}
