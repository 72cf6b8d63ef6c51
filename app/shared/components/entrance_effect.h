#pragma once

#include <QGraphicsEffect>
#include <QPointer>

#include <chrono>
#include <functional>

class QVariantAnimation;

// A one-time entrance for a widget and everything in it: faded, scaled about its centre and
// shifted down, as a function of the animation's progress. It holds the first frame until the
// widget is first shown, plays once, then removes itself so that the widget paints directly again.
class EntranceEffect : public QGraphicsEffect {
    Q_OBJECT
  public:
    struct Frame {
        double opacity = 1.0;
        double scale = 1.0;
        double shift = 0.0;  // pixels down
    };
    using Curve = std::function<Frame(double progress)>;

    // Installs the effect on `target` (replacing any other effect). `travel` is the largest
    // shift the curve makes, so that nothing is cut off.
    static EntranceEffect* play(QWidget* target, std::chrono::milliseconds duration, Curve curve,
                                int travel = 0);

    Frame frame() const { return frame_; }
    double progress() const { return progress_; }

  protected:
    void draw(QPainter* painter) override;
    QRectF boundingRectFor(const QRectF& rect) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    EntranceEffect(QWidget* target, std::chrono::milliseconds duration, Curve curve, int travel);
    void advance(double progress);
    void finish();

    QPointer<QWidget> target_;
    Curve curve_;
    int travel_;
    QVariantAnimation* animation_;
    Frame frame_;
    double progress_ = 0.0;
};
