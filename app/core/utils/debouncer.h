#pragma once

#include <QTimer>

#include <chrono>
#include <functional>

// Runs only the last action of a burst: each run() restarts the delay. The owner (a list page)
// holds it as a member, so the pending action dies with the owner.
class Debouncer {
  public:
    static constexpr std::chrono::milliseconds kDefaultDelay{400};

    explicit Debouncer(std::chrono::milliseconds delay = kDefaultDelay);
    ~Debouncer();
    Debouncer(const Debouncer&) = delete;
    Debouncer& operator=(const Debouncer&) = delete;

    // Drops the pending action, if any, and starts the delay for this one.
    void run(std::function<void()> action);
    // Drops the pending action.
    void dispose();

    bool isPending() const { return timer_.isActive(); }
    std::chrono::milliseconds delay() const { return delay_; }

  private:
    void fire();

    std::chrono::milliseconds delay_;
    QTimer timer_;
    std::function<void()> action_;
};
