/*
 * Checks that undoing an event subscription happens once, in order, and no later than the end of
 * the bag that holds it. EventManager::Add returns a DisposeContainer, which is either invoked
 * directly or put into an EventDisposal bag that invokes it on Dispose. The tests see the result
 * by invoking the same key again and counting hits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/events/EventDisposal.h"
#include "framework/events/EventManager.h"

using namespace framework;

namespace {

TEST(DisposeContainer, InvokedTwiceRemovesItsHandlerOnce) {
    int hits = 0;
    Action<> handler = [&] { ++hits; };
    EventManager::Add("DisposeContainer.twice", handler);
    // The same handler is now listed twice, so a container that removed on each Invoke would take
    // both entries. The one hit at the end shows that three calls removed a single entry.
    DisposeContainer second = EventManager::Add("DisposeContainer.twice", handler);
    DisposeContainer copy = second;
    second.Invoke();
    second.Invoke();
    copy.Invoke();  // copies share the container
    EventManager::Invoke("DisposeContainer.twice");
    EXPECT_EQ(hits, 1);
    EventManager::Remove("DisposeContainer.twice", handler);
}

TEST(EventDisposal, UndoesInOrderOfAdditionIncludingContainersAddedWhileDisposing) {
    std::vector<std::string> order;
    EventDisposal disposal;
    disposal.Add(DisposeContainer([&] {
        order.push_back("first");
        // This adds to the bag while it is being disposed. The new container waits behind "second"
        // but still belongs to the same Dispose, which does not finish until the bag is empty.
        disposal.Add(DisposeContainer([&] { order.push_back("late"); }));
    }));
    disposal.Add(DisposeContainer([&] { order.push_back("second"); }));
    disposal.Dispose();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "late"}));
    EXPECT_TRUE(disposal.IsEmpty());

    disposal.Add(DisposeContainer([&] { order.push_back("again"); }));
    disposal.Dispose();
    EXPECT_EQ(order.back(), "again");
    EXPECT_NO_THROW(disposal.Dispose());  // empty: nothing happens
}

TEST(EventDisposal, DisposingABagUndoesItsSubscriptionsAndDestroyingItDoesToo) {
    int hits = 0;
    {
        EventDisposal disposal;
        EventManager::Add("EventDisposal.bag", [&] { ++hits; }).AddTo(disposal);
        EventManager::Add<int>("EventDisposal.bag", [&](int) { ++hits; }).AddTo(disposal);
        EventDisposalExtension::AddTo(EventManager::Add<int>("EventDisposal.bag", Func<int>([&] { return ++hits; })), disposal);
        EventManager::Invoke("EventDisposal.bag");
        EXPECT_EQ(hits, 1);
        disposal.Dispose();
        EventManager::Invoke("EventDisposal.bag");
        EventManager::Invoke<int>("EventDisposal.bag", 1);
        EventManager::Invoke<int>("EventDisposal.bag");
        EXPECT_EQ(hits, 1);
        // Not disposed by hand: the closing brace destroys the bag, and hits staying at 1 shows
        // that this removed the handler.
        EventManager::Add("EventDisposal.bag", [&] { ++hits; }).AddTo(disposal);
    }
    EventManager::Invoke("EventDisposal.bag");
    EXPECT_EQ(hits, 1);
}

}  // namespace
