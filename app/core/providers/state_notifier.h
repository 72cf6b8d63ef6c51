#pragma once

#include <QObject>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Ends a listener's subscription when it goes out of scope. Safe to outlive the notifier.
class Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            cancel();
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    void cancel() {
        if (auto c = std::exchange(cancel_, nullptr)) {
            c();
        }
    }

  private:
    std::function<void()> cancel_;
};

// Holds one immutable state value and tells its listeners when it is replaced by a different one.
// States are plain structs with a defaulted operator== and copyWith; they are never edited in
// place.
//
//   listen: called on every later change (not with the current value);
//   watch:  called at once with the current value, then on every change.
//
// A listener given a context QObject is dropped when that object is destroyed, so a page that
// closes never hears from a notifier again.
template <typename State>
class StateNotifier {
  public:
    using Listener = std::function<void(const State&)>;

    explicit StateNotifier(State initial) : state_(std::move(initial)) {}
    virtual ~StateNotifier() = default;
    StateNotifier(const StateNotifier&) = delete;
    StateNotifier& operator=(const StateNotifier&) = delete;

    const State& state() const { return state_; }

    [[nodiscard]] Subscription listen(Listener listener) {
        return subscription(add(nullptr, false, std::move(listener)));
    }
    [[nodiscard]] Subscription watch(Listener listener) {
        return subscription(add(nullptr, true, std::move(listener)));
    }

    // Context-bound forms: the subscription lasts as long as `context`.
    void listen(QObject* context, Listener listener) {
        bind(context, add(context, false, std::move(listener)));
    }
    void watch(QObject* context, Listener listener) {
        bind(context, add(context, true, std::move(listener)));
    }

  protected:
    // Replaces the state; listeners hear of it only when the new value differs.
    void setState(State next) {
        if (next == state_) {
            return;
        }
        state_ = std::move(next);
        notify();
    }

    // Changes a copy of the state in place (`change(State&)`) and replaces the state with it:
    // listeners hear of it only when the copy differs. Saves spelling out a copyWith for each edit.
    template <typename Change>
    void update(Change&& change) {
        State next = state_;
        std::forward<Change>(change)(next);
        setState(std::move(next));
    }

  private:
    struct Entry {
        int id;
        bool bound;  // has a context; dropped once the context is gone
        QPointer<QObject> context;
        std::shared_ptr<Listener> listener;
    };
    struct Registry {
        std::vector<Entry> entries;
        int nextId = 0;
    };

    static void remove(const std::weak_ptr<Registry>& weak, int id) {
        if (auto registry = weak.lock()) {
            std::erase_if(registry->entries, [id](const Entry& e) { return e.id == id; });
        }
    }

    Subscription subscription(int id) {
        return Subscription([weak = std::weak_ptr<Registry>(registry_), id] { remove(weak, id); });
    }

    void bind(QObject* context, int id) {
        QObject::connect(context, &QObject::destroyed,
                         [weak = std::weak_ptr<Registry>(registry_), id] { remove(weak, id); });
    }

    int add(QObject* context, bool callNow, Listener listener) {
        const int id = registry_->nextId++;
        auto shared = std::make_shared<Listener>(std::move(listener));
        registry_->entries.push_back(Entry{id, context != nullptr, context, shared});
        if (callNow) {
            (*shared)(state_);
        }
        return id;
    }

    void notify() {
        // Listeners may subscribe, unsubscribe or even change the state again while we call them:
        // work on a snapshot and skip entries removed meanwhile.
        std::weak_ptr<Registry> weak = registry_;
        const std::vector<Entry> snapshot = registry_->entries;
        const State current = state_;
        for (const Entry& entry : snapshot) {
            auto registry = weak.lock();
            if (!registry) {
                return;  // the notifier itself went away during a callback
            }
            const bool stillThere = std::any_of(registry->entries.begin(), registry->entries.end(),
                                                [&](const Entry& e) { return e.id == entry.id; });
            if (!stillThere) {
                continue;
            }
            if (entry.bound && entry.context.isNull()) {
                remove(weak, entry.id);
                continue;
            }
            (*entry.listener)(current);
        }
    }

    State state_;
    std::shared_ptr<Registry> registry_ = std::make_shared<Registry>();
};
