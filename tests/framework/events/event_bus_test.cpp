/*
 * Exercises the event bus: subscriptions by event type, delivery order, error handling,
 * asynchronous publishing and use from several threads. Subscribers append to a list in the
 * fixture, or to locals, and the tests compare what was heard. A subscription returns a token, and
 * that token is what ends it again. The fixture shares its configuration object with the bus, so a
 * test can change the error policy after the bus exists. The global bus and the small proxy and
 * exception types follow at the end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "framework/events/ComponentProxy.h"
#include "framework/events/EventBus.h"
#include "framework/events/EventBusExtensions.h"
#include "framework/events/GlobalEventBus.h"

using namespace framework;

namespace {

struct Ping : IEvent {
    int value = 0;
};
struct Stop : CancelableEventBase {};

struct EventBusTest : ::testing::Test {
    // Declared before the bus because members are initialised in this order and the bus is built
    // from it.
    std::shared_ptr<EventBusConfiguration> config = std::make_shared<EventBusConfiguration>();
    EventBus bus{config};
    std::vector<std::string> calls;
};

TEST_F(EventBusTest, DeliversInSubscriptionOrderOnlyToSubscribersOfTheTypeWrittenAtTheCall) {
    bus.Subscribe<Ping>([this](Ping& e) { calls.push_back("ping" + std::to_string(e.value)); });
    bus.Subscribe<IEvent>([this](IEvent&) { calls.push_back("any"); });
    bus.Subscribe<Ping>([this](Ping&) { calls.push_back("ping-second"); });

    auto ping = std::make_shared<Ping>();
    ping->value = 4;
    // The pointer's static type is Ping, so the IEvent subscriber is skipped although Ping derives
    // from IEvent.
    bus.Publish(ping);
    EXPECT_EQ(calls, (std::vector<std::string>{"ping4", "ping-second"}));

    calls.clear();
    Publish(std::shared_ptr<IEvent>(ping), bus);  // as IEvent: only IEvent subscribers
    EXPECT_EQ(calls, std::vector<std::string>{"any"});
}

TEST_F(EventBusTest, UnsubscribeRemovesOneSubscriptionAndIgnoresATokenAlreadyRemoved) {
    auto first = bus.Subscribe<Ping>([this](Ping&) { calls.push_back("first"); });
    bus.Subscribe<Ping>([this](Ping&) { calls.push_back("second"); });
    EXPECT_FALSE(first.Token.IsEmpty());
    // The result can carry a token or a container; a plain subscription fills only the token.
    EXPECT_TRUE(first.Container.IsEmpty());
    EXPECT_EQ(first.Token.EventItemType(), std::type_index(typeid(Ping)));

    bus.Unsubscribe(first.Token);
    // The token was already used, so the second removal has nothing to do and must not fail or
    // touch the other subscription.
    EXPECT_NO_THROW(Unsubscribe(first.Token, bus));
    bus.Publish(std::make_shared<Ping>());
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    EXPECT_NO_THROW(bus.Publish(std::make_shared<Stop>()));  // no subscribers
}

TEST_F(EventBusTest, EmptyArgumentsFailNamingTheArgument) {
    auto name = [](auto&& call) {
        try {
            call();
        } catch (const ArgumentNullException& e) {
            return e.ParamName();
        }
        // Returned when nothing was thrown, so that a missing check shows up as a readable
        // mismatch.
        return std::string("no error");
    };
    EXPECT_EQ(name([&] { bus.Subscribe<Ping>(Action<Ping&>()); }), "action");
    EXPECT_EQ(name([&] { bus.Unsubscribe(SubscriptionToken()); }), "token");
    EXPECT_EQ(name([&] { bus.Publish(std::shared_ptr<Ping>()); }), "eventItem");
}

TEST_F(EventBusTest, ASubscriptionRejectsAnEventOfAnotherType) {
    auto result = bus.Subscribe<Ping>([](Ping&) {});
    // Built by hand with a borrowed token, because the bus itself delivers by type and would not
    // pass a Stop to a Ping subscription.
    Subscription<Ping> subscription([](Ping&) {}, result.Token);
    Stop stop;
    try {
        subscription.Publish(stop);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Event Item is not the correct type.");
    }
}

TEST_F(EventBusTest, SubscriberErrorsAreSwallowedByDefaultAndRethrownWhenConfigured) {
    bus.Subscribe<Ping>([this](Ping&) { calls.push_back("before"); });
    bus.Subscribe<Ping>([](Ping&) { throw std::runtime_error("subscriber failed"); });
    bus.Subscribe<Ping>([this](Ping&) { calls.push_back("after"); });

    EXPECT_NO_THROW(bus.Publish(std::make_shared<Ping>()));
    // The failing subscriber stands in the middle, so "after" proves that delivery went on past
    // the error.
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "after"}));

    calls.clear();
    // Set on the shared configuration after the bus was built and after a publish, and it still
    // applies to the next one.
    config->SetThrowSubscriberException(true);
    EXPECT_THROW(bus.Publish(std::make_shared<Ping>()), std::runtime_error);
    // With rethrowing on, the error also ends the delivery, so "after" is missing.
    EXPECT_EQ(calls, std::vector<std::string>{"before"});
}

TEST_F(EventBusTest, DeliveryWorksOnACopyOfTheSubscriptionsTakenWhenPublishing) {
    // Declared ahead of the first subscriber, which captures it by reference; it is assigned
    // before anything is published.
    SubscriptionResult later;
    bus.Subscribe<Ping>([&](Ping&) {
        calls.push_back("first");
        bus.Unsubscribe(later.Token);
        bus.Subscribe<Ping>([this](Ping&) { calls.push_back("added"); });
    });
    later = bus.Subscribe<Ping>([this](Ping&) { calls.push_back("removed-but-copied"); });
    // The copy holds the two subscriptions present at this moment. The removal and the addition
    // made during delivery don't alter it, so the removed one is still heard and the added one is
    // not.
    bus.Publish(std::make_shared<Ping>());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "removed-but-copied"}));
}

TEST_F(EventBusTest, CancelableEventsCarryTheCancelToLaterSubscribers) {
    // Cancelling doesn't stop the delivery. It marks the shared event object, and the next
    // subscriber reads the mark.
    bus.Subscribe<Stop>([](Stop& e) { e.Cancel(); });
    bool seenCanceled = false;
    bus.Subscribe<Stop>([&](Stop& e) { seenCanceled = e.Canceled(); });
    auto stop = std::make_shared<Stop>();
    bus.Publish(stop);
    EXPECT_TRUE(seenCanceled);
    EXPECT_TRUE(stop->Canceled());
}

TEST_F(EventBusTest, PublishAsyncDeliversOnAPoolThreadAndReportsHowItEnded) {
    std::promise<std::thread::id> delivered;
    bus.Subscribe<Ping>([&](Ping&) { delivered.set_value(std::this_thread::get_id()); });
    bus.PublishAsync(std::make_shared<Ping>());
    auto future = delivered.get_future();
    // The wait is bounded so that a lost delivery fails the test instead of blocking it forever.
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_NE(future.get(), std::this_thread::get_id());

    std::promise<AsyncResult> finished;
    // An empty event doesn't throw at the call here. The error reaches the completion callback as
    // a faulted result carrying the exception.
    bus.PublishAsync(std::shared_ptr<Ping>(), [&](const AsyncResult& r) { finished.set_value(r); });  // empty event
    auto ended = finished.get_future();
    ASSERT_EQ(ended.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    AsyncResult result = ended.get();
    EXPECT_EQ(result.Status, AsyncResult::State::Faulted);
    EXPECT_THROW(std::rethrow_exception(result.Exception), ArgumentNullException);

    std::promise<AsyncResult> ok;
    // Stop has no subscribers in this test, yet the publish still finishes with a true result.
    PublishAsync(std::make_shared<Stop>(), bus, [&](const AsyncResult& r) { ok.set_value(r); });
    auto okFuture = ok.get_future();
    ASSERT_EQ(okFuture.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    AsyncResult done = okFuture.get();
    EXPECT_EQ(done.Status, AsyncResult::State::Finished);
    EXPECT_TRUE(done.Result);
}

TEST_F(EventBusTest, KeyedCustomSubscriptionsHearTheirKeyAndObjectSubscriptionsHearEveryObjectEvent) {
    Subscribe(bus, "open", Action<>([this] { calls.push_back("open"); }));
    // The key has no effect on an ObjectEvent, which carries none. The subscriber calls the action
    // held by the event, so the "arg" it supplies travels back to the publisher's own function.
    Subscribe(bus, "unused", Action<ObjectEvent&>([this](ObjectEvent& e) {
        ObjectArray args{std::string("arg")};
        e.Action()(args);
    }));
    // No subscription uses the key "close", so this event leaves no entry.
    bus.Publish(std::make_shared<CustomEvent>("close"));
    bus.Publish(std::make_shared<CustomEvent>("open"));
    bus.Publish(std::make_shared<ObjectEvent>([this](ObjectArray& a) { calls.push_back(std::any_cast<std::string>(a[0])); }));
    EXPECT_EQ(calls, (std::vector<std::string>{"open", "arg"}));

    std::vector<int> seen;
    std::vector<int> numbers{1, 2, 3};
    Each(&numbers, [&](int n) { seen.push_back(n); });
    // A null collection counts as empty, so the callback isn't run and seen keeps its three
    // numbers.
    Each(static_cast<std::vector<int>*>(nullptr), [&](int n) { seen.push_back(n); });
    EXPECT_EQ(seen, numbers);
}

TEST(EventBusThreads, SubscribingPublishingAndUnsubscribingFromManyThreadsOnTwoBusesStaysConsistent) {
    EventBus buses[2];
    constexpr int kThreads = 4, kRounds = 300;
    std::vector<int> heard(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Threads 0 and 2 share one bus, 1 and 3 the other, so there is contention within a
            // bus as well as activity across both.
            EventBus& bus = buses[t % 2];
            for (int round = 0; round < kRounds; ++round) {
                // The thread number is copied, since another thread may still deliver from its
                // copy of the list after this round is over.
                auto sub = bus.Subscribe<Ping>([&, t](Ping& e) {
                    // Events from the other thread on the same bus arrive here too and are
                    // filtered out by value. A matching event is delivered on the thread that
                    // published it, so each counter is written by one thread and needs no lock.
                    if (e.value == t) ++heard[static_cast<size_t>(t)];
                });
                auto ping = std::make_shared<Ping>();
                ping->value = t;
                bus.Publish(ping);
                bus.Unsubscribe(sub.Token);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    // In a round, a thread has exactly one live subscription of its own and publishes once, so
    // each count must be exactly 300.
    EXPECT_EQ(heard, std::vector<int>(kThreads, kRounds));
}

TEST(GlobalEventBus, IsOneBusWithTheDefaultConfiguration) {
    EXPECT_EQ(&GlobalEventBus::Instance(), &GlobalEventBus::Instance());
    int hits = 0;
    auto sub = GlobalEventBus::Instance().Subscribe<Ping>([&](Ping&) {
        ++hits;
        // Throwing here shows that the global bus swallows subscriber errors, as the default
        // configuration says.
        throw std::runtime_error("swallowed");
    });
    EXPECT_NO_THROW(GlobalEventBus::Publish(std::make_shared<Ping>()));
    // The bus outlives the test while the subscriber refers to the local counter, so the
    // subscription has to go.
    GlobalEventBus::Instance().Unsubscribe(sub.Token);
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(EventBusConfiguration::Default()->ThrowSubscriberException());
}

TEST(ComponentProxy, ReadingItsSubscriptionIsNotImplemented) {
    struct Proxy : ComponentProxy {};
    Proxy proxy;
    EXPECT_THROW(proxy.Subscription(), NotImplementedException);
}

TEST(EventExceptions, AlreadyRegisteredNamesTheProxy) {
    AlreadyRegisteredException e("PlayerProxy", nullptr);
    EXPECT_STREQ(e.what(), "Event proxy: PlayerProxy was already registered on this event bus");
}

}  // namespace
