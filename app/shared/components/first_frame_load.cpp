/*
 * Delays a callback until its widget has been shown, using an event filter for the first show and
 * a zero timer for the next turn of the event loop. A widget already visible skips the wait for
 * the show.
 */
#include "shared/components/first_frame_load.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Waits for the widget's first show, then hands the load to the next turn and goes.
class FirstFrameLoad : public QObject {
  public:
    FirstFrameLoad(QWidget* widget, std::function<void()> load)
        : QObject(widget), widget_(widget), load_(std::move(load)) {
        widget->installEventFilter(this);
    }

    void start() {
        // A second show before the deferred deletion must not start again, as load_ has been moved
        // away.
        widget_->removeEventFilter(this);
        // With the widget as context, the timer's call is dropped if the widget is destroyed
        // first.
        QTimer::singleShot(0, widget_, std::move(load_));
        deleteLater();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Show) {
            start();
        }
        return false;
    }

  private:
    QWidget* widget_;
    std::function<void()> load_;
};

}  // namespace

void loadAfterFirstFrame(QWidget* widget, std::function<void()> load) {
    auto* waiting = new FirstFrameLoad(widget, std::move(load));
    if (widget->isVisible()) {
        waiting->start();
    }
}
