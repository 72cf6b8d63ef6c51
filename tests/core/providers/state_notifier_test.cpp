/*
 * Checks who hears a change of state, and when a subscription stops hearing. Two small notifiers
 * open up the ways to change the state: replacing it whole, or editing a copy of it. The tests
 * collect what the callbacks receive and compare it with the changes made, including repeated
 * values, which must stay silent. The remaining cases end subscriptions by scope, by a destroyed
 * context object, from inside a callback, and after the notifier itself is gone.
 */
#include "core/providers/state_notifier.h"

#include <gtest/gtest.h>

namespace {

struct CounterState {
    int count = 0;
    QString label;
    // Compares the count and the label, so a change of either one is a change of state.
    bool operator==(const CounterState&) const = default;
};

class CounterNotifier : public StateNotifier<CounterState> {
  public:
    CounterNotifier() : StateNotifier(CounterState{}) {}
    void set(int count, QString label = {}) { setState(CounterState{count, std::move(label)}); }
};

TEST(StateNotifier, ListenHearsChangesOnlyAndWatchStartsWithTheCurrentValue) {
    CounterNotifier notifier;
    // The two lists differ only by the leading 0, which watch delivers on subscribing and listen
    // does not.
    std::vector<int> listened, watched;
    auto a = notifier.listen([&](const CounterState& s) { listened.push_back(s.count); });
    auto b = notifier.watch([&](const CounterState& s) { watched.push_back(s.count); });
    notifier.set(1);
    notifier.set(1);  // equal value: nobody hears of it
    notifier.set(2);
    EXPECT_EQ(listened, (std::vector<int>{1, 2}));
    EXPECT_EQ(watched, (std::vector<int>{0, 1, 2}));
}

TEST(StateNotifier, EndedSubscriptionsAndDestroyedContextsHearNothing) {
    CounterNotifier notifier;
    int heard = 0;
    {
        // The handle ends with this block, so this listener hears only the 1.
        auto sub = notifier.listen([&](const CounterState&) { ++heard; });
        notifier.set(1);
    }
    auto* page = new QObject;
    // No handle is kept here: the subscription lives as long as the page. It hears the 2 but not
    // the 3, which brings the total to two.
    notifier.listen(page, [&](const CounterState&) { ++heard; });
    notifier.set(2);
    delete page;
    notifier.set(3);
    EXPECT_EQ(heard, 2);
}

TEST(StateNotifier, AListenerMayEndItsOwnOrAnotherSubscriptionDuringANotification) {
    CounterNotifier notifier;
    Subscription second;
    int secondHeard = 0;
    // Registered before the subscription it cancels, so it runs first and the other must be
    // skipped within the same round. The variable is captured by reference because it is only
    // filled on the next line.
    auto first = notifier.listen([&](const CounterState&) { second.cancel(); });
    second = notifier.listen([&](const CounterState&) { ++secondHeard; });
    notifier.set(1);
    EXPECT_EQ(secondHeard, 0);
}

// A cancel that touched the destroyed notifier is a use after free: the sanitizer build of these
// tests (scripts/test, build/asan) stops on it.
TEST(StateNotifier, SubscriptionMayOutliveItsNotifier) {
    // Declared outside the block so that it is still there once the notifier has been destroyed.
    Subscription sub;
    {
        CounterNotifier notifier;
        sub = notifier.listen([](const CounterState&) {});
    }
    sub.cancel();
}

}  // namespace

namespace {

class EditableNotifier : public StateNotifier<CounterState> {
  public:
    EditableNotifier() : StateNotifier(CounterState{}) {}
    // Accepts any callable that takes the state by reference and hands it on to update.
    template <typename Change>
    void edit(Change&& change) {
        update(std::forward<Change>(change));
    }
};

}  // namespace

TEST(StateNotifier, UpdateNotifiesOnlyWhenTheEditedCopyDiffers) {
    EditableNotifier notifier;
    std::vector<CounterState> heard;
    auto sub = notifier.listen([&](const CounterState& s) { heard.push_back(s); });
    notifier.edit([](CounterState& s) { s.count = 2; });
    notifier.edit([](CounterState& s) { s.count = 2; });  // same value again: silent
    notifier.edit([](CounterState&) {});                  // untouched: silent
    // Only the label is touched, so the count of 2 from the earlier edit must still be in the
    // state that is heard.
    notifier.edit([](CounterState& s) { s.label = QStringLiteral("b"); });
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], (CounterState{2, QString()}));
    EXPECT_EQ(heard[1], (CounterState{2, QStringLiteral("b")}));
    EXPECT_EQ(notifier.state(), (CounterState{2, QStringLiteral("b")}));
}
