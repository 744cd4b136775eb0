/*
 * Registers lambdas that log their names, runs the list and compares the log with the expected
 * order, while listeners remove, add, nest, overwrite, destroy or throw during a running call. The
 * fixture's tests share one list and one log: Add makes a logging listener, and InvokeAndTake
 * hands over what one outer call wrote, nested calls included. The lifetime tests build their own
 * lists, because there the list itself is destroyed, overwritten, copied or left by an exception.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/reflect/CallbackList.h"

namespace {

using platform::CallbackList;

// A list of named listeners that write their names into `calls`.
struct CallbackListTest : ::testing::Test {
    CallbackList list;
    std::vector<std::string> calls;

    CallbackList::ListenerId Add(const std::string& name) {
        return list.AddListener([this, name] { calls.push_back(name); });
    }
    // Clearing first matters because the log was moved out last time, and a moved-from vector has
    // no guaranteed contents.
    std::vector<std::string> InvokeAndTake() {
        calls.clear();
        list.Invoke();
        return std::move(calls);
    }
};

using Calls = std::vector<std::string>;

TEST_F(CallbackListTest, ListenersRunInTheOrderAddedAndARemovedOneNoMore) {
    Add("a");
    const auto b = Add("b");
    Add("c");
    EXPECT_EQ(InvokeAndTake(), (Calls{"a", "b", "c"}));
    list.RemoveListener(b);
    list.RemoveListener(b);  // twice: no effect
    // Id 0 matches no listener, so tests can use it as a starting value until the real id is
    // known.
    list.RemoveListener(0);
    EXPECT_EQ(list.ListenerCount(), 2u);
    EXPECT_EQ(InvokeAndTake(), (Calls{"a", "c"}));
}

TEST_F(CallbackListTest, AListenerThatRemovesItselfFinishesWithItsCapturesAndTheOthersStillRun) {
    Add("a");
    // The captured text is read after the removal: its callable must still be alive.
    auto self = std::make_shared<CallbackList::ListenerId>(0);
    *self = list.AddListener([this, self, text = std::string(64, 's')] {
        // The id comes through a shared pointer because AddListener returns it only after the
        // lambda has been built and handed over.
        list.RemoveListener(*self);
        calls.push_back(text.substr(0, 4));
    });
    Add("c");
    EXPECT_EQ(InvokeAndTake(), (Calls{"a", "ssss", "c"}));
    EXPECT_EQ(list.ListenerCount(), 2u);
    EXPECT_EQ(InvokeAndTake(), (Calls{"a", "c"}));
    // The lambda held the second reference, so a count of 1 proves that the removed callable was
    // destroyed and not merely skipped.
    EXPECT_EQ(self.use_count(), 1) << "the removed listener's callable is freed once the call returns";
}

TEST_F(CallbackListTest, ARemovedListenerIsSkippedLaterInTheSameCall) {
    CallbackList::ListenerId later = 0, earlier = Add("a");
    // Capturing by reference lets this listener see the id that `later` receives only after this
    // lambda is added.
    list.AddListener([&] {
        calls.push_back("remover");
        list.RemoveListener(later);
        list.RemoveListener(earlier);  // already ran
    });
    later = Add("c");
    Add("d");
    EXPECT_EQ(InvokeAndTake(), (Calls{"a", "remover", "d"}));
    EXPECT_EQ(InvokeAndTake(), (Calls{"remover", "d"}));
    EXPECT_EQ(list.ListenerCount(), 2u);
}

TEST_F(CallbackListTest, ListenersAddedDuringACallRunFromTheNextCallOn) {
    // Enough additions to move the list's storage while the adding listener runs and reads its captures.
    int added = 0;
    list.AddListener([this, &added, tag = std::string(48, 'x')] {
        // Only the first run adds listeners. The second call therefore logs "x" and then n0 to
        // n99, 101 names in all.
        if (added == 0)
            for (int i = 0; i < 100; ++i, ++added) Add("n" + std::to_string(i));
        calls.push_back(tag.substr(0, 1));
    });
    EXPECT_EQ(InvokeAndTake(), (Calls{"x"}));
    const Calls second = InvokeAndTake();
    ASSERT_EQ(second.size(), 101u);
    EXPECT_EQ(second.front(), "x");
    EXPECT_EQ(second[1], "n0");
    EXPECT_EQ(second.back(), "n99");
}

TEST_F(CallbackListTest, ANestedCallRunsEveryListenerAndRemovalsInsideItHoldForTheOuterCall) {
    int depth = 0;
    CallbackList::ListenerId last = 0;
    Add("a");
    list.AddListener([&] {
        calls.push_back("b" + std::to_string(depth));
        // The outer run sees 0 and goes on; the nested run sees 1 and returns here, which ends the
        // recursion.
        if (depth++ > 0) return;
        const auto nested = Add("added");  // not in the outer call, but in the nested one
        list.Invoke();
        list.RemoveListener(nested);
        list.RemoveListener(last);
    });
    last = Add("c");
    // The outer call logs a and b0, the nested one a, b1, c and added. Back in the outer call, c
    // has been removed and "added" came too late, so nothing follows.
    EXPECT_EQ(InvokeAndTake(), (Calls{"a", "b0", "a", "b1", "c", "added"}));
    depth = 0;  // the nested call adds a listener anew and removes it again
    EXPECT_EQ(InvokeAndTake(), (Calls{"a", "b0", "a", "b1", "added"}));
    EXPECT_EQ(list.ListenerCount(), 2u);
}

TEST_F(CallbackListTest, RemovingAllListenersDuringACallStopsTheRestAndAddingAfterwardsWorks) {
    Add("a");
    list.AddListener([&] {
        calls.push_back("clear");
        list.RemoveAllListeners();
    });
    Add("c");
    EXPECT_EQ(InvokeAndTake(), (Calls{"a", "clear"}));
    EXPECT_EQ(list.ListenerCount(), 0u);
    EXPECT_EQ(InvokeAndTake(), Calls{});
    Add("d");
    EXPECT_EQ(InvokeAndTake(), (Calls{"d"}));
}

TEST(CallbackListLifetimeTest, AListDestroyedByItsListenerLetsTheRunningCallsFinish) {
    auto owned = std::make_unique<CallbackList>();
    std::vector<std::string> calls;
    int depth = 0;
    owned->AddListener([&] { calls.push_back("a"); });
    // The outer call logs "a" and nests; the nested call logs "a", destroys the list, logs "k" and
    // still reaches "c"; then the outer call reaches its own "c". Destroying the list thus does
    // not skip the remaining listeners, unlike RemoveAllListeners.
    owned->AddListener([&, text = std::string(40, 'k')] {
        if (depth++ == 0) {
            owned->Invoke();  // nested: the destruction happens two calls deep
            return;
        }
        owned.reset();
        // The capture is read after the list is gone, so the running call must keep the callable
        // alive by itself.
        calls.push_back(text.substr(0, 1));
    });
    owned->AddListener([&] { calls.push_back("c"); });
    owned->Invoke();
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "k", "c", "c"}));
}

TEST(CallbackListLifetimeTest, AListOverwrittenDuringItsCallFinishesTheOldListenersAndKeepsTheNewOnes) {
    CallbackList list, other;
    std::vector<std::string> calls;
    other.AddListener([&] { calls.push_back("other"); });
    list.AddListener([&] {
        calls.push_back("a");
        // The assignment replaces the listeners for later calls only: "b" belongs to the old set
        // and still runs in this call.
        list = other;
    });
    list.AddListener([&] { calls.push_back("b"); });
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    calls.clear();
    list.Invoke();
    EXPECT_EQ(calls, std::vector<std::string>{"other"});
    EXPECT_EQ(list.ListenerCount(), 1u);
}

TEST(CallbackListLifetimeTest, ACopyTakenDuringACallHasTheLiveListenersOnly) {
    CallbackList list;
    std::vector<std::string> calls;
    std::unique_ptr<CallbackList> copy;
    CallbackList::ListenerId first = 0;
    first = list.AddListener([&] { calls.push_back("a"); });
    list.AddListener([&] {
        list.RemoveListener(first);
        copy = std::make_unique<CallbackList>(list);
    });
    list.AddListener([&] { calls.push_back("c"); });
    list.Invoke();
    calls.clear();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ListenerCount(), 2u);
    // The copied lambda still refers to the local `list` and `copy`, so assigning `copy` destroys
    // the very list being invoked. "c" must run nevertheless.
    copy->Invoke();  // the copier again (it copies anew) and "c"
    EXPECT_EQ(calls, std::vector<std::string>{"c"});
}

TEST(CallbackListLifetimeTest, AThrowingListenerLeavesTheListUsable) {
    CallbackList list;
    int runs = 0;
    CallbackList::ListenerId thrower = 0;
    thrower = list.AddListener([&] {
        list.RemoveListener(thrower);
        throw std::runtime_error("listener failed");
    });
    list.AddListener([&] { ++runs; });
    EXPECT_THROW(list.Invoke(), std::runtime_error);
    // The exception leaves Invoke at once, so the second listener does not run, yet the removal
    // made before the throw holds.
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(list.ListenerCount(), 1u);
    list.Invoke();
    EXPECT_EQ(runs, 1);
    // No call runs any more: a removal takes effect at once.
    list.RemoveAllListeners();
    list.Invoke();
    EXPECT_EQ(runs, 1);
}

}  // namespace
