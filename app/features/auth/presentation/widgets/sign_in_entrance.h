#pragma once

#include <QObject>

class QVariantAnimation;

// The sign-in page's one-time entrance, 1800 ms: the values every part of the page reads while it
// comes in. Before it starts everything is at its first value; `finishAtOnce` jumps to the end.
class SignInEntrance : public QObject {
    Q_OBJECT
  public:
    static constexpr int kDurationMs = 1800;
    // How far below its place the card starts, as a share of its height.
    static constexpr double kSlideShare = 0.08;

    explicit SignInEntrance(QObject* parent = nullptr);

    // Plays once; later calls do nothing.
    void start();
    void finishAtOnce();
    bool isStarted() const { return started_; }
    bool isFinished() const { return progress_ >= 1.0; }

    // Linear progress, 0 to 1.
    double progress() const { return progress_; }
    void setProgress(double progress);

    // Opacity of the logo, the titles, the left pane and the card: 0 → 1 over the first half.
    double fadeIn() const { return fadeInAt(progress_); }
    // Share of the card's height it still lies below its place: 0.08 → 0 between 0.2 and 0.7.
    double slideUp() const { return slideUpAt(progress_); }
    // The logo's scale: 0.6 → 1 over the first 40 %, springing.
    double logoScale() const { return logoScaleAt(progress_); }
    // The turn of the logo's orbiting dots, in radians: 0 → 2π from 0.3 to the end.
    double particleSpin() const { return particleSpinAt(progress_); }

    static double fadeInAt(double progress);
    static double slideUpAt(double progress);
    static double logoScaleAt(double progress);
    static double particleSpinAt(double progress);

  Q_SIGNALS:
    void changed();

  private:
    QVariantAnimation* animation_;
    double progress_ = 0.0;
    bool started_ = false;
};
