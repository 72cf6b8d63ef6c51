#pragma once

#include <QList>
#include <QPointF>

// The glide after a drag: the pointer's speed over the last moments of the drag, then a motion
// that slows down exponentially until it is too slow to see.
class MapFling {
  public:
    static constexpr qint64 kSampleWindowMs = 100;
    static constexpr double kMinStartSpeed = 150.0;  // pixels per second
    static constexpr double kStopSpeed = 20.0;
    static constexpr double kTimeConstantMs = 325.0;

    void reset() { samples_.clear(); }
    void addSample(qint64 timeMs, QPointF position);
    // Pixels per second over the samples of the last kSampleWindowMs before `nowMs`.
    QPointF releaseVelocity(qint64 nowMs) const;

    // Starts gliding when the speed is worth it; returns whether it did.
    bool start(QPointF velocity);
    void stop() {
        velocity_ = {};
        active_ = false;
    }
    bool isActive() const { return active_; }
    QPointF velocity() const { return velocity_; }
    // The offset to move by over `dtMs`; ends the glide once it is slow enough.
    QPointF step(double dtMs);

  private:
    struct Sample {
        qint64 timeMs;
        QPointF position;
    };
    QList<Sample> samples_;
    QPointF velocity_;
    bool active_ = false;
};
