/*
 * A fixed-size gauge with two independent animations: one moves the arc towards its target, the
 * other cross-fades the centre when its kind changes. Setters store the target state, the
 * animations update the shown values and ask for a repaint, and paintEvent draws from those values
 * alone. A duration of 0 or less makes the arc jump.
 */
#include "shared/components/progress_ring.h"

#include "core/theme/app_text_styles.h"
#include "shared/components/app_icons.h"
#include "shared/components/motion.h"

#include <QPainter>
#include <QVariantAnimation>

namespace {

constexpr double kStroke = 10.0;
constexpr int kMark = 56;

}  // namespace

ProgressRing::ProgressRing(int ringMs, int fadeMs, QWidget* parent)
    : QWidget(parent), ring_(new QVariantAnimation(this)), fade_(new QVariantAnimation(this)) {
    setFixedSize(132, 132);
    ring_->setDuration(ringMs);
    ring_->setEasingCurve(motion::kEaseOut);
    connect(ring_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        shown_ = v.toDouble();
        update();
    });
    fade_->setDuration(fadeMs);
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        fadeValue_ = v.toDouble();
        update();
    });
}

void ProgressRing::setValue(double value) {
    // Compared with the target, not the shown value, so repeating a value during a transition
    // changes nothing.
    if (value == target_) {
        return;
    }
    target_ = value;
    if (ring_->duration() <= 0) {
        shown_ = value;
        update();
        return;
    }
    // A running transition is steered to the new value rather than restarted: the gauge moves on
    // every frame, and restarting each time would never let the ring leave its first value.
    ring_->setEndValue(value);
    // An idle ring departs from where it stands: 0.4 shown and 0.7 asked runs from 0.4 to 0.7.
    if (ring_->state() != QAbstractAnimation::Running) {
        ring_->setStartValue(shown_);
        ring_->start();
    }
}

void ProgressRing::setColors(const QColor& fill, const QColor& track) {
    fill_ = fill;
    track_ = track;
    update();
}

void ProgressRing::setCentre(Centre centre, const QString& percentText) {
    if (centre == centre_) {
        if (percentText != percent_) {
            percent_ = percentText;  // the figure changes in place
            update();
        }
        return;
    }
    // The outgoing centre and its text are kept so both can be painted during the fade.
    previousCentre_ = centre_;
    previousPercent_ = percent_;
    centre_ = centre;
    percent_ = percentText;
    fadeValue_ = 0.0;
    // Starting an animation that is already running does nothing, so it is stopped first to fade
    // from the beginning.
    fade_->stop();
    fade_->start();
}

void ProgressRing::paintCentre(QPainter& p, Centre centre, const QString& percent, double opacity) {
    if (opacity <= 0.0) {
        return;
    }
    p.save();
    p.setOpacity(opacity);
    if (centre == Centre::percent) {
        TextStyle style = AppTextStyles::headlineSmall;
        style.weight = 700;
        p.setFont(style.font());
        p.setPen(fill_);
        p.drawText(rect(), Qt::AlignCenter, percent);
    } else {
        const QRectF box((width() - kMark) / 2.0, (height() - kMark) / 2.0, kMark, kMark);
        // The cross stands for any centre other than percent, tick and pending.
        AppIcon glyph = AppIcon::close;
        if (centre == Centre::tick) {
            glyph = AppIcon::check;
        } else if (centre == Centre::pending) {
            glyph = AppIcon::schedule;
        }
        AppIcons::paint(p, glyph, box, fill_);
    }
    p.restore();
}

void ProgressRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its outline; moving in by half the stroke, 5 on each side, keeps the
    // ring inside the widget.
    const QRectF ring =
        QRectF(rect()).adjusted(kStroke / 2, kStroke / 2, -kStroke / 2, -kStroke / 2);
    QPen track(track_, kStroke);
    p.setPen(track);
    p.drawEllipse(ring);
    const double value = qBound(0.0, shown_, 1.0);
    if (value > 0.0) {
        // Angles count sixteenths of a degree and negative spans run clockwise: 0.25 gives -1440,
        // a quarter turn.
        QPen fill(fill_, kStroke);
        fill.setCapStyle(Qt::RoundCap);
        p.setPen(fill);
        // From 12 o'clock, clockwise.
        p.drawArc(ring, 90 * 16, -static_cast<int>(value * 360 * 16));
    }
    // The opacities add up to 1: at 0.25 the old centre has 0.75. Once the fade ends, the old one
    // is skipped.
    paintCentre(p, previousCentre_, previousPercent_, 1.0 - fadeValue_);
    paintCentre(p, centre_, percent_, fadeValue_);
}
