#pragma once

#include "core/router/route.h"

#include <QPixmap>
#include <QWidget>

class QVariantAnimation;

// Plays a page transition over the real pages as two snapshots: the page underneath and the page
// entering (or leaving) on top of it. It lets every input through to the real page below, and
// removes itself when done.
class TransitionOverlay : public QWidget {
    Q_OBJECT
  public:
    enum class Direction { entering, leaving };

    static void play(QWidget* over, const QPixmap& under, const QPixmap& moving,
                     TransitionType type, Direction direction, int durationMs);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TransitionOverlay(QWidget* over, QPixmap under, QPixmap moving, TransitionType type,
                      Direction direction);

    QPixmap under_;
    QPixmap moving_;
    TransitionType type_;
    Direction direction_;
    double progress_ = 0.0;  // of the moving page: 0 absent, 1 in place
};
