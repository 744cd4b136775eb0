#pragma once
// A proxy of a bus subscription, and the scene component form of it. The component declares
// the contract but has no subscription: reading Subscription throws NotImplementedError.
#include "framework/events/SubscriptionToken.h"
#include "platform/core/Component.h"

namespace framework {

class IProxy {
public:
    virtual ~IProxy() = default;
    virtual const SubscriptionToken& Subscription() const = 0;
};

class ComponentProxy : public platform::Component, public IProxy {
public:
    const SubscriptionToken& Subscription() const override;
};

}  // namespace framework
