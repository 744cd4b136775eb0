/*
 * Checks Signal, an event held as an object instead of under a shared key. Handlers leave it
 * through an equal delegate or through the container that Add returned, even during a walk or
 * after the signal is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/events/Signal.h"

using framework::Action;
using framework::Signal;

namespace {
struct Listener {
    std::vector<int> got;
    void On(int v) { got.push_back(v); }
};
}  // namespace

TEST(Signal, HandlersRunInOrderAndAreRemovedByEqualDelegatesOrTheirContainer) {
    Signal<int> signal;
    Listener a, b;
    signal.Add(Action<int>(&a, &Listener::On));
    auto container = signal.Add(Action<int>(&b, &Listener::On));
    signal.Invoke(1);
    signal.Remove(Action<int>(&a, &Listener::On));
    signal.Invoke(2);
    container.Invoke();
    signal.Invoke(3);
    EXPECT_EQ(a.got, (std::vector<int>{1}));
    EXPECT_EQ(b.got, (std::vector<int>{1, 2}));
    EXPECT_FALSE(signal.HasHandlers());
}

TEST(Signal, AHandlerRemovingItselfDoesNotDisturbTheWalkAndContainersOutliveTheSignal) {
    auto signal = std::make_unique<Signal<>>();
    int first = 0, second = 0;
    framework::DisposeContainer self;
    // self is captured by reference because Add has not yet returned when the lambda is made.
    // Unlike in EventManager, removal in mid-walk raises no error and the next handler still runs:
    // two invocations give first 1 and second 2.
    self = signal->Add([&] { ++first; self.Invoke(); });
    auto other = signal->Add([&] { ++second; });
    signal->Invoke();
    signal->Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    signal.reset();
    other.Invoke();  // the signal is gone: nothing to undo, nothing breaks
}
