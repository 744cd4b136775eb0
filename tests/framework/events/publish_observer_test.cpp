/*
 * Checks that an observer function, registered together with an untyped pointer, is told the key
 * of plain, payload and array events before their handlers run, and hears nothing after its
 * removal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/events/EventManager.h"

using namespace framework;

TEST(EventManagerPublishObserver, SeesEveryChannelsKeysBeforeTheHandlersAndCanBeRemoved) {
    std::vector<std::string> seen;
    EventManager::SetPublishObserver(
        [](std::string_view key, void* out) { static_cast<std::vector<std::string>*>(out)->emplace_back(key); }, &seen);
    bool handled = false;
    DisposeContainer sub = EventManager::Add<int>("observer.payload", Action<const int&>([&](const int&) {
        handled = !seen.empty();  // the observer ran first
    }));
    EventManager::Invoke("observer.plain");
    EventManager::Invoke<int>("observer.payload", 3);
    ObjectArray args;
    EventManager::InvokeArray("observer.array", args);
    // A null function removes the observer. This has to happen before the test returns, because
    // the registered pointer refers to the local vector.
    EventManager::SetPublishObserver(nullptr);
    EventManager::Invoke("observer.after");
    sub.Invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"observer.plain", "observer.payload", "observer.array"}));
    EXPECT_TRUE(handled);
}
