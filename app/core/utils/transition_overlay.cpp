/*
 * Animates between two pictures in a child widget laid over the live ones. The constructor stores
 * the picture already on screen, play() defers start() to a later turn of the event loop, and
 * start() gets the second picture and drives progress_, which paintEvent() turns into opacity,
 * offset or scale. Every ending goes through finish().
 */
#include "core/utils/transition_overlay.h"

#include <QEasingCurve>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

TransitionOverlay::TransitionOverlay(QWidget* over, QRect area, QImage shown, Motion motion,
                                     Direction direction)
    : QWidget(over), motion_(motion), direction_(direction) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt no longer clears the background before painting, so paintEvent() must fill the area
    // itself, even while under_ is still null.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(area);
    if (direction == Direction::entering) {
        under_ = std::move(shown);
        progress_ = 0.0;
    } else {
        moving_ = std::move(shown);
        progress_ = 1.0;
    }
}

TransitionOverlay* TransitionOverlay::play(QWidget* over, QRect area, QImage shown, Painter live,
                                           Motion motion, Direction direction, int durationMs) {
    auto* overlay = new TransitionOverlay(over, area, std::move(shown), motion, direction);
    overlay->show();
    overlay->raise();
    // The content that moves in (or is revealed) is painted once it has been laid out.
    QTimer::singleShot(0, overlay, [overlay, live = std::move(live), durationMs] {
        overlay->start(live, durationMs);
    });
    return overlay;
}

void TransitionOverlay::start(Painter live, int durationMs) {
    QImage picture = live ? live() : QImage();
    // Without a second picture there is nothing to animate, so the overlay goes away and the live
    // widgets show at once.
    if (picture.isNull()) {
        finish();
        return;
    }
    (direction_ == Direction::entering ? moving_ : under_) = std::move(picture);
    auto* animation = new QVariantAnimation(this);
    animation->setDuration(durationMs);
    // Leaving runs the same range backwards, so paintEvent() needs no case for the direction.
    animation->setStartValue(direction_ == Direction::entering ? 0.0 : 1.0);
    animation->setEndValue(direction_ == Direction::entering ? 1.0 : 0.0);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        progress_ = value.toDouble();
        update();
    });
    connect(animation, &QVariantAnimation::finished, this, &TransitionOverlay::finish);
    animation->start();
}

void TransitionOverlay::finish() {
    // Hidden first because deleteLater() acts only later. Deleting at once would destroy the
    // animation, a child of this widget, while it is still emitting finished.
    hide();
    deleteLater();
}

void TransitionOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!under_.isNull()) {
        painter.drawImage(0, 0, under_);
    } else {
        painter.fillRect(rect(), palette().window());
    }
    if (moving_.isNull()) {
        return;
    }
    const double p = progress_;
    // The curve is fast at first and slow at the end: p = 0.5 gives 0.875. The fade uses the plain
    // p instead.
    const double eased = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(p);
    switch (motion_) {
        case Motion::fade:
            painter.setOpacity(p);
            painter.drawImage(0, 0, moving_);
            break;
        case Motion::slide: {
            // Starts 5% of the width to the right and ends at 0: for a width of 800, 40 pixels at
            // p = 0 and 5 at p = 0.5.
            const int dx = qRound((1.0 - eased) * 0.05 * width());
            painter.drawImage(dx, 0, moving_);
            break;
        }
        case Motion::scale: {
            const double s = 0.95 + 0.05 * eased;
            // Half of the missing size goes on each side to keep the picture centred: at s = 0.95
            // a width of 800 is shifted by 20.
            painter.translate(width() * (1 - s) / 2, height() * (1 - s) / 2);
            painter.scale(s, s);
            painter.drawImage(0, 0, moving_);
            break;
        }
    }
}
