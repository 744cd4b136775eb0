#pragma once
// The typed bus. Subscriptions of every bus instance are guarded by one shared lock, held for
// Subscribe, Unsubscribe and the copy taken by Publish, never while subscribers run. Delivery
// works on that copy: a subscription added during a publish misses that event, one removed
// during it still receives it if delivery had not reached it yet.
//
// Subscriber errors are swallowed and delivery goes on, unless the configuration's
// ThrowSubscriberException is set: then the error reaches the publisher and the remaining
// subscribers are skipped. Nothing is logged.
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/events/EventBusConfiguration.h"
#include "framework/events/IEventBus.h"

namespace framework {

class EventBus : public IEventBus {
public:
    // An empty configuration means the shared EventBusConfiguration::Default().
    explicit EventBus(std::shared_ptr<IEventBusConfiguration> configuration = nullptr);

    void Unsubscribe(const SubscriptionToken& token) override;

    static inline std::mutex SubscriptionsLock;  // shared by every bus

protected:
    SubscriptionResult SubscribeTo(std::type_index eventType, const SubscriptionMaker& make) override;
    void PublishTo(std::type_index eventType, IEvent& eventItem) override;
    void StartAsync(std::function<void()> publish, AsyncCallback callback) override;

private:
    using SubscriptionList = std::vector<std::shared_ptr<ISubscription>>;

    std::shared_ptr<IEventBusConfiguration> _eventBusConfiguration;
    // Each list is replaced, never changed in place, so a publish can keep reading its copy.
    std::unordered_map<std::type_index, std::shared_ptr<const SubscriptionList>> _subscriptions;
};

}  // namespace framework
