#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>

class QWidget;

// The one clock of every endless decoration (the hero's glow border, the floating empty-state
// icon, skeleton shimmer, spinners). It runs only while at least one subscriber can be seen: the
// widget is visible and its window is shown, not minimised, and active (a modal dialog over it or
// another application in front pauses it). Otherwise no timer is armed at all, so a window left
// open but unseen costs nothing.
class AnimationTicker : public QObject {
    Q_OBJECT
  public:
    static constexpr std::chrono::milliseconds kFrameInterval{33};  // ~30 frames a second

    using Callback = std::function<void(qint64 elapsedMs)>;

    explicit AnimationTicker(QObject* parent = nullptr);
    ~AnimationTicker() override;

    // The application's ticker, owned by the application object.
    static AnimationTicker& shared();

    // Calls `onTick` with the ticker's clock on every frame while `widget` can be seen. The
    // subscription ends with the widget, or with unsubscribe.
    void subscribe(QWidget* widget, Callback onTick);
    void unsubscribe(QWidget* widget);

    bool isRunning() const { return timer_.isActive(); }
    bool isSubscribed(const QWidget* widget) const;
    qint64 elapsedMs() const { return clock_.elapsed(); }
    // Whether a subscriber's frame would be drawn now.
    static bool canBeSeen(const QWidget* widget);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Entry {
        Callback onTick;
        QPointer<QWidget> window;
    };

    void watchWindow(QWidget* widget, Entry& entry);
    void reconsider();
    void tick();

    QTimer timer_;
    QElapsedTimer clock_;
    QHash<QWidget*, Entry> entries_;
};
