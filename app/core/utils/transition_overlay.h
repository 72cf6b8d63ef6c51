#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVariantAnimation;

// Plays a transition over live widgets as two pictures: what lies underneath and what moves
// (enters over it, or leaves it). Only the picture of what was on screen is needed at once, and it
// is copied from the window; the other one is painted in the next turn of the event loop, after
// the new content has been built and laid out, so that the turn that navigates never paints a
// page twice. Meanwhile the overlay shows the transition's first frame. It lets every input
// through to the widgets below and removes itself when done.
class TransitionOverlay : public QWidget {
    Q_OBJECT
  public:
    enum class Motion { fade, slide, scale };
    enum class Direction { entering, leaving };
    // Paints the live content the transition reveals or brings in, without the overlay.
    using Painter = std::function<QImage()>;

    // `shown` is what the area shows now: the page underneath when entering, the page leaving
    // otherwise. `live` paints the other one. The overlay covers `area` of `over`.
    static TransitionOverlay* play(QWidget* over, QRect area, QImage shown, Painter live,
                                   Motion motion, Direction direction, int durationMs);

    // Ends at once, leaving the live widgets as they are.
    void finish();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TransitionOverlay(QWidget* over, QRect area, QImage shown, Motion motion, Direction direction);
    void start(Painter live, int durationMs);

    QImage under_;
    QImage moving_;
    Motion motion_;
    Direction direction_;
    double progress_ = 0.0;  // of the moving picture: 0 absent, 1 in place
};
