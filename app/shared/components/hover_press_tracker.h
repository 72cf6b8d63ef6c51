#pragma once

#include "shared/components/pill_painter.h"

#include <QObject>

class QWidget;

// Follows whether the pointer is over a widget and whether it is pressed there, and repaints the
// widget when either changes: what painted controls used to track each on their own. For a
// button, pressed is the button's own down state (a press dragged out of it is not down).
//
//   tracker_ = new HoverPressTracker(this);
//   …
//   PillPainter::wash(p, rect(), 12, primary, {0x1A, 0x29, 0x38}, tracker_->state());
class HoverPressTracker : public QObject {
    Q_OBJECT
  public:
    // Becomes `target`'s child.
    explicit HoverPressTracker(QWidget* target);

    bool isHovered() const { return hovered_; }
    bool isPressed() const;
    // Pressed, else hovered (or focused, when `focusCounts`), else rest.
    PillState state(bool focusCounts = true) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* target_;
    bool hovered_ = false;
    bool pressed_ = false;
};
