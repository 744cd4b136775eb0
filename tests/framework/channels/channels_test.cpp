/*
 * Drives the event channels from both ends. Components on scene nodes, some built in code and some
 * from JSON templates, subscribe to events, and then senders or direct invocations fire those
 * events. Calls wired to the listeners go through registered operations into one shared log, and
 * the tests compare its size or contents. A count in a test runs on from the test's start unless
 * the test clears the log itself. Enabling and disabling are toggled repeatedly, because a
 * subscription has to follow the enabled state without doubling.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "flow/events/MainEnumEvent.h"
#include "flow/events/MainEventBridges.h"
#include "framework/channels/GameEvents.h"
#include "framework/channels/ListenerViews.h"
#include "framework/channels/Listeners.h"
#include "framework/channels/Senders.h"
#include "framework/channels/UIEventSystem.h"
#include "framework/events/EventManager.h"
#include "helpers/ContentFixture.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/resources/Resources.h"

namespace channeltest {

// A response target: records what the wired calls handed it.
class Recorder : public platform::Component {
public:
    // One log for all recorders, so calls on different nodes end up in a single ordered list. It
    // is static and therefore outlives a test, which is why SetUp has to empty it.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    void Ping() { Log().push_back(Node().Name()); }
    // The node name comes first, so an entry such as "A:7" tells both who was called and with
    // which value.
    void TakeInt(int value) { Log().push_back(Node().Name() + ":" + std::to_string(value)); }
};

// These two are empty because only the types matter: as template arguments they keep UI channels
// with equal keys apart.
struct ChannelA {};
struct ChannelB {};

}  // namespace channeltest

SQUAD_REGISTER_COMPONENT(channeltest::Recorder);
// The quoted operation names are what the wired entries and the templates' "operation" fields
// refer to, so renaming one here means changing it there as well.
SQUAD_REGISTER_OPERATION(channeltest::Recorder, "Ping", &channeltest::Recorder::Ping);
SQUAD_REGISTER_OPERATION(channeltest::Recorder, "TakeInt", &channeltest::Recorder::TakeInt);

namespace {

using namespace framework;
using channeltest::Recorder;
using flow::MainEnumEvent;
using platform::SceneNode;

class ChannelsTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Recorder::Log().clear();
    }
    std::vector<std::string>& Heard() { return Recorder::Log(); }
};

TEST_F(ChannelsTest, MainEventListenerHearsTheSenderTheEnumAndTheNameOnlyWhileEnabled) {
    SceneNode* node = SceneNode::Create("Win");
    auto* recorder = node->AddComponent<Recorder>();
    auto* listener = node->AddComponent<MainEventListener>();
    listener->_event = MainEnumEvent::Win;
    // The event was assigned after the component had been added, so the listener is switched off
    // and on again to subscribe with Win and the wired call in place.
    listener->SetEnabled(false);
    listener->_callback.entries.push_back({recorder, "Ping", {}});
    listener->SetEnabled(true);
    auto* sender = node->AddComponent<MainEventSender>();
    sender->_event = MainEnumEvent::Win;

    // The sender, the enum and the name "Win" all reach the listener, one entry each. Fail is a
    // different key and adds nothing, which gives 3.
    sender->Send();
    EventManager::Invoke(MainEnumEvent::Win);
    EventManager::Invoke("Win");
    EventManager::Invoke(MainEnumEvent::Fail);
    EXPECT_EQ(Heard().size(), 3u);

    // The same three routes are used again. The total stays at 3 because a disabled listener hears
    // none of them.
    listener->SetEnabled(false);
    sender->Send();
    EventManager::Invoke(MainEnumEvent::Win);
    EventManager::Invoke("Win");
    EXPECT_EQ(Heard().size(), 3u);
}

TEST_F(ChannelsTest, IntEventHandsItsValueToEveryListenerAndReEnablingRegistersOnce) {
    Write("Events/Coins.json", R"({ "_value": 7 })");
    // A gets no response here and is wired in code below, while B is wired to pass a fixed 1.
    Write("Listeners.json", R"({ "name": "Root", "children": [
        { "name": "A", "components": [{ "type": "Recorder" },
          { "type": "IntListener", "_gameEvent": "Events/Coins" }] },
        { "name": "B", "components": [{ "type": "Recorder" },
          { "type": "IntListener", "_gameEvent": "Events/Coins",
            "_editorEventResponse": [{ "target": "B:Recorder", "operation": "TakeInt", "arg": 1 }] }] } ] })");
    auto prefab = platform::Resources::Load<platform::Template>("Listeners");
    SceneNode* root = platform::Instantiate(*prefab);
    auto coins = platform::Resources::Load<IntEvent>("Events/Coins");
    ASSERT_TRUE(coins);
    // Loading the path again yields the very asset the two listeners registered with; a separate
    // copy would report no listeners. The rest of the test depends on this, hence ASSERT.
    ASSERT_EQ(coins->ListenerCount(), 2u);

    auto* a = root->Find("A")->GetComponent<IntListener>();
    // Wired without an argument: the call receives the event's value.
    a->_editorEventResponse.entries.push_back({root->Find("A")->GetComponent<Recorder>(), "TakeInt", {}});
    // Two rounds of off and on. If disabling left a registration behind, or enabling added a
    // second one, the count would differ from 2.
    a->SetEnabled(false);
    a->SetEnabled(true);
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(coins->ListenerCount(), 2u);

    coins->Invoke();
    // Toggling A may have moved it behind B in the listener order, so sorting takes the call order
    // out of the comparison. The invocation without an argument hands out the stored value 7.
    std::sort(Heard().begin(), Heard().end());
    // B was wired with its own argument, which it keeps.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"A:7", "B:1"}));

    // Deactivating the node silences its listener too, so only A answers. The explicit 3 is passed
    // on in place of the stored 7.
    root->Find("B")->SetActive(false);
    Heard().clear();
    coins->Invoke(3);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"A:3"}));
}

// Changes of the listener set during a notification, and listener errors, reach the invoker.
class Meddler : public IGameEventListener<Void> {
public:
    // May stay empty: a listener without a reaction, like late below, can then be registered and
    // notified without calling an empty function, which would throw.
    std::function<void()> onInvoked;
    void OnEventInvoked(Void) override { if (onInvoked) onInvoked(); }
};

TEST_F(ChannelsTest, AListenerThatChangesTheSetOrThrowsEndsTheNotification) {
    VoidEvent event;
    Meddler first, second, late;
    int calls = 0;
    // Registering from inside the callback changes the listener set while the event is still
    // walking it.
    first.onInvoked = [&] { ++calls; event.RegisterListener(late); };
    second.onInvoked = [&] { ++calls; };
    event.RegisterListener(first);
    event.RegisterListener(second);
    event.RegisterListener(first);  // present already: not twice
    // The first listener runs and adds late, then the notification ends with the exception before
    // the second listener is reached. That leaves calls at 1, not 2.
    EXPECT_THROW(event.Invoke(), ListenerSetModifiedException);
    EXPECT_EQ(calls, 1);

    event.UnregisterListener(late);
    event.UnregisterListener(late);  // absent: nothing happens
    // The listener's own exception type must come out of Invoke, neither swallowed nor replaced by
    // the exception for a changed set.
    first.onInvoked = [&] { throw std::runtime_error("boom"); };
    EXPECT_THROW(event.Invoke(), std::runtime_error);
}

TEST_F(ChannelsTest, EventListenerViewSubscribesItsContainersAndDropsThemOnDisable) {
    Write("Events/Opened.json", "{}");
    // The two containers cover different sources: one listens to an event asset, the other to a
    // name in EventManager. Both answer through the Recorder on the view's own node, written as
    // "." in the target.
    Write("View.json", R"({ "name": "View", "components": [{ "type": "Recorder" },
        { "type": "EventListenerView", "Events": [
          { "$type": "GameEventContainer", "_event": "Events/Opened",
            "_editorEventResponse": [{ "target": ".:Recorder", "operation": "Ping" }] },
          { "$type": "SingleEventContainer", "Name": "Restart",
            "Action": [{ "target": ".:Recorder", "operation": "Ping" }] } ] },
        { "type": "RegisteredVoidSender", "_event": "Events/Opened" } ] })");
    SceneNode* view = platform::Instantiate(*platform::Resources::Load<platform::Template>("View"));
    auto opened = platform::Resources::Load<integration::VoidGameEvent>("Events/Opened");

    // The sender and the first container name the same event asset, so this send yields the first
    // entry.
    view->GetComponent<integration::VoidSender>()->Send();
    EXPECT_EQ(Heard().size(), 1u);
    // The single container hears the array channel of its name only.
    EventManager::Invoke("Restart");
    EXPECT_EQ(Heard().size(), 1u);
    // Both calls use the array channel, one by name and one by enum value, and the container
    // answers both: 1 + 2 = 3. The contents of the array, even an empty one, make no difference.
    EventManager::InvokeArray("Restart", ObjectArray{1, std::string("x")});
    EventManager::Invoke(MainEnumEvent::Restart, ObjectArray{});
    EXPECT_EQ(Heard().size(), 3u);

    // Disabling the view must release both kinds of subscription. The log staying at 3 covers the
    // two together, and the listener count of 0 confirms it for the asset.
    view->GetComponent<integration::EventListenerView>()->SetEnabled(false);
    opened->Invoke();
    EventManager::InvokeArray("Restart", ObjectArray{});
    EXPECT_EQ(Heard().size(), 3u);
    EXPECT_EQ(opened->ListenerCount(), 0u);
}

TEST_F(ChannelsTest, ContainersOfOneKeyAnswerInListOrderOnceEachAfterReEnabling) {
    Write("Order.json", R"({ "name": "Order", "children": [
        { "name": "First", "components": [{ "type": "Recorder" }] },
        { "name": "Second", "components": [{ "type": "Recorder" }] } ],
      "components": [{ "type": "EventListenerView", "Events": [
          { "$type": "SingleEventContainer", "Name": "Fail", "Action": [{ "target": "First:Recorder", "operation": "Ping" }] },
          { "$type": "SingleEventContainer", "Name": "Fail", "Action": [{ "target": "Second:Recorder", "operation": "Ping" }] } ] }] })");
    SceneNode* root = platform::Instantiate(*platform::Resources::Load<platform::Template>("Order"));
    auto* view = root->GetComponent<integration::EventListenerView>();
    // A subscription left over from before the toggle would make a container answer twice, and
    // re-subscribing in another order would swap the two names in the log.
    view->SetEnabled(false);
    view->SetEnabled(true);
    EventManager::Invoke(MainEnumEvent::Fail, ObjectArray{});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"First", "Second"}));
}

TEST_F(ChannelsTest, VoidListenerViewAndSendersWithoutAnEventDoNothing) {
    SceneNode* node = SceneNode::Create("Quiet");
    // These four components have no event assigned. Enabling the listeners and sending must pass
    // without an error and without a log entry.
    node->AddComponent<integration::VoidListenerView>();
    node->AddComponent<VoidListener>();
    node->AddComponent<integration::VoidSender>()->Send();
    node->AddComponent<VoidSender>()->Send();
    auto event = std::make_shared<VoidEvent>();
    auto* listener = node->AddComponent<VoidListener>();
    // The event and the response are set while the listener is off, so that enabling it subscribes
    // to the event just assigned.
    listener->SetEnabled(false);
    listener->_gameEvent.Set(event);
    auto* recorder = node->AddComponent<Recorder>();
    listener->_editorEventResponse.entries.push_back({recorder, "Ping", {}});
    listener->SetEnabled(true);
    auto* sender = node->AddComponent<VoidSender>();
    sender->_event.Set(event);
    sender->Send();
    // The one entry comes from the last sender and the wired listener, which share the event
    // object.
    EXPECT_EQ(Heard().size(), 1u);
}

TEST_F(ChannelsTest, UIEventSystemChannelsAreSeparatedByTypeAndHandlerShape) {
    std::vector<std::string> heard;
    // The parameter type of the handler selects the channel: const std::any& takes a single value,
    // ObjectArray& takes an array. The returned containers are kept to end the subscriptions
    // later.
    DisposeContainer single = UIEventSystem::AddEvent<channeltest::ChannelA>(
        "k", Action<const std::any&>([&](const std::any& v) { heard.push_back("one:" + std::to_string(std::any_cast<int>(v))); }));
    DisposeContainer many = UIEventSystem::AddEvent<channeltest::ChannelA>(
        "Win", Action<ObjectArray&>([&](ObjectArray& v) { heard.push_back("many:" + std::to_string(v.size())); }));

    // Same key, but another channel type, so the handler registered under ChannelA stays silent.
    UIEventSystem::InvokeEvent<channeltest::ChannelB>("k", std::any(1));
    EXPECT_TRUE(heard.empty());
    UIEventSystem::InvokeEvent<channeltest::ChannelA>("k", std::any(5));
    UIEventSystem::InvokeEvent<channeltest::ChannelA>("Win", ObjectArray{1, 2});
    // The enum form picks the array channel for an array held at run time.
    UIEventSystem::InvokeEvent<channeltest::ChannelA>(MainEnumEvent::Win, std::any(ObjectArray{1, 2, 3}));
    EXPECT_EQ(heard, (std::vector<std::string>{"one:5", "many:2", "many:3"}));
    // The key joins a fixed prefix, the qualified name of the channel type and the event name, so
    // equal names in different channel types don't collide.
    EXPECT_EQ(UIEventSystem::ChannelKey<channeltest::ChannelA>("k"), "UIVM_SWITCHER_channeltest::ChannelA_k");
    // Invoking a container removes its subscription, so the next event leaves the list at 3. The
    // handlers refer to the local list and must not stay subscribed after the test returns.
    single.Invoke();
    many.Invoke();
    UIEventSystem::InvokeEvent<channeltest::ChannelA>("k", std::any(5));
    EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
