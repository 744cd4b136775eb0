/*
 * Pins down how the static event managers deliver a call: the order of handlers, which handlers
 * count as equal, which keys meet, and which channels stay apart under one key. It also covers
 * handlers that throw or change subscriptions in mid-walk. Tests subscribe through EventManager or
 * DynamicEventManager, usually hand the returned container to the fixture's bag, then invoke and
 * compare what was recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/events/FlowEvents.h"
#include "framework/events/DynamicEventManager.h"
#include "framework/events/EventDisposal.h"
#include "framework/events/EventManager.h"

using namespace framework;
using flow::MainEnumEvent;

namespace {

// The registries are process-wide: every test uses keys of its own.
struct EventManagerTest : ::testing::Test {
    // Puts the running test's name before the suffix, so "k" in two tests gives two different
    // keys. It works only while a test is running, because current_test_info() is null outside
    // one.
    std::string Key(const char* suffix) const {
        return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "." + suffix;
    }
    std::vector<std::string> calls;
    // Undoes the test's subscriptions when the fixture is destroyed. It is declared after calls
    // and is therefore destroyed before it, so no handler in the bag stays subscribed once the
    // vector it writes to is gone.
    EventDisposal disposal;
};

struct Listener {
    std::vector<int>* seen;
    void OnValue(const int& v) { seen->push_back(v); }
};

void FreeHandler() {}

// Shares the member name NextLevel with MainEnumEvent, which is what the test on enum and text
// keys needs.
enum class OtherFlow { Idle = 0, NextLevel = 7 };
SQUAD_ENUM_NAMES(OtherFlow, Idle, NextLevel)

TEST_F(EventManagerTest, HandlersRunInSubscriptionOrderAndADuplicateRunsTwiceUntilOneRemoveTakesOne) {
    const std::string k = Key("k");
    Action<> a = [this] { calls.push_back("a"); };
    Action<> b = [this] { calls.push_back("b"); };
    EventManager::Add(k, a).AddTo(disposal);
    EventManager::Add(k, b).AddTo(disposal);
    EventManager::Add(k, a).AddTo(disposal);
    EventManager::Invoke(k);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));

    calls.clear();
    // Removal takes the earliest equal entry: a, b, a becomes b, a. Taking the last one would
    // leave a, b and fail the check below.
    EventManager::Remove(k, a);
    EventManager::Invoke(k);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
}

TEST_F(EventManagerTest, MemberAndFreeFunctionHandlersAreRemovedByAnEqualHandler) {
    std::vector<int> seen;
    Listener listener{&seen};
    const std::string k = Key("k");
    // The handler removed below is a second Action built from the same object and member function.
    // The two compare equal, so a subscriber need not keep the Action it added.
    EventManager::Add<int>(k, Action<const int&>(&listener, &Listener::OnValue));
    EventManager::Add(k, &FreeHandler);
    EventManager::Remove<int>(k, Action<const int&>(&listener, &Listener::OnValue));
    EventManager::Remove(k, &FreeHandler);
    int lambdaHits = 0;
    Action<> lambda = [&] { ++lambdaHits; };
    EventManager::Add(k, lambda).AddTo(disposal);
    EventManager::Remove(k, Action<>([&] { ++lambdaHits; }));  // a look-alike is another handler
    EventManager::Invoke(k);
    EXPECT_EQ(lambdaHits, 1);
    EventManager::Remove(k, lambda);
    // By now the int channel has lost its one handler, so the 7 reaches nobody and seen stays
    // empty.
    EventManager::Invoke<int>(k, 7);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(SingleEventHandler::Event()->Count(k), 0u);
    EXPECT_TRUE(SingleEventHandler::Event()->HasList(k));  // lists stay after their last handler
}

TEST_F(EventManagerTest, EnumMemberAndItsNameAsTextReachTheSameChannelBothWays) {
    // The flow keys are shared by every test: subscribe through the disposal bag only.
    int fromText = 0, fromEnum = 0;
    // Subscribed by text and invoked by enum member; the Restart pair goes the other way round.
    EventManager::Add("NextLevel", [&] { ++fromText; }).AddTo(disposal);
    EventManager::Add(MainEnumEvent::Restart, [&] { ++fromEnum; }).AddTo(disposal);
    EventManager::Invoke(MainEnumEvent::NextLevel);
    EventManager::Invoke("Restart");
    EXPECT_EQ(fromText, 1);
    EXPECT_EQ(fromEnum, 1);

    std::vector<int> payloads;
    EventManager::Add<int>(MainEnumEvent::Win, [&](int v) { payloads.push_back(v); }).AddTo(disposal);
    EventManager::Invoke<int>("Win", 3);
    EXPECT_EQ(payloads, std::vector<int>{3});

    EventManager::Invoke(OtherFlow::NextLevel);  // equal names of different enumerations meet
    EXPECT_EQ(fromText, 2);
}

TEST_F(EventManagerTest, AValueWithoutAMemberStandsForItsNumber) {
    int hits = 0;
    EventManager::Add("42", [&] { ++hits; }).AddTo(disposal);
    // No member has this value, so there is no name to use as the key and the decimal text "42"
    // takes its place.
    EventManager::Invoke(static_cast<MainEnumEvent>(42));
    EXPECT_EQ(hits, 1);
}

TEST_F(EventManagerTest, ChannelsDependOnTheFormAndThePayloadTypeWrittenAtTheCall) {
    const std::string k = Key("k");
    int none = 0, ints = 0, floats = 0, funcs = 0;
    EventManager::Add(k, [&] { ++none; }).AddTo(disposal);
    EventManager::Add<int>(k, [&](int) { ++ints; }).AddTo(disposal);
    EventManager::Add<float>(k, [&](float) { ++floats; }).AddTo(disposal);
    // Also written with int, yet a channel apart from the int payload above. Invoke<int>(k, 1)
    // reaches the payload handler, while Invoke<int>(k) without an argument reaches this one.
    EventManager::Add<int>(k, Func<int>([&] { return ++funcs; })).AddTo(disposal);

    EventManager::Invoke(k);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. After each call exactly one more counter may have moved.
    EXPECT_EQ((std::vector{none, ints, floats, funcs}), (std::vector{1, 0, 0, 0}));
    EventManager::Invoke<int>(k, 1);
    EXPECT_EQ((std::vector{none, ints, floats, funcs}), (std::vector{1, 1, 0, 0}));
    EventManager::Invoke<float>(k, 1.0f);
    EXPECT_EQ((std::vector{none, ints, floats, funcs}), (std::vector{1, 1, 1, 0}));
    EventManager::Invoke<int>(k);
    EXPECT_EQ((std::vector{none, ints, floats, funcs}), (std::vector{1, 1, 1, 1}));
}

TEST_F(EventManagerTest, ObjectArrayHandlersShareOneArrayAndTheDynamicArrayChannelIsSeparate) {
    const std::string k = Key("k");
    std::vector<const ObjectArray*> seen;
    int dynamicHits = 0;
    EventManager::Add(k, [&](ObjectArray& args) {
        seen.push_back(&args);
        // Grows the caller's own array from one element to two, which works only because handlers
        // get a reference and not a copy.
        args.push_back(1);
    }).AddTo(disposal);
    EventManager::Add(k, [&](ObjectArray& args) { seen.push_back(&args); }).AddTo(disposal);
    DynamicEventManager::Add(k, [&](ObjectArray&) { ++dynamicHits; }).AddTo(disposal);

    ObjectArray array{std::string("x")};
    EventManager::InvokeArray(k, array);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], &array);
    EXPECT_EQ(seen[1], &array);
    EXPECT_EQ(array.size(), 2u);  // the first handler's change is seen by the caller
    EXPECT_EQ(dynamicHits, 0);

    // The same key in the dynamic manager: only its own handler runs, so seen keeps its two
    // entries.
    DynamicEventManager::InvokeArray(k, ObjectArray{});
    EXPECT_EQ(dynamicHits, 1);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(EventManagerTest, DynamicHandlersReceiveTheRunTimeTypedValue) {
    const std::string k = Key("k");
    std::string got;
    DynamicEventManager::Add(k, [&](const std::any& value) { got = std::any_cast<std::string>(value); }).AddTo(disposal);
    // The payload is wrapped as a std::string. A bare literal would be stored as a const char*,
    // and the any_cast in the handler would throw, since it needs the exact type.
    DynamicEventManager::Invoke(k, std::string("payload"));
    EXPECT_EQ(got, "payload");
}

TEST_F(EventManagerTest, AThrowingHandlerStopsTheWalkAndReachesTheInvoker) {
    const std::string k = Key("k");
    EventManager::Add(k, [this] { calls.push_back("first"); }).AddTo(disposal);
    EventManager::Add(k, [] { throw std::runtime_error("boom"); }).AddTo(disposal);
    EventManager::Add(k, [this] { calls.push_back("after"); }).AddTo(disposal);
    EXPECT_THROW(EventManager::Invoke(k), std::runtime_error);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

TEST_F(EventManagerTest, ChangingTheInvokedKeysListEndsTheWalkWithTheCollectionModifiedError) {
    const std::string k = Key("k");
    // Declared before Add so that the lambda can capture it by reference. It is still empty at
    // that moment and is filled before the first Invoke runs the handler.
    DisposeContainer self;
    self = EventManager::Add(k, [&] {
        calls.push_back("self");
        self.Invoke();  // removes this very handler while it runs
    });
    EventManager::Add(k, [this] { calls.push_back("next"); }).AddTo(disposal);
    // Caught by hand rather than with EXPECT_THROW, because the message, which names the key, is
    // checked too.
    try {
        EventManager::Invoke(k);
        FAIL() << "expected CollectionModifiedException";
    } catch (const CollectionModifiedException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Collection was modified: the handlers of key \"" + k + "\" changed during their own invocation");
    }
    // The error comes after the changing handler has run but before the next one, so "next" is
    // missing here.
    EXPECT_EQ(calls, std::vector<std::string>{"self"});

    calls.clear();
    EventManager::Invoke(k);  // the removal itself was kept
    EXPECT_EQ(calls, std::vector<std::string>{"next"});
}

TEST_F(EventManagerTest, ChangesToOtherKeysOrStoresDuringAnInvocationAreSafe) {
    const std::string k = Key("k"), other = Key("other");
    EventManager::Add(k, [&] {
        calls.push_back("k");
        EventManager::Add(other, [] {}).AddTo(disposal);
        EventManager::Add<int>(k, [](int) {}).AddTo(disposal);  // same key, another store
        // Adding 64 new keys makes the store grow in mid-walk. An invocation that relied on
        // storage which moves during growth would break here.
        for (int i = 0; i < 64; ++i) EventManager::Add(Key("grow") + std::to_string(i), [] {}).AddTo(disposal);
    }).AddTo(disposal);
    EventManager::Add(k, [this] { calls.push_back("next"); }).AddTo(disposal);
    EXPECT_NO_THROW(EventManager::Invoke(k));
    EXPECT_EQ(calls, (std::vector<std::string>{"k", "next"}));
}

TEST_F(EventManagerTest, UnknownKeysAndUnknownHandlersAreSilent) {
    // Publishing or removing under a key nobody has used is a no-op, so a publisher need not know
    // whether anyone listens.
    EXPECT_NO_THROW(EventManager::Invoke(Key("nobody")));
    EXPECT_NO_THROW(EventManager::Invoke<double>(Key("nobody"), 1.0));
    EXPECT_NO_THROW(EventManager::Remove(Key("nobody"), Action<>([] {})));
    EXPECT_NO_THROW(EventManager::Invoke(MainEnumEvent::PrepareGame));
}

TEST_F(EventManagerTest, EmptyHandlersAreSkipped) {
    const std::string k = Key("k");
    // Add accepts an empty Action and still returns a container for the bag. The walk passes over
    // it and goes on to the handler behind it.
    EventManager::Add(k, Action<>()).AddTo(disposal);
    EventManager::Add(k, [this] { calls.push_back("real"); }).AddTo(disposal);
    EventManager::Invoke(k);
    EXPECT_EQ(calls, std::vector<std::string>{"real"});
}

}  // namespace
