/*
 * Turns recent pointer samples into a release speed, then into a decaying glide. Samples are
 * expected in time order; the speed goes to start(), and step() supplies offsets until the glide
 * stops.
 */
#include "shared/components/map/map_fling.h"

#include <cmath>

namespace {

double lengthOf(QPointF v) {
    return std::hypot(v.x(), v.y());
}

}  // namespace

void MapFling::addSample(qint64 timeMs, QPointF position) {
    samples_.append({timeMs, position});
    // Old samples go, but the last two stay whatever their age; releaseVelocity checks the window
    // again against the release time.
    while (samples_.size() > 2 && samples_.front().timeMs < timeMs - kSampleWindowMs) {
        samples_.removeFirst();
    }
}

QPointF MapFling::releaseVelocity(qint64 nowMs) const {
    qsizetype first = -1;
    for (qsizetype i = 0; i < samples_.size(); ++i) {
        if (samples_[i].timeMs >= nowMs - kSampleWindowMs) {
            first = i;
            break;
        }
    }
    // A speed needs two samples inside the window, so a pointer held still before release gives
    // zero.
    if (first < 0 || first == samples_.size() - 1) {
        return {};
    }
    const Sample& a = samples_[first];
    const Sample& b = samples_.back();
    // At least one millisecond, so samples sharing a timestamp do not divide by zero.
    const double seconds = std::max<qint64>(b.timeMs - a.timeMs, 1) / 1000.0;
    return (b.position - a.position) / seconds;
}

bool MapFling::start(QPointF velocity) {
    active_ = lengthOf(velocity) >= kMinStartSpeed;
    velocity_ = active_ ? velocity : QPointF();
    return active_;
}

QPointF MapFling::step(double dtMs) {
    if (!active_ || dtMs <= 0) {
        return {};
    }
    // Exact integral of v·e^(−t/τ) over the step, then the slower speed.
    const double decay = std::exp(-dtMs / kTimeConstantMs);
    // The time constant is turned into seconds because speeds are per second. From 1000 pixels per
    // second the glide can cover at most 325 pixels, however the time is cut into steps.
    const QPointF offset = velocity_ * (kTimeConstantMs / 1000.0) * (1.0 - decay);
    velocity_ *= decay;
    if (lengthOf(velocity_) < kStopSpeed) {
        stop();
    }
    return offset;
}
